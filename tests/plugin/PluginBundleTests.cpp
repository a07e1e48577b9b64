// The built .vst3 bundle, loaded the way a host loads it: JUCE's own VST3 hosting, headless.
#include "ParameterTable.h"
#include "PluginHost.h"

#include "../support/AudioChecks.h"
#include "../support/JuceTestEnvironment.h"
#include "../support/TestDataFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 256;

juce::File bundle() { return juce::File (SIVO_VST3_BUNDLE); }

// The timestamps are sample positions, not seconds: an off time of 2.0 s becomes 2.0 × 44100 =
// 88200. PluginHost::render receives them together with a length and block size that are also in
// samples.
juce::MidiMessageSequence chord (double onSeconds, double offSeconds)
{
    juce::MidiMessageSequence sequence;
    for (int note : { 48, 55, 60, 64, 67 })
    {
        sequence.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), onSeconds * rate);
        sequence.addEvent (juce::MidiMessage::noteOff (1, note), offSeconds * rate);
    }
    sequence.sort();
    return sequence;
}

struct PluginBundle : ::testing::Test
{
    // A fixture member, so it is built before the test body runs and is destroyed only after the
    // instances the body holds in local variables.
    TestDataFolder data;

    // Because this returns a value, it can only use EXPECT: a googletest ASSERT returns without
    // one and would not compile here. A failed load therefore still comes back, with a null
    // instance.
    PluginHost::LoadResult load()
    {
        auto result = PluginHost::loadVst3 (bundle(), rate, blockSize);
        EXPECT_NE (result.instance, nullptr) << result.error;
        return result;
    }
};
} // namespace

TEST_F (PluginBundle, FactoryReportsTheProductIdentity)
{
    auto loaded = load();
    ASSERT_NE (loaded.instance, nullptr);
    const auto& d = loaded.description;
    EXPECT_EQ (d.name, "Sivo");
    EXPECT_EQ (d.manufacturerName, "Quillmere");
    EXPECT_EQ (d.version, "1.2.1");
    EXPECT_EQ (d.category, "Instrument|Synth");
    EXPECT_TRUE (d.isInstrument);
    EXPECT_EQ (d.pluginFormatName, "VST3");
}

TEST_F (PluginBundle, ParametersAndBuses)
{
    auto loaded = load();
    ASSERT_NE (loaded.instance, nullptr);
    auto& plugin = *loaded.instance;
    const auto& parameters = plugin.getParameters();
    // Guards the indexing below. It accepts more than 16 parameters, since only the first
    // parameterCount are compared; their position must match the table row.
    ASSERT_GE (parameters.size(), 16);
    for (int i = 0; i < parameterCount; ++i)
    {
        const auto& row = ParameterTable[i];
        EXPECT_EQ (parameters[i]->getName (100), juce::String (row.name)) << i;
        EXPECT_NEAR (parameters[i]->getDefaultValue(), row.defaultValue, 1e-6f) << row.name;
        EXPECT_NEAR (parameters[i]->getValue(), row.defaultValue, 1e-6f) << row.name;
        EXPECT_TRUE (parameters[i]->isAutomatable()) << row.name;
    }

    EXPECT_EQ (plugin.getBusCount (true), 0);
    // An assertion rather than an expectation, because the next line dereferences bus 0.
    ASSERT_EQ (plugin.getBusCount (false), 1);
    EXPECT_EQ (plugin.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (plugin.acceptsMidi());
    EXPECT_TRUE (plugin.hasEditor());
}

TEST_F (PluginBundle, ChordSoundsInStereoAndDecaysToSilence)
{
    auto loaded = load();
    ASSERT_NE (loaded.instance, nullptr);
    const auto audio = PluginHost::render (*loaded.instance, chord (0.0, 2.0), (int) (4.0 * rate), blockSize);
    ASSERT_TRUE (allFinite (audio));
    ASSERT_EQ (audio.getNumChannels(), 2);

    // Measures samples 44100 to 88199, the second second of the render. The notes are still held
    // there, so neither the start nor the release affects the level.
    const int start = (int) (1.0 * rate), length = (int) (1.0 * rate);
    const auto left = PluginHost::measure (audio, 0, start, length);
    const auto right = PluginHost::measure (audio, 1, start, length);
    EXPECT_GT (left.rms, 0.01f);
    EXPECT_GT (right.rms, 0.01f);
    EXPECT_LT (left.peak, 1.5f);

    // The mean absolute difference per sample. Two identical channels would pass both level checks
    // above but give exactly 0 here.
    double difference = 0.0;
    for (int i = start; i < start + length; ++i)
        difference += std::abs (audio.getSample (0, i) - audio.getSample (1, i));
    EXPECT_GT (difference / length, 1e-3) << "the grain texture makes left and right differ";

    // Default release: sqrt(6 × 0.3² + 0.001) ≈ 0.736 s, then at most twice the chorus half width.
    const int silentFrom = (int) ((2.0 + 0.736 + 0.01) * rate);
    // The check starts at sample 121098 of 176400. It uses the peak rather than the RMS, so one
    // late sample above the limit is enough to fail.
    for (int c = 0; c < 2; ++c)
        EXPECT_LT (PluginHost::measure (audio, c, silentFrom).peak, 1e-5f) << "channel " << c;
}

TEST_F (PluginBundle, StateMovesBetweenInstancesAndRendersTheSame)
{
    // Declared outside the block so that it outlives the first instance, which is gone before the
    // state is loaded anywhere else.
    juce::MemoryBlock state;
    {
        auto first = load();
        ASSERT_NE (first.instance, nullptr);
        ASSERT_TRUE (PluginHost::setParameterByName (*first.instance, "Noise", 0.4f));
        ASSERT_TRUE (PluginHost::setParameterByName (*first.instance, "Highcut Frequency", 0.8f));
        ASSERT_TRUE (PluginHost::setParameterByName (*first.instance, "Wave A", 0.6f));
        first.instance->getStateInformation (state);
    }
    ASSERT_GT (state.getSize(), 64u);

    // Loads a new instance on every call, so no sounding voice or other leftover from one render
    // can reach the next.
    auto renderWithState = [&]
    {
        auto loaded = load();
        loaded.instance->setStateInformation (state.getData(), (int) state.getSize());
        const auto& parameters = loaded.instance->getParameters();
        EXPECT_NEAR (parameters[5]->getValue(), 0.4f, 1e-6f);
        EXPECT_NEAR (parameters[7]->getValue(), 0.8f, 1e-6f);
        EXPECT_NEAR (parameters[1]->getValue(), 0.6f, 1e-6f);
        // This value was not changed before saving, so it must come back at its default beside the
        // three edited ones.
        EXPECT_NEAR (parameters[0]->getValue(), 0.7f, 1e-6f);
        // The chord starts at sample 441, which is offset 185 in the second block of 256, so the
        // note-ons do not fall on a block boundary.
        return PluginHost::render (*loaded.instance, chord (0.01, 1.0), (int) (1.5 * rate), blockSize);
    };

    const auto a = renderWithState();
    const auto b = renderWithState();
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
    // Without this, two silent renders would pass the comparison below.
    EXPECT_GT (a.getRMSLevel (0, 0, a.getNumSamples()), 0.005f);
    // The samples must be exactly equal, with no tolerance. Anything in the sound that varies from
    // one instance to the next, such as a random seed, would fail here.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample (c, i), b.getSample (c, i)) << "channel " << c << " sample " << i;
}
