/*
 * Turns the sample bytes of a WAV file already in memory into floats. The public function first
 * asks layoutHolds whether the header and the sizes fit, and only then walks the data two bytes at
 * a time, so the loop needs no bounds test of its own.
 */
#include "WavSampleReader.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr size_t sampleDataOffset = 44;

uint32_t read32 (const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t) p[3] << 24); }
uint16_t read16 (const unsigned char* p) { return (uint16_t) (p[0] | (p[1] << 8)); }
bool hasTag (const unsigned char* p, const char* tag) { return std::memcmp (p, tag, 4) == 0; }

bool layoutHolds (const unsigned char* file, size_t fileSize, size_t count)
{
    // Must come first: the tag and field reads below go up to byte 43, and the limit on count
    // keeps 2 * count from overflowing.
    if (file == nullptr || fileSize < sampleDataOffset || count > (SIZE_MAX - sampleDataOffset) / 2)
        return false;
    if (! hasTag (file, "RIFF") || ! hasTag (file + 8, "WAVE") || ! hasTag (file + 12, "fmt ")
        || ! hasTag (file + 36, "data"))
        return false;
    // A format chunk of exactly 16 bytes is what puts the data tag at 36 (12 + 8 + 16).
    if (read32 (file + 16) != 16 || read16 (file + 20) != 1 || read16 (file + 22) != 1 || read16 (file + 34) != 16)
        return false;
    const size_t dataSize = read32 (file + 40);
    return dataSize >= 2 * count && dataSize <= fileSize - sampleDataOffset;
}
} // namespace

bool readWavSamples (const unsigned char* file, size_t fileSize, size_t count, float scale, float* out)
{
    if (! layoutHolds (file, fileSize, count))
    {
        for (size_t i = 0; i < count; ++i)
            out[i] = 0.0f;
        return false;
    }
    const unsigned char* p = file + sampleDataOffset;
    for (size_t i = 0; i < count; ++i, p += 2)
        out[i] = (float) (int16_t) read16 (p) / 32767.0f * scale;
    return true;
}
