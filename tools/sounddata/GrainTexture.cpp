#include "GrainTexture.h"

#include <cmath>

namespace sounddata
{
namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr int evenStretch = 441;  // samples (10 ms)
constexpr double evenness = 0.8;  // 1 would flatten the level completely

// splitmix64: small, fast and the same everywhere.
struct Random
{
    uint64_t state;
    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return (double) (next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double gaussian()
    {
        const double u = 1.0 - uniform();
        return std::sqrt (-2.0 * std::log (u)) * std::cos (2.0 * pi * uniform());
    }
};

double rmsOf (const std::vector<double>& x)
{
    double sum = 0.0;
    for (double v : x)
        sum += v * v;
    return std::sqrt (sum / (double) x.size());
}
} // namespace

std::vector<int16_t> makeGrainTexture (uint64_t seed)
{
    Random random { seed };
    const int sounding = grainTextureLength - grainSilentTail;
    std::vector<double> x ((size_t) grainTextureLength, 0.0);

    // Grains 20..120 ms long every 4..20 ms, each a Hann-windowed burst of softly low-passed noise
    // at its own strength.
    for (int start = 0; start < sounding;)
    {
        const int length = (int) ((0.02 + 0.10 * random.uniform()) * grainTextureRate);
        const double strength = std::exp (0.6 * random.gaussian());
        double lowPassed = 0.0;
        for (int i = 0; i < length && start + i < sounding; ++i)
        {
            lowPassed += 0.6 * (random.gaussian() - lowPassed);
            const double window = 0.5 - 0.5 * std::cos (2.0 * pi * (i + 0.5) / length);
            x[(size_t) (start + i)] += strength * window * lowPassed;
        }
        start += (int) ((0.004 + 0.016 * random.uniform()) * grainTextureRate);
    }

    // The overlap alone leaves gaps and loud spots a few milliseconds long, which the voice's
    // 180-sample windows hear. Dividing most of the way by the level of the 10 ms around each
    // sample evens them out while the grains' shapes stay within that stretch.
    {
        constexpr int half = evenStretch / 2;
        std::vector<double> level ((size_t) sounding, 0.0);
        double energy = 0.0;
        for (int i = 0; i < half && i < sounding; ++i)
            energy += x[(size_t) i] * x[(size_t) i];
        for (int i = 0; i < sounding; ++i)
        {
            if (i + half < sounding)
                energy += x[(size_t) (i + half)] * x[(size_t) (i + half)];
            if (i - half - 1 >= 0)
                energy -= x[(size_t) (i - half - 1)] * x[(size_t) (i - half - 1)];
            const int from = i - half > 0 ? i - half : 0;
            const int to = i + half < sounding - 1 ? i + half : sounding - 1;
            level[(size_t) i] = std::sqrt (std::fmax (energy, 0.0) / (double) (to - from + 1));
        }
        for (int i = 0; i < sounding; ++i)
            x[(size_t) i] /= std::pow (level[(size_t) i] + 1e-9, evenness);
    }

    // Fade into the silent tail over 20 ms so it does not end in a click.
    const int fade = grainTextureRate / 50;
    for (int i = 0; i < fade; ++i)
        x[(size_t) (sounding - fade + i)] *= 0.5 + 0.5 * std::cos (pi * (i + 1) / fade);

    // Level: RMS to the target, then a gentle curve that lifts or lowers only the loudest moments
    // until the peak sits at its target too; a few rounds settle both.
    for (int round = 0; round < 12; ++round)
    {
        const double gain = grainTargetRms / rmsOf (x);
        double peak = 0.0;
        for (double& v : x)
        {
            v *= gain;
            peak = std::fmax (peak, std::fabs (v));
        }
        const double k = (grainTargetPeak / peak - 1.0) / (peak * peak);
        for (double& v : x)
            v *= 1.0 + k * v * v;
    }

    std::vector<int16_t> samples ((size_t) grainTextureLength, 0);
    for (size_t i = 0; i < x.size(); ++i)
        samples[i] = (int16_t) std::lround (x[i] * 32767.0);
    return samples;
}
} // namespace sounddata
