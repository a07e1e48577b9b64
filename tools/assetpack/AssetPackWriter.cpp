/*
 * Validates the names and the total size before writing anything, then makes one pass per table
 * over the same entry order, so index i means the same entry in the names, positions, sizes and
 * data.
 */
#include "AssetPackWriter.h"

#include <set>

bool writeAssetPack (const std::vector<AssetPackEntry>& entries, juce::MemoryBlock& pack)
{
    pack.reset();

    std::set<juce::String> seen;
    // Each entry costs 64 name bytes plus two 4-byte integers; with two entries the data starts at
    // 32 + 144 = 176. The sum is 64-bit so it cannot wrap before the limit check.
    juce::int64 total = 32 + 72 * (juce::int64) entries.size();
    for (const auto& entry : entries)
    {
        const auto bytes = entry.name.getNumBytesAsUTF8();
        if (bytes == 0 || bytes > 63 || ! seen.insert (entry.name).second)
            return false;
        total += (juce::int64) entry.data.getSize();
    }
    if (total > 0x7fffffff)
        return false;

    juce::MemoryOutputStream out (pack, false);
    out.writeInt (0x716d6172); // 'qmar'
    out.writeInt ((int) entries.size());
    for (int i = 0; i < 24; ++i)
        out.writeByte (0);

    for (const auto& entry : entries)
    {
        char field[64] = {};
        entry.name.copyToUTF8 (field, sizeof (field));
        out.write (field, sizeof (field));
    }

    juce::int64 position = 32 + 72 * (juce::int64) entries.size();
    for (const auto& entry : entries)
    {
        out.writeInt ((int) position);
        position += (juce::int64) entry.data.getSize();
    }
    for (const auto& entry : entries)
        out.writeInt ((int) entry.data.getSize());
    for (const auto& entry : entries)
        out.write (entry.data.getData(), entry.data.getSize());

    // Flushing trims the block, which may have grown past the bytes written.
    out.flush();
    return true;
}
