/*
 * Checks the preset file format: a 16-byte header of four little-endian words in front of the
 * parameter bytes, or the parameter bytes alone. The tests build blocks in memory, add or strip
 * the header and ask which forms count as valid. The last test goes through PresetLibrary, which
 * applies its own accepted size and version word to the same operations.
 */
#include "PresetDataFormat.h"
#include "PresetLibrary.h"
#include "PresetTestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Neither fill value used in these tests produces the maker tag in the first word, so such a block
// counts as header-less until a tag is written into it.
juce::MemoryBlock bytesOfSize (size_t size, juce::uint8 fill = 0x3f)
{
    juce::MemoryBlock block (size);
    block.fillWith (fill);
    return block;
}

// The offset is in bytes, and the block must already have four bytes there.
void setWord (juce::MemoryBlock& block, size_t offset, juce::uint32 value)
{
    PresetData::writeWord (static_cast<juce::uint8*> (block.getData()) + offset, value);
}
} // namespace

TEST (PresetDataFormat, HeaderIsWrittenAsLittleEndianWords)
{
    auto block = makeParameterPart();
    PresetData::addHeader (block, PresetDataHeader::currentVersion);
    ASSERT_EQ (block.getSize(), 80u);

    // The last word is the total size including the header: 0x50 is 80, or 16 + 64.
    const juce::uint8 expected[16] = { 0x6C, 0x69, 0x75, 0x51, 0x6F, 0x76, 0x69, 0x53,
                                       0x00, 0x00, 0x00, 0x01, 0x50, 0x00, 0x00, 0x00 };
    EXPECT_EQ (std::memcmp (block.getData(), expected, 16), 0);
    // The header goes in front and the payload follows unchanged.
    EXPECT_EQ (std::memcmp (static_cast<const char*> (block.getData()) + 16, makeParameterPart().getData(), 64), 0);
}

TEST (PresetDataFormat, SavedFileIsValidAndStripsToTheParameterPart)
{
    auto block = makePresetFile();
    EXPECT_TRUE (PresetData::isValid (block, 64));
    PresetData::stripHeader (block);
    EXPECT_EQ (block, makeParameterPart());
}

TEST (PresetDataFormat, AcceptsOnlyTheRightForms)
{
    struct Case { const char* what; juce::MemoryBlock block; int acceptedSize; bool valid; };
    // Payload and total are separate arguments so that a case can state a size that does not match
    // the block. A consistent header has total = 16 + payload.
    auto header = [] (size_t payload, juce::uint32 total, juce::uint32 product = PresetDataHeader::productTag,
                      juce::uint32 version = PresetDataHeader::currentVersion)
    {
        auto block = bytesOfSize (16 + payload);
        setWord (block, 0, PresetDataHeader::makerTag);
        setWord (block, 4, product);
        setWord (block, 8, version);
        setWord (block, 12, total);
        return block;
    };

    // The accepted size binds header-less data only: 4 bytes behind a header pass although 64 is
    // accepted. With a header, the product tag and the total must match, the version is free and
    // the payload must not be empty. Data that starts with the maker tag but is shorter than a
    // header is refused and does not count as header-less.
    const std::vector<Case> cases = {
        { "header-less 64", bytesOfSize (64), 64, true },
        { "header-less 63", bytesOfSize (63), 64, false },
        { "header-less 65", bytesOfSize (65), 64, false },
        { "empty", bytesOfSize (0), 64, false },
        { "3 bytes, any size", bytesOfSize (3), PresetData::anySize, false },
        { "4 bytes, any size", bytesOfSize (4), PresetData::anySize, true },
        { "1000 bytes, any size", bytesOfSize (1000), PresetData::anySize, true },
        { "80 with header", header (64, 80), 64, true },
        { "total size one less", header (64, 79), 64, false },
        { "total size one more", header (64, 81), 64, false },
        { "other product tag", header (64, 80, 0x4F746872), 64, false },
        { "any version", header (64, 80, PresetDataHeader::productTag, 0xDEADBEEF), 64, true },
        { "header alone", header (0, 16), 64, false },
        { "header and 4 bytes", header (4, 20), 64, true },
        { "maker tag, 15 bytes", [] { auto b = bytesOfSize (15); setWord (b, 0, PresetDataHeader::makerTag); return b; }(), -1, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (PresetData::isValid (c.block, c.acceptedSize), c.valid) << c.what;
}

TEST (PresetDataFormat, AddingAHeaderMakesAnyPayloadValid)
{
    // Even 1 byte becomes valid behind a header, although 1 byte alone is refused for any accepted
    // size.
    for (size_t size : { 1u, 4u, 64u, 65u, 300u })
    {
        auto block = bytesOfSize (size, 0x51);
        PresetData::addHeader (block, PresetDataHeader::currentVersion);
        EXPECT_EQ (block.getSize(), size + 16);
        EXPECT_TRUE (PresetData::isValid (block, 64)) << size;
    }
    juce::MemoryBlock empty;
    PresetData::addHeader (empty, PresetDataHeader::currentVersion);
    EXPECT_EQ (empty.getSize(), 16u);
    EXPECT_FALSE (PresetData::isValid (empty, 64));
}

TEST (PresetDataFormat, StripLooksOnlyAtTheMakerTag)
{
    auto headerLess = makeParameterPart();
    PresetData::stripHeader (headerLess);
    EXPECT_EQ (headerLess, makeParameterPart());

    auto shortTagged = bytesOfSize (10);
    setWord (shortTagged, 0, PresetDataHeader::makerTag);
    PresetData::stripHeader (shortTagged);
    // Fewer bytes than a header leave an empty block; the length 10 - 16 must not wrap around to a
    // huge size.
    EXPECT_EQ (shortTagged.getSize(), 0u);

    auto wrongProduct = makePresetFile();
    setWord (wrongProduct, 4, 0);
    PresetData::stripHeader (wrongProduct);
    // Stripping does not validate: the wrong product tag is ignored and 80 - 16 = 64 bytes remain.
    // Callers that care must test validity first.
    EXPECT_EQ (wrongProduct.getSize(), 64u);
}

TEST (PresetDataFormat, ExtractCopiesTestsAndStrips)
{
    const auto file = makePresetFile();
    // The result is a block of its own, and the input bytes are left as they were.
    const auto extracted = PresetData::extract (file.getData(), (int) file.getSize(), 64);
    ASSERT_NE (extracted, nullptr);
    EXPECT_EQ (*extracted, makeParameterPart());

    const auto bare = makeParameterPart();
    const auto fromBare = PresetData::extract (bare.getData(), 64, 64);
    ASSERT_NE (fromBare, nullptr);
    EXPECT_EQ (*fromBare, bare);

    // One byte is missing, so the total of 80 in the header no longer matches. The size is a
    // signed int, which is why zero and negative values are tried as well.
    EXPECT_EQ (PresetData::extract (file.getData(), 79, 64), nullptr);
    EXPECT_EQ (PresetData::extract (file.getData(), 0, 64), nullptr);
    EXPECT_EQ (PresetData::extract (file.getData(), -5, 64), nullptr);
    EXPECT_EQ (PresetData::extract (nullptr, 80, 64), nullptr);
}

TEST (PresetDataFormat, LibraryUsesItsVersionAndAcceptedSize)
{
    PresetTestFolder folder;
    const PresetLibrary library ("sivopreset", 64, "group", "Factory Presets", "User Presets", folder.data());
    const PresetLibrary anySize ("sivopreset", -1, "group", "Factory Presets", "User Presets", folder.data());

    auto block = bytesOfSize (10);
    EXPECT_FALSE (library.isValidPresetData (block));
    // The same 10 bytes fail where 64 is required and pass where the size is open.
    EXPECT_TRUE (anySize.isValidPresetData (block));
    EXPECT_EQ (library.extractPresetData (block.getData(), 10), nullptr);

    library.addPresetHeader (block);
    EXPECT_EQ (PresetDataHeader::readFrom (block.getData()).version, (juce::uint32) PresetLibrary::versionWord);
    // With the header added, the first library accepts the 10-byte payload too, as its size of 64
    // applies to header-less data.
    EXPECT_TRUE (library.isValidPresetData (block));
    PresetLibrary::stripPresetHeader (block);
    EXPECT_EQ (block.getSize(), 10u);
}
