#pragma once

#include <cstdint>
#include <vector>

// The grain texture: overlapping noise grains of varied length and strength at an even overall
// level, ending in silence. Deterministic for a given seed.
namespace sounddata
{
constexpr int grainTextureLength = 786432;
constexpr int grainTextureRate = 44100;
constexpr int grainSilentTail = 35280;  // 0.8 s
constexpr double grainTargetRms = 0.09;
constexpr double grainTargetPeak = 0.54;
constexpr uint64_t grainSeed = 0x51F0C0DEull;

std::vector<int16_t> makeGrainTexture (uint64_t seed = grainSeed);
} // namespace sounddata
