#pragma once

#include <cstdint>
#include <vector>

// Canonical 44-byte-header mono 16-bit 44100 Hz WAV files, followed by the chunks each kind carries.
namespace sounddata
{
constexpr int wavHeaderSize = 44;
constexpr int wavSampleRate = 44100;
constexpr int tableFileSize = 760;       // header, 512 bytes of samples, "smpl" chunk
constexpr int grainFileSize = 1573594;   // header, 1572864 bytes of samples, "cue ", "LIST", "bext"
constexpr int samplerUnityNote = 65;

// A table: 256 samples, then a sampler chunk with one forward loop over the whole table.
std::vector<uint8_t> makeTableWav (const std::vector<int16_t>& samples);
// The grain texture, then a cue point, its label and a broadcast-extension chunk.
std::vector<uint8_t> makeGrainWav (const std::vector<int16_t>& samples);
} // namespace sounddata
