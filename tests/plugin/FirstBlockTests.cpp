// The block after a state load, and the first block after preparing, sound with the values in
// force from their first sample; automation during playback keeps its one-block ramp.
#include "PluginHost.h"

#include "../support/JuceTestEnvironment.h"
#include "../support/TestDataFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 512;
constexpr int attackWindow = (int) (0.1 * rate);

juce::MidiMessageSequence noteAtStart()
{
    juce::MidiMessageSequence sequence;
    sequence.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0.0);
    sequence.addEvent (juce::MidiMessage::noteOff (1, 60), 2.0 * rate);
    return sequence;
}

float attackRmsDecibels (juce::AudioPluginInstance& plugin)
{
    const auto audio = PluginHost::render (plugin, noteAtStart(), attackWindow, blockSize);
    return juce::Decibels::gainToDecibels (PluginHost::measure (audio, 0).rms, -200.0f);
}

void renderSilence (juce::AudioPluginInstance& plugin, int blocks)
{
    PluginHost::render (plugin, {}, blocks * blockSize, blockSize);
}

struct FirstBlock : ::testing::Test
{
    TestDataFolder data;

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        auto result = PluginHost::loadVst3 (juce::File (SIVO_VST3_BUNDLE), rate, blockSize);
        EXPECT_NE (result.instance, nullptr) << result.error;
        return std::move (result.instance);
    }

    // The first 100 ms of a note with the slowest attack, once every ramp has long settled.
    float settledSlowAttackDecibels()
    {
        auto plugin = load();
        PluginHost::setParameterByName (*plugin, "Attack", 1.0f);
        renderSilence (*plugin, 8);
        return attackRmsDecibels (*plugin);
    }

    float fastAttackDecibels()
    {
        auto plugin = load();
        renderSilence (*plugin, 8);
        return attackRmsDecibels (*plugin);
    }

    juce::MemoryBlock slowAttackState()
    {
        auto plugin = load();
        PluginHost::setParameterByName (*plugin, "Attack", 1.0f);
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        return state;
    }
};
} // namespace

TEST_F (FirstBlock, ARestoredSlowAttackIsHeardFromTheFirstSample)
{
    const float settled = settledSlowAttackDecibels();
    ASSERT_LT (settled, fastAttackDecibels() - 10.0f) << "the slow attack is much quieter in its first 100 ms";
    const auto state = slowAttackState();

    // Restored into a fresh instance before its first block, and into one that has been playing.
    for (int blocksBefore : { 0, 5 })
    {
        SCOPED_TRACE (blocksBefore);
        auto plugin = load();
        renderSilence (*plugin, blocksBefore);
        plugin->setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_NEAR (attackRmsDecibels (*plugin), settled, 1.0f);
    }
}

TEST_F (FirstBlock, AValueSetBeforeTheFirstBlockIsHeardFromTheFirstSample)
{
    const float settled = settledSlowAttackDecibels();
    auto plugin = load();
    ASSERT_TRUE (PluginHost::setParameterByName (*plugin, "Attack", 1.0f));
    EXPECT_NEAR (attackRmsDecibels (*plugin), settled, 1.0f);
}

TEST_F (FirstBlock, AutomationDuringPlaybackKeepsItsRamp)
{
    // A change in the note's own block reaches the engine by the block's end, after the note-on
    // took its attack: the note still starts fast.
    const float fast = fastAttackDecibels();
    auto plugin = load();
    renderSilence (*plugin, 8);
    ASSERT_TRUE (PluginHost::setParameterByName (*plugin, "Attack", 1.0f));
    EXPECT_NEAR (attackRmsDecibels (*plugin), fast, 1.0f);
}
