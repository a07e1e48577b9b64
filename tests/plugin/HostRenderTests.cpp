// The host tool's renderer: MIDI controllers reach a VST3 plug-in as parameter changes, which
// JUCE's hosting delivers at the start of a block, so the renderer starts a block at each of them.
#include "PluginHost.h"

#include "../support/JuceTestEnvironment.h"
#include "../support/TestDataFolder.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 44100.0;

// Notes under the sustain pedal: pressed and released inside one large block, pressed late in a
// block, released while notes are off, and pressed and released again around a note-off.
juce::MidiMessageSequence pedalPhrase()
{
    juce::MidiMessageSequence sequence;
    auto at = [&] (const juce::MidiMessage& message, int sample) { sequence.addEvent (message, sample); };
    const auto pedal = [] (bool down) { return juce::MidiMessage::controllerEvent (1, 64, down ? 127 : 0); };

    at (juce::MidiMessage::noteOn (1, 60, 0.8f), 100);
    at (pedal (true), 1000);
    at (juce::MidiMessage::noteOff (1, 60), 1500);
    at (pedal (false), 3000);                       // pressed and released inside one 4096 block
    at (juce::MidiMessage::noteOn (1, 64, 0.7f), 5000);
    at (pedal (true), 8000);
    at (juce::MidiMessage::noteOff (1, 64), 8100);
    at (juce::MidiMessage::noteOn (1, 67, 0.6f), 9000);
    at (juce::MidiMessage::noteOff (1, 67), 9500);
    at (pedal (false), 30000);
    at (juce::MidiMessage::pitchWheel (1, 12000), 31000);
    at (juce::MidiMessage::noteOn (1, 72, 0.9f), 32000);
    at (pedal (true), 33000);
    at (juce::MidiMessage::noteOff (1, 72), 33500);
    at (pedal (false), 36000);
    sequence.sort();
    return sequence;
}

juce::AudioBuffer<float> renderAt (int blockSize)
{
    auto loaded = PluginHost::loadVst3 (juce::File (SIVO_VST3_BUNDLE), rate, blockSize);
    EXPECT_NE (loaded.instance, nullptr) << loaded.error;
    if (loaded.instance == nullptr)
        return {};
    return PluginHost::render (*loaded.instance, pedalPhrase(), 3 * 4096 * 4, blockSize);
}
} // namespace

TEST (HostRender, PedalChangesSoundTheSameAtEveryBlockSize)
{
    TestDataFolder data;
    const auto single = renderAt (1);
    const auto large = renderAt (4096);
    ASSERT_EQ (single.getNumSamples(), large.getNumSamples());
    ASSERT_EQ (single.getNumChannels(), 2);
    ASSERT_GT (single.getRMSLevel (0, 0, single.getNumSamples()), 1e-3f);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < single.getNumSamples(); ++i)
            ASSERT_NEAR (single.getSample (c, i), large.getSample (c, i), 1e-6f) << "channel " << c << " sample " << i;
}
