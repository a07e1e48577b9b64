/*
 * Checks the byte layout of saved state and how it loads. Parameter values come first, as 16
 * little-endian floats (64 bytes); host state adds eight bytes of preset hashes while the current
 * preset is valid. The tests save or build raw blocks, hand them to loadState with a chosen size
 * and presetOnly flag, then compare the host values and the library's current preset. The
 * fixture's two presets hold equal values, so only their names tell which one is selected.
 */
#include "ProcessorFixture.h"

#include <limits>

namespace
{
juce::MemoryBlock chunkOf (std::initializer_list<float> values, int extraBytes = 0)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    for (float v : values)
        out.writeFloat (v);
    for (int i = 0; i < extraBytes; ++i)
        out.writeByte (0);
    // Writing can leave the block larger than its contents. The flush trims it to the bytes
    // written, and must come before the return because the stream's own destructor runs only after
    // the return value is made.
    out.flush();
    return block;
}

juce::MemoryBlock fullChunk (float value)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    for (int i = 0; i < 16; ++i)
        out.writeFloat (value);
    out.flush();
    return block;
}

// Counts callbacks delivered, not messages sent, so several sends merged into one callback count
// once.
struct ChangeCounter : juce::ChangeListener
{
    int count = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
};
} // namespace

struct StateChunk : ProcessorFixture
{
    void SetUp() override
    {
        const float soft[16] = { 0.6f, 0.2f, 0.4f, 0.5f, 0.3f, 0.1f, 0.5f, 0.4f, 0.2f, 0.5f, 0.6f, 0.5f, 1, 1, 1, 0.3f };
        // The number and underscore are not part of the names the library reports: these two are
        // found as "TESMARO" and "VELUM" in category "SOFT". Both files are written before
        // makeProcessor, so the new processor starts with a valid current preset.
        data.addFactoryPreset ("1_SOFT", "1_TESMARO", soft);
        data.addFactoryPreset ("1_SOFT", "2_VELUM", soft);
        makeProcessor();
    }

    // Uses a new block for each call because saveState appends to what the block already holds.
    size_t savedSize (bool presetOnly)
    {
        juce::MemoryBlock block;
        processor->saveState (block, presetOnly);
        return block.getSize();
    }
};

TEST_F (StateChunk, SizesFollowPresetOnlyAndTheCurrentPreset)
{
    ASSERT_TRUE (processor->getPresetLibrary()->getCurrentPreset().valid);
    EXPECT_EQ (savedSize (true), 64u);
    EXPECT_EQ (savedSize (false), 72u);

    // Saving twice into one block shows the appending: 64 + 64 = 128 bytes here, and 72 + 72 = 144
    // for host state below.
    juce::MemoryBlock twice;
    processor->saveState (twice, true);
    processor->saveState (twice, true);
    EXPECT_EQ (twice.getSize(), 128u);
    juce::MemoryBlock twiceHost;
    processor->getStateInformation (twiceHost);
    processor->saveState (twiceHost, false);
    EXPECT_EQ (twiceHost.getSize(), 144u);

    processor->loadState (fullChunk (0.5f).getData(), 66, false); // hashes 0 and 0 match nothing
    EXPECT_FALSE (processor->getPresetLibrary()->getCurrentPreset().valid);
    // The preset keeps its last name although it is no longer valid. Without a valid preset the
    // hashes are left out, so host state shrinks from 72 to 64 bytes.
    EXPECT_EQ (processor->getPresetLibrary()->getCurrentPreset().name, "TESMARO");
    EXPECT_EQ (savedSize (false), 64u);
}

TEST_F (StateChunk, ValuesAreLittleEndianInParameterOrder)
{
    processor->getHostParameter (paramChorusFreq)->setValueNotifyingHost (0.25f);
    juce::MemoryBlock block;
    processor->saveState (block, true);
    juce::MemoryInputStream in (block, false);
    for (int i = 0; i < parameterCount; ++i)
        EXPECT_FLOAT_EQ (in.readFloat(), i == paramChorusFreq ? 0.25f : ParameterTable[i].defaultValue) << i;

    // Looks at the raw bytes as well, since reading back through a stream would not show the order
    // in memory. Parameter 15 starts at byte 60, so bytes 62 and 63 are the top two of 0.25f.
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    EXPECT_EQ (bytes[15 * 4 + 3], 0x3e) << "0.25f is 00 00 80 3e in little-endian order";
    EXPECT_EQ (bytes[15 * 4 + 2], 0x80);
}

TEST_F (StateChunk, LoadingSetsEveryParameterWithDefaultsForWhatIsMissing)
{
    struct Case { int bytes; const char* what; };
    const Case cases[] = { { 0, "empty" }, { 8, "two values" }, { 10, "two values and a stub" } };
    for (const auto& c : cases)
    {
        // Sets every parameter to 0.9 first, so a value the short chunk failed to set would show.
        processor->loadState (fullChunk (0.9f).getData(), 64, true);
        processor->loadState (fullChunk (0.5f).getData(), c.bytes, true);
        for (int i = 0; i < parameterCount; ++i)
        {
            float expected = ParameterTable[i].defaultValue;
            // With 10 bytes, 10 / 4 = 2: indices 0 and 1 read 0.5, index 2 has only two bytes and
            // reads 0, and 3 to 15 take their defaults. With 8 bytes there is no stub, so index 2
            // takes its default too.
            if (i < c.bytes / 4)
                expected = 0.5f;
            else if (i == c.bytes / 4 && c.bytes % 4 != 0)
                expected = 0.0f; // a truncated value reads as 0
            EXPECT_FLOAT_EQ (hostValue (i), expected) << c.what << " index " << i;
        }
    }
}

TEST_F (StateChunk, OutsideValuesAreHeldOrReplaced)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Finite and infinite values are held to 0..1, so 1.5 and inf become 1 while -0.2 and -inf
    // become 0. NaN has no nearest limit and takes the default.
    const auto chunk = chunkOf ({ 1.5f, -0.2f, nan, inf, -inf, 0.25f });
    processor->loadState (chunk.getData(), (int) chunk.getSize(), true);
    EXPECT_FLOAT_EQ (hostValue (0), 1.0f);
    EXPECT_FLOAT_EQ (hostValue (1), 0.0f);
    EXPECT_FLOAT_EQ (hostValue (2), ParameterTable[2].defaultValue) << "NaN takes the default";
    EXPECT_FLOAT_EQ (hostValue (3), 1.0f);
    EXPECT_FLOAT_EQ (hostValue (4), 0.0f);
    EXPECT_FLOAT_EQ (hostValue (5), 0.25f);
    EXPECT_TRUE (allFinite (render (0.2, noteOn (60, 0.9f))));
}

TEST_F (StateChunk, BrokenSizesReadAsEmpty)
{
    const auto chunk = fullChunk (0.9f);
    processor->loadState (chunk.getData(), -5, true);
    for (int i = 0; i < parameterCount; ++i)
        EXPECT_FLOAT_EQ (hostValue (i), ParameterTable[i].defaultValue);
    // Moves the parameters off their defaults again, so the null case cannot pass on what the
    // negative size left behind.
    processor->loadState (chunk.getData(), 64, true);
    processor->loadState (nullptr, 64, false);
    for (int i = 0; i < parameterCount; ++i)
        EXPECT_FLOAT_EQ (hostValue (i), ParameterTable[i].defaultValue);
}

TEST_F (StateChunk, PresetOnlyLoadsLeaveTheCurrentPreset)
{
    auto* library = processor->getPresetLibrary();
    ASSERT_TRUE (library->selectByNames ("SOFT", "VELUM"));
    juce::MemoryBlock withHashes;
    // The saved hashes name TESMARO while VELUM is current afterwards, so a load that wrongly used
    // them would change the name.
    library->selectByNames ("SOFT", "TESMARO");
    processor->getStateInformation (withHashes);
    library->selectByNames ("SOFT", "VELUM");

    processor->loadState (withHashes.getData(), (int) withHashes.getSize(), true);
    EXPECT_EQ (library->getCurrentPreset().name, "VELUM") << "72 bytes with presetOnly ignore the hashes";
    processor->loadState (withHashes.getData(), 64, false);
    EXPECT_EQ (library->getCurrentPreset().name, "VELUM") << "64 bytes of host state keep the preset";
}

TEST_F (StateChunk, HostRoundTripReselectsThePreset)
{
    auto* library = processor->getPresetLibrary();
    processor->getHostParameter (paramNoise)->setValueNotifyingHost (0.8f);
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    ASSERT_EQ (state.getSize(), 72u);

    processor.reset();
    makeProcessor();
    // The old library went with the old processor, so the pointer must be fetched again.
    library = processor->getPresetLibrary();
    // Selects the other preset, so that TESMARO can only come back through the hashes in the
    // state.
    library->selectByNames ("SOFT", "VELUM");
    processor->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (library->getCurrentPreset().valid);
    EXPECT_EQ (library->getCurrentPreset().name, "TESMARO");
    EXPECT_EQ (library->getCategories()[library->getCurrentPreset().categoryIndex].displayName, "SOFT");
    // No preset value is 0.8, so this must come from the state: selecting the preset again may not
    // overwrite the loaded parameters.
    EXPECT_FLOAT_EQ (hostValue (paramNoise), 0.8f);
}

TEST_F (StateChunk, EveryLoadSendsOneChangeMessage)
{
    ChangeCounter counter;
    processor->addChangeListener (&counter);
    processor->loadState (nullptr, 0, true);
    processor->dispatchPendingMessages();
    EXPECT_EQ (counter.count, 1);
    // Change messages are delivered later and merge while one is pending, so two loads before the
    // dispatch raise the count only from 1 to 2.
    processor->loadState (nullptr, 0, false);
    processor->loadState (nullptr, 0, false);
    processor->dispatchPendingMessages();
    EXPECT_EQ (counter.count, 2) << "loads in quick succession give one callback";
    // The counter dies at the end of this test, before the fixture's processor, so it must be
    // removed first.
    processor->removeChangeListener (&counter);
}
