#pragma once

#include <cstdint>
#include <vector>

// The twelve single-cycle tables: sums of sine partials, 256 samples, no DC, peak 0.96..0.99.
namespace sounddata
{
constexpr int tableLength = 256;
constexpr int banks = 2;
constexpr int tablesPerBank = 6;
constexpr double lowestPeak = 0.96;
constexpr double highestPeak = 0.99;

struct Partial
{
    int harmonic;
    double amplitude;  // fraction of full scale; negative: inverted sine
};

// bank 0 or 1, table 0..5: the partials before any scaling.
std::vector<Partial> tablePartials (int bank, int table);

struct Table
{
    std::vector<int16_t> samples;  // tableLength
    double scale;                  // applied to every partial to bring the peak into range (1: none)
};

Table makeTable (int bank, int table);
} // namespace sounddata
