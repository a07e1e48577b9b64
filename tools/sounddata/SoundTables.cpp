/*
 * Builds single-cycle waves by adding sines. tablePartials picks the recipe, a list of harmonics
 * with signed amplitudes, and makeTable sums it over 256 samples, finds the peak, scales the wave
 * if the peak lies outside the allowed range and rounds it to 16 bits. Nothing is kept between
 * calls, so tables can be made in any order.
 */
#include "SoundTables.h"

#include <cmath>

namespace sounddata
{
namespace
{
constexpr double twoPi = 6.283185307179586476925;

void add (std::vector<Partial>& p, std::initializer_list<int> harmonics, double amplitude)
{
    for (int h : harmonics)
        p.push_back ({ h, amplitude });
}

// A run of partials whose amplitude moves evenly from first to last.
void addRun (std::vector<Partial>& p, int from, int to, int step, double first, double last)
{
    // Counts the steps, so there is one partial more: 43 to 48 gives 5 steps and 6 partials,
    // -0.06, -0.074 and on to -0.13. A single partial has 0 steps and takes first, which avoids
    // dividing by zero.
    const int count = (to - from) / step;
    for (int i = 0; i <= count; ++i)
        p.push_back ({ from + i * step, count > 0 ? first + (last - first) * i / count : first });
}

// A run whose amplitude moves from first to last along a power curve: exponent above 1 stays near
// first for longer when rising, falls away faster from first when falling.
void addCurve (std::vector<Partial>& p, int from, int to, int step, double first, double last, double exponent)
{
    // Has to be at least 1 here, because x divides by it.
    const int count = (to - from) / step;
    for (int i = 0; i <= count; ++i)
    {
        const double x = (double) i / count;
        // Halfway through 59 to 63, rising from 0.035 to 0.18 with exponent 1.6, shaped is 0.33
        // and the amplitude 0.083; halfway through 8 to 48, falling from 0.13 to 0.02 with 2.45,
        // they are 0.82 and 0.040.
        const double shaped = first < last ? std::pow (x, exponent) : 1.0 - std::pow (1.0 - x, exponent);
        p.push_back ({ from + i * step, first + (last - first) * shaped });
    }
}
} // namespace

// The highest harmonic listed is 83, below the 128 that 256 samples can carry; one above that
// would alias to a lower one. An index without a case gives no partials, and makeTable then yields
// silence.
std::vector<Partial> tablePartials (int bank, int table)
{
    std::vector<Partial> p;
    switch (bank * tablesPerBank + table)
    {
        case 0:
            add (p, { 1, 2, 3 }, 0.37);
            add (p, { 4 }, -0.37);
            break;
        case 1:
            add (p, { 1, 2, 3, 4, 5, 6, 7 }, 0.18);
            break;
        case 2:
            add (p, { 1 }, 0.48);
            add (p, { 64 }, -0.48);
            break;
        case 3:
            add (p, { 1, 3, 13, 43, 58 }, 0.148);
            add (p, { 34, 52, 61 }, -0.148);
            add (p, { 22 }, -0.122);
            break;
        case 4:
            p = { { 1, -0.70 }, { 5, -0.20 }, { 4, 0.15 }, { 6, -0.14 }, { 3, -0.11 }, { 13, -0.09 },
                  { 2, -0.08 }, { 8, 0.08 }, { 17, -0.08 } };
            // Weaker, irregular partials up to 36.
            p.insert (p.end(), { { 7, -0.041 }, { 9, -0.056 }, { 10, 0.037 }, { 11, -0.037 }, { 12, 0.043 },
                                 { 14, 0.024 }, { 15, -0.034 }, { 16, 0.023 }, { 18, -0.020 }, { 19, 0.016 },
                                 { 20, -0.021 }, { 21, 0.013 }, { 23, -0.013 }, { 24, -0.014 }, { 25, -0.012 },
                                 { 27, -0.009 }, { 29, 0.011 }, { 31, 0.011 }, { 33, -0.009 }, { 36, 0.007 } });
            break;
        case 5:
            add (p, { 3, 4, 6, 9, 11, 13, 14, 17 }, 0.158);
            break;
        case 6:
            add (p, { 3, 15, 45, 56 }, 0.18);
            add (p, { 10, 28, 64 }, -0.18);
            add (p, { 62 }, -0.139);
            break;
        case 7:
            p = { { 1, -0.48 }, { 2, 0.51 }, { 4, 0.25 } };
            addCurve (p, 8, 48, 2, 0.13, 0.02, 2.45);
            break;
        case 8:
            p = { { 5, -0.84 }, { 1, 0.085 }, { 22, 0.05 }, { 39, 0.05 }, { 41, 0.05 } };
            // Weaker high partials.
            p.insert (p.end(), { { 26, 0.034 }, { 31, -0.020 }, { 47, -0.017 }, { 53, -0.024 }, { 58, -0.018 },
                                 { 66, 0.011 }, { 71, 0.013 }, { 77, 0.009 }, { 83, -0.008 } });
            break;
        case 9:
            add (p, { 5, 13 }, -0.347);
            add (p, { 27 }, 0.325);
            add (p, { 14 }, -0.122);
            add (p, { 15 }, -0.043);
            break;
        case 10:
            p = { { 2, 0.32 }, { 1, 0.10 } };
            addCurve (p, 59, 63, 1, 0.035, 0.18, 1.6);
            addRun (p, 43, 48, 1, -0.06, -0.13);
            break;
        case 11:
            add (p, { 1, 2, 3, 4 }, 0.18);
            p.insert (p.end(), { { 5, 0.169 }, { 6, 0.148 }, { 7, 0.107 }, { 8, 0.088 }, { 9, 0.059 },
                                 { 10, 0.046 }, { 11, 0.036 }, { 12, 0.027 }, { 13, 0.02 } });
            break;
        default:
            break;
    }
    return p;
}

Table makeTable (int bank, int table)
{
    const std::vector<Partial> partials = tablePartials (bank, table);
    std::vector<double> wave (tableLength, 0.0);
    for (int i = 0; i < tableLength; ++i)
        for (const Partial& p : partials)
            wave[(size_t) i] += p.amplitude * std::sin (twoPi * p.harmonic * i / tableLength);

    double peak = 0.0;
    for (double v : wave)
        peak = std::fmax (peak, std::fabs (v));

    Table t;
    t.scale = 1.0;
    // Bank 0, table 2 peaks at 0.9599, just under the range, and is scaled by about 1.016; a
    // silent table keeps 1.0 instead of dividing by zero.
    if (peak > 0.0 && (peak < lowestPeak || peak > highestPeak))
        t.scale = 0.975 / peak;

    t.samples.resize (tableLength);
    // The peak is at most 0.99 by now, about 32439, so the cast to 16 bits cannot overflow.
    for (int i = 0; i < tableLength; ++i)
        t.samples[(size_t) i] = (int16_t) std::lround (wave[(size_t) i] * t.scale * 32767.0);
    return t;
}
} // namespace sounddata
