#pragma once

#include <cstddef>

// Reads count signed 16-bit samples from byte 44 of a mono 16-bit PCM WAV file, each as
// sample / 32767 * scale. The header is checked against that layout and every size against the
// bytes actually there; anything else is refused: out becomes silence and the result is false.
bool readWavSamples (const unsigned char* file, size_t fileSize, size_t count, float scale, float* out);
