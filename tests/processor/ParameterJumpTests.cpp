// After preparing and after a host state load, the next block starts at the parameters' values:
// a note at its first sample sounds with them. Automation keeps its one-block ramp.
#include "ProcessorFixture.h"

namespace
{
struct ProcessorFirstBlock : ProcessorFixture
{
    float attackDecibels()
    {
        const auto audio = render (0.1, noteOn (60, 0.8f));
        return juce::Decibels::gainToDecibels (audio.getRMSLevel (0, 0, audio.getNumSamples()), -200.0f);
    }

    void setAttack (float value) { processor->getHostParameter (paramAttack)->setValueNotifyingHost (value); }

    float settledSlowAttack()
    {
        makeProcessor();
        setAttack (1.0f);
        render (0.05);
        return attackDecibels();
    }
};
} // namespace

TEST_F (ProcessorFirstBlock, AStateLoadedDuringPlaybackSoundsFromTheNextBlock)
{
    const float settled = settledSlowAttack();
    juce::MemoryBlock chunk;
    juce::MemoryOutputStream out (chunk, false);
    for (int i = 0; i < parameterCount; ++i)
        out.writeFloat (i == paramAttack ? 1.0f : ParameterTable[i].defaultValue);
    out.flush();

    // The host's state and a preset loaded from the editor (parameter values only) alike.
    for (const bool presetOnly : { false, true })
    {
        makeProcessor();
        render (0.05);
        if (presetOnly)
            processor->loadState (chunk.getData(), (int) chunk.getSize(), true);
        else
            processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
        EXPECT_NEAR (attackDecibels(), settled, 1.0f) << (presetOnly ? "preset load" : "host state");
    }
}

TEST_F (ProcessorFirstBlock, AValueSetAfterPreparingSoundsFromTheFirstBlock)
{
    const float settled = settledSlowAttack();
    makeProcessor();
    render (0.05);
    setAttack (1.0f);
    processor->prepareToPlay (rate, blockSize);
    EXPECT_NEAR (attackDecibels(), settled, 1.0f);
}

TEST_F (ProcessorFirstBlock, AutomationDuringPlaybackRampsOverTheBlock)
{
    makeProcessor();
    render (0.05);
    const float fast = attackDecibels();
    ASSERT_LT (settledSlowAttack(), fast - 10.0f);

    makeProcessor();
    render (0.05);
    setAttack (1.0f);
    EXPECT_NEAR (attackDecibels(), fast, 1.0f) << "the note-on takes the ramp where it starts";
}
