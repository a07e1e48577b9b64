#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Preset data: a 16-byte header (maker tag, product tag, version, total size; little-endian words)
// in front of the processor's 64-byte parameter state. Bare parameter state is accepted too.
struct PresetDataHeader
{
    static constexpr juce::uint32 makerTag = 0x5175696C;    // "Quil"
    static constexpr juce::uint32 productTag = 0x5369766F;  // "Sivo"
    static constexpr juce::uint32 currentVersion = 0x01000000;
    static constexpr size_t size = 16;

    juce::uint32 maker = makerTag;
    juce::uint32 product = productTag;
    juce::uint32 version = currentVersion;
    juce::uint32 totalSize = 0;

    void writeTo (void* destination) const noexcept;                  // exactly `size` bytes
    static PresetDataHeader readFrom (const void* source) noexcept;   // exactly `size` bytes
};

namespace PresetData
{
inline constexpr const char* fileExtension = "sivopreset";   // without the dot
inline constexpr int parameterPartSize = 64;                   // 16 parameters x 4 bytes
inline constexpr int presetFileSize = (int) PresetDataHeader::size + parameterPartSize;   // 80
inline constexpr int anySize = -1;                             // accepted header-less size: any
inline constexpr juce::int64 maxFileSize = 64 * 1024;         // larger candidate files are not read

juce::uint32 readWord (const void* source) noexcept;            // little-endian
void writeWord (void* destination, juce::uint32 value) noexcept;

// The preset data test. acceptedDataSize: the size of header-less data that is accepted
// (anySize accepts any header-less data of 4 bytes or more).
bool isValid (const void* data, size_t size, int acceptedDataSize) noexcept;
bool isValid (const juce::MemoryBlock& block, int acceptedDataSize) noexcept;

// A tested copy of the data with its header removed; null when the test fails.
std::unique_ptr<juce::MemoryBlock> extract (const void* data, int size, int acceptedDataSize);

void addHeader (juce::MemoryBlock& block, juce::uint32 versionWord);
void stripHeader (juce::MemoryBlock& block);   // only when the block starts with the maker tag
bool startsWithMakerTag (const juce::MemoryBlock& block) noexcept;
} // namespace PresetData
