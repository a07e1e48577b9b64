/*
 * Tests, unwraps and wraps preset data. extract copies the bytes, runs isValid on the copy and
 * then strips the header; addHeader does the reverse. Header fields pass through readWord and
 * writeWord, so the stored byte order does not depend on the machine.
 */
#include "PresetDataFormat.h"

#include <cstring>

namespace PresetData
{
juce::uint32 readWord (const void* source) noexcept
{
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would run
    // into the sign bit.
    const auto* b = static_cast<const juce::uint8*> (source);
    return (juce::uint32) b[0] | ((juce::uint32) b[1] << 8) | ((juce::uint32) b[2] << 16) | ((juce::uint32) b[3] << 24);
}

void writeWord (void* destination, juce::uint32 value) noexcept
{
    auto* b = static_cast<juce::uint8*> (destination);
    // Lowest byte first: the maker tag 0x5175696C is stored as 6C 69 75 51.
    b[0] = (juce::uint8) (value & 0xff);
    b[1] = (juce::uint8) ((value >> 8) & 0xff);
    b[2] = (juce::uint8) ((value >> 16) & 0xff);
    b[3] = (juce::uint8) ((value >> 24) & 0xff);
}

bool isValid (const void* data, size_t size, int acceptedDataSize) noexcept
{
    if (data == nullptr || size < 4)
        return false;

    if (readWord (data) != PresetDataHeader::makerTag)
        return acceptedDataSize == anySize || (acceptedDataSize >= 0 && size == (size_t) acceptedDataSize);

    // At least one byte must follow the header, so 16 bytes fail; this also keeps readFrom inside
    // the data.
    if (size < PresetDataHeader::size + 1)
        return false;

    const auto header = PresetDataHeader::readFrom (data);
    // The stored size catches truncation: an 80-byte preset cut to 79 still says 80 and fails. The
    // version is not tested.
    return header.product == PresetDataHeader::productTag && (size_t) header.totalSize == size;
}

bool isValid (const juce::MemoryBlock& block, int acceptedDataSize) noexcept
{
    return isValid (block.getData(), block.getSize(), acceptedDataSize);
}

std::unique_ptr<juce::MemoryBlock> extract (const void* data, int size, int acceptedDataSize)
{
    // A negative size must stop here, since the cast to size_t below would make it huge.
    if (data == nullptr || size <= 0)
        return nullptr;

    auto block = std::make_unique<juce::MemoryBlock> (data, (size_t) size);
    if (! isValid (*block, acceptedDataSize))
        return nullptr;

    stripHeader (*block);
    return block;
}

void addHeader (juce::MemoryBlock& block, juce::uint32 versionWord)
{
    PresetDataHeader header;
    header.version = versionWord;
    // Computed before the insert, while the block holds only the state: 64 bytes give 80.
    header.totalSize = (juce::uint32) (block.getSize() + PresetDataHeader::size);

    juce::uint8 bytes[PresetDataHeader::size];
    header.writeTo (bytes);
    block.insert (bytes, sizeof (bytes), 0);
}

bool startsWithMakerTag (const juce::MemoryBlock& block) noexcept
{
    return block.getSize() >= 4 && readWord (block.getData()) == PresetDataHeader::makerTag;
}

void stripHeader (juce::MemoryBlock& block)
{
    if (startsWithMakerTag (block))
        block.removeSection (0, PresetDataHeader::size);
}
} // namespace PresetData

void PresetDataHeader::writeTo (void* destination) const noexcept
{
    auto* b = static_cast<juce::uint8*> (destination);
    PresetData::writeWord (b, maker);
    PresetData::writeWord (b + 4, product);
    PresetData::writeWord (b + 8, version);
    PresetData::writeWord (b + 12, totalSize);
}

PresetDataHeader PresetDataHeader::readFrom (const void* source) noexcept
{
    const auto* b = static_cast<const juce::uint8*> (source);
    PresetDataHeader header;
    header.maker = PresetData::readWord (b);
    header.product = PresetData::readWord (b + 4);
    header.version = PresetData::readWord (b + 8);
    header.totalSize = PresetData::readWord (b + 12);
    return header;
}
