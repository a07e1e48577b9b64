// Damaged host state reaching the built bundle through JUCE's VST3 hosting: whatever component
// state a host hands over, the plug-in must not crash, must keep playing and must round-trip the
// state it holds afterwards.
#include "PluginHost.h"

#include "../support/JuceTestEnvironment.h"
#include "../support/AudioChecks.h"
#include "../support/TestDataFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 256;

using Bytes = std::vector<unsigned char>;

struct CraftedState
{
    juce::String label;
    Bytes component;
};

// JUCE's hosting stores the component and controller states base64-encoded in one XML element.
juce::MemoryBlock withComponentState (const juce::MemoryBlock& hostState, const Bytes& component)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    if (xml == nullptr)
        return {};
    auto* element = xml->getChildByName ("IComponent");
    if (element == nullptr)
        return {};
    element->deleteAllTextElements();
    element->addTextElement (juce::MemoryBlock (component.data(), component.size()).toBase64Encoding());
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

Bytes componentStateOf (const juce::MemoryBlock& hostState)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    juce::MemoryBlock bytes;
    if (xml != nullptr)
        if (auto* element = xml->getChildByName ("IComponent"))
            bytes.fromBase64Encoding (element->getAllSubText());
    const auto* begin = static_cast<const unsigned char*> (bytes.getData());
    return Bytes (begin, begin + bytes.getSize());
}

void putBigEndian (Bytes& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + (size_t) i] = (unsigned char) (value >> (24 - 8 * i));
}

std::vector<CraftedState> craftedStates (const Bytes& real)
{
    std::vector<CraftedState> states;
    auto add = [&states] (juce::String label, Bytes bytes) { states.push_back ({ std::move (label), std::move (bytes) }); };

    for (size_t n = 0; n < real.size(); ++n)
        add ("prefix of " + juce::String ((int) n) + " bytes", Bytes (real.begin(), real.begin() + (long) n));

    // The two VST 2 bank magics, followed by 0..48 bytes of a real state, of zeros and of 0xFF
    // (which reads as negative sizes).
    const size_t bankOffset = 16; // after the "VstW" header of the real state
    for (const char* magic : { "CcnK", "VstW" })
    {
        for (size_t n = 0; n <= 48; ++n)
        {
            for (int fill : { -1, 0x00, 0xFF })
            {
                Bytes bytes (magic, magic + 4);
                for (size_t i = 0; i < n; ++i)
                {
                    const size_t source = bankOffset + 4 + i;
                    bytes.push_back (fill >= 0 ? (unsigned char) fill : (source < real.size() ? real[source] : 0));
                }
                add (juce::String (magic) + " + " + juce::String ((int) n) + " bytes of fill " + juce::String (fill), bytes);
            }
        }
    }

    // Headers claiming more than is there: the bank's byte size, the chunk size, the VstW header
    // length; each also with the rest of the state cut off.
    const size_t chunkSizeOffset = bankOffset + 156;
    for (uint32_t claim : { 0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u, 4096u })
    {
        for (size_t field : { bankOffset + 4, chunkSizeOffset, (size_t) 4 })
        {
            for (size_t keep : { real.size(), chunkSizeOffset + 4, chunkSizeOffset + 20 })
            {
                Bytes bytes = real;
                putBigEndian (bytes, field, claim);
                bytes.resize (std::min (keep, bytes.size()));
                add ("field at " + juce::String ((int) field) + " claims " + juce::String::toHexString ((int) claim)
                         + ", " + juce::String ((int) bytes.size()) + " bytes",
                     bytes);
            }
        }
    }

    // JUCE's own private-data trailer with a size that does not fit, with and without the bank.
    const char trailer[] = "JUCEPrivateData";
    for (uint64_t claim : { (uint64_t) 1 << 62, (uint64_t) 0xFFFFFFFFFFFFFFF0ull, (uint64_t) 200, (uint64_t) 1 })
    {
        for (size_t pad : { 0, 4, 40 })
        {
            Bytes bytes (pad, 0);
            for (int i = 0; i < 8; ++i)
                bytes.push_back ((unsigned char) (claim >> (8 * i)));
            bytes.insert (bytes.end(), trailer, trailer + sizeof trailer - 1);
            add ("trailer claims " + juce::String ((juce::int64) claim) + " after " + juce::String ((int) pad), bytes);

            Bytes banked (real.begin(), real.begin() + (long) (chunkSizeOffset + 4));
            putBigEndian (banked, chunkSizeOffset, (uint32_t) bytes.size());
            banked.insert (banked.end(), bytes.begin(), bytes.end());
            add ("banked trailer claims " + juce::String ((juce::int64) claim) + " after " + juce::String ((int) pad), banked);
        }
    }

    // A "VST3" preset-file header with offsets pointing anywhere.
    for (uint32_t listOffset : { 0u, 40u, 47u, 0x7FFFFFF0u, 0xFFFFFFF0u })
    {
        Bytes bytes (64, 0);
        std::memcpy (bytes.data(), "VST3", 4);
        for (int i = 0; i < 4; ++i)
            bytes[40 + (size_t) i] = (unsigned char) (listOffset >> (8 * i));
        add ("VST3 file with list at " + juce::String ((juce::int64) listOffset), bytes);
    }

    std::mt19937 random (20261227);
    for (int i = 0; i < 300; ++i)
    {
        Bytes bytes ((size_t) std::uniform_int_distribution<int> (0, 400) (random));
        for (auto& b : bytes)
            b = (unsigned char) std::uniform_int_distribution<int> (0, 255) (random);
        if (bytes.size() >= 4 && i % 3 != 0)
            std::memcpy (bytes.data(), i % 3 == 1 ? "CcnK" : "VstW", 4);
        add ("random " + juce::String (i) + " of " + juce::String ((int) bytes.size()) + " bytes", bytes);
    }
    return states;
}

juce::MidiMessageSequence shortNote()
{
    juce::MidiMessageSequence sequence;
    sequence.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0.0);
    sequence.addEvent (juce::MidiMessage::noteOff (1, 60), 3000.0);
    return sequence;
}

} // namespace

TEST (PluginHostState, CraftedComponentStatesNeitherCrashNorStopThePlugin)
{
    TestDataFolder data;
    auto loaded = PluginHost::loadVst3 (juce::File (SIVO_VST3_BUNDLE), rate, blockSize);
    ASSERT_NE (loaded.instance, nullptr) << loaded.error;
    auto& plugin = *loaded.instance;

    ASSERT_TRUE (PluginHost::setParameterByName (plugin, "Noise", 0.4f));
    ASSERT_TRUE (PluginHost::setParameterByName (plugin, "Highcut Frequency", 0.8f));
    juce::MemoryBlock goodState;
    plugin.getStateInformation (goodState);
    const Bytes real = componentStateOf (goodState);
    ASSERT_GT (real.size(), 180u) << "a VST 2-compatible header, the bank and the chunk";
    ASSERT_EQ (std::memcmp (real.data(), "VstW", 4), 0);

    for (const auto& crafted : craftedStates (real))
    {
        SCOPED_TRACE (crafted.label.toStdString());
        const auto hostState = withComponentState (goodState, crafted.component);
        ASSERT_GT (hostState.getSize(), 0u);
        plugin.setStateInformation (hostState.getData(), (int) hostState.getSize());

        for (auto* parameter : plugin.getParameters())
        {
            const float value = parameter->getValue();
            ASSERT_TRUE (value >= 0.0f && value <= 1.0f) << parameter->getName (64) << " = " << value;
        }
        ASSERT_TRUE (allFinite (PluginHost::render (plugin, shortNote(), 2 * blockSize, blockSize)));

        // Whatever it took from the damaged state, what it holds now saves and loads unchanged.
        juce::MemoryBlock saved, savedAgain;
        plugin.getStateInformation (saved);
        plugin.setStateInformation (saved.getData(), (int) saved.getSize());
        plugin.getStateInformation (savedAgain);
        ASSERT_EQ (componentStateOf (saved), componentStateOf (savedAgain));

        // A good state still loads after it, and the plug-in still sounds.
        plugin.setStateInformation (goodState.getData(), (int) goodState.getSize());
        ASSERT_NEAR (plugin.getParameters()[5]->getValue(), 0.4f, 1e-6f);
        const auto audio = PluginHost::render (plugin, shortNote(), 4096, blockSize);
        ASSERT_TRUE (allFinite (audio));
        ASSERT_GT (PluginHost::measure (audio, 0).rms, 1e-4f);
    }
}

TEST (PluginHostState, ARealStateCutShortLoadsWhatItHolds)
{
    // A state cut inside the chunk keeps the values that are there; cut inside the bank header it
    // loads nothing, so the plug-in keeps what it had.
    TestDataFolder data;
    auto loaded = PluginHost::loadVst3 (juce::File (SIVO_VST3_BUNDLE), rate, blockSize);
    ASSERT_NE (loaded.instance, nullptr) << loaded.error;
    auto& plugin = *loaded.instance;
    ASSERT_TRUE (PluginHost::setParameterByName (plugin, "Main Volume", 0.25f));
    ASSERT_TRUE (PluginHost::setParameterByName (plugin, "Noise", 0.5f));
    juce::MemoryBlock goodState;
    plugin.getStateInformation (goodState);
    const Bytes real = componentStateOf (goodState);

    const size_t chunkStart = 16 + 160;
    struct Case { size_t keep; float volume, noise; };
    const Case cases[] = {
        { 100, 0.9f, 0.9f },                   // inside the bank header: nothing loads
        { chunkStart + 4, 0.25f, -1.0f },      // the first value only ("Main Volume")
        { real.size(), 0.25f, 0.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.keep);
        ASSERT_TRUE (PluginHost::setParameterByName (plugin, "Main Volume", 0.9f));
        ASSERT_TRUE (PluginHost::setParameterByName (plugin, "Noise", 0.9f));
        const auto state = withComponentState (goodState, Bytes (real.begin(), real.begin() + (long) c.keep));
        plugin.setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_NEAR (plugin.getParameters()[0]->getValue(), c.volume, 1e-6f);
        if (c.noise >= 0.0f)
        {
            EXPECT_NEAR (plugin.getParameters()[5]->getValue(), c.noise, 1e-6f);
        }
    }
}

TEST (PluginHostState, SavedStateKeepsTheVst2CompatibleLayout)
{
    // Hosts have projects stored in this layout: the "VstW" header, the 160-byte "CcnK" bank of
    // one opaque chunk for the plug-in ID 'Sivo', then the chunk.
    TestDataFolder data;
    auto loaded = PluginHost::loadVst3 (juce::File (SIVO_VST3_BUNDLE), rate, blockSize);
    ASSERT_NE (loaded.instance, nullptr) << loaded.error;
    juce::MemoryBlock hostState;
    loaded.instance->getStateInformation (hostState);
    const Bytes state = componentStateOf (hostState);
    ASSERT_GT (state.size(), 176u + 64u);

    auto bigEndian = [&state] (size_t offset)
    {
        return (uint32_t) state[offset] << 24 | (uint32_t) state[offset + 1] << 16 | (uint32_t) state[offset + 2] << 8
               | (uint32_t) state[offset + 3];
    };
    auto tag = [] (const char* text) { return (uint32_t) juce::ByteOrder::bigEndianInt (text); };
    const auto chunkSize = (uint32_t) (state.size() - 176);
    EXPECT_EQ (bigEndian (0), tag ("VstW"));
    EXPECT_EQ (bigEndian (4), 8u);
    EXPECT_EQ (bigEndian (8), 1u);
    EXPECT_EQ (bigEndian (16), tag ("CcnK"));
    EXPECT_EQ (bigEndian (20), 152u + chunkSize);
    EXPECT_EQ (bigEndian (24), tag ("FBCh"));
    EXPECT_EQ (bigEndian (28), 2u);
    EXPECT_EQ (bigEndian (32), tag ("Sivo"));
    EXPECT_EQ (bigEndian (172), chunkSize);

    // The chunk: 16 little-endian floats, starting with "Main Volume" at its default.
    float mainVolume = 0.0f;
    std::memcpy (&mainVolume, state.data() + 176, 4);
    EXPECT_FLOAT_EQ (juce::ByteOrder::swapIfBigEndian (mainVolume), 0.7f);
}
