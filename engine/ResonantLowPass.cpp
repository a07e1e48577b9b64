#include "ResonantLowPass.h"

#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;
}

void ResonantLowPass::setSampleRate (double rate)
{
    if (! (std::isfinite (rate) && rate > 0.0))
        return;
    sampleRate = rate;
    piOverRate = pi / rate;
    ceiling = rate * highestCutoffPerRate < highestCutoff ? rate * highestCutoffPerRate : highestCutoff;
    coefficientCutoff = -1.0;
    if (smoothedCutoff > cutoffCeiling())
        smoothedCutoff = cutoffCeiling();
}

void ResonantLowPass::restart()
{
    glidePerFrame = 1.0 / (double) smoothingDivisor;
    x1 = x2 = y1 = y2 = 0.0;
    smoothedCutoff = -1.0;
}

