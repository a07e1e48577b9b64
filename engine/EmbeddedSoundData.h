#pragma once

#include <cstddef>

// The instrument's sound data as WAV files compiled into the engine (generated at build time).
struct EmbeddedFile
{
    const unsigned char* data;
    size_t size;
};

constexpr int embeddedWavetableCount = 12;

// Bank 1 tables 0..5, then bank 2 tables 0..5.
extern const EmbeddedFile embeddedWavetableFiles[embeddedWavetableCount];
extern const EmbeddedFile embeddedGrainFile;
