#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Writes the "qmar" container that AssetPack reads: a 32-byte header (tag, entry count, 24 reserved
// zero bytes), 64-byte NUL-padded names, 32-bit positions, 32-bit sizes, then each entry's bytes in
// order. All integers little-endian.
struct AssetPackEntry
{
    juce::String name;     // at most 63 bytes of UTF-8
    juce::MemoryBlock data;
};

// False (and an empty block) when a name is empty, too long or given twice, or the pack would
// not fit 2^31 bytes.
bool writeAssetPack (const std::vector<AssetPackEntry>& entries, juce::MemoryBlock& pack);
