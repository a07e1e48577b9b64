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
    coefficientCutoff = -1.0;
    if (smoothedCutoff > cutoffCeiling())
        smoothedCutoff = cutoffCeiling();
}

void ResonantLowPass::restart()
{
    x1 = x2 = y1 = y2 = 0.0;
    smoothedCutoff = -1.0;
}

double ResonantLowPass::cutoffCeiling() const
{
    const double byRate = sampleRate * highestCutoffPerRate;
    return byRate < highestCutoff ? byRate : highestCutoff;
}

double ResonantLowPass::clampCutoff (double target) const
{
    const double ceiling = cutoffCeiling();
    if (! (target >= lowestCutoff))  // NaN too
        return lowestCutoff < ceiling ? lowestCutoff : ceiling;
    return target > ceiling ? ceiling : target;
}

double ResonantLowPass::cotangent (double x)
{
    // Taylor series of sin and cos, accurate to about 1e-12 up to pi/2.
    const double x2v = x * x;
    const double s = x * (1.0 + x2v * (-1.0 / 6.0 + x2v * (1.0 / 120.0 + x2v * (-1.0 / 5040.0 + x2v * (1.0 / 362880.0
                     + x2v * (-1.0 / 39916800.0 + x2v * (1.0 / 6227020800.0 + x2v * (-1.0 / 1307674368000.0))))))));
    const double co = 1.0 + x2v * (-0.5 + x2v * (1.0 / 24.0 + x2v * (-1.0 / 720.0 + x2v * (1.0 / 40320.0
                      + x2v * (-1.0 / 3628800.0 + x2v * (1.0 / 479001600.0 + x2v * (-1.0 / 87178291200.0
                      + x2v * (1.0 / 20922789888000.0))))))));
    return co / s;
}

float ResonantLowPass::process (double target, double newDamping, float x)
{
    if (smoothedCutoff < 0.0)
        smoothedCutoff = target;
    else if (smoothedCutoff != target)
        smoothedCutoff += (target - smoothedCutoff) / smoothingDivisor;
    damping = newDamping;

    // A settled cutoff gives the same coefficients again.
    if (smoothedCutoff != coefficientCutoff || damping != coefficientDamping)
    {
        coefficientCutoff = smoothedCutoff;
        coefficientDamping = damping;
        c = cotangent (pi * smoothedCutoff / sampleRate);
        const double cc = c * c;
        a0 = 1.0 / (1.0 + damping * c + cc);
        a1 = 2.0 * a0;
        a2 = a0;
        b1 = 2.0 * (1.0 - cc) * a0;
        b2 = (1.0 - damping * c + cc) * a0;
    }

    const double in = x;
    const double y = a0 * in + a1 * x1 + a2 * x2 - b1 * y1 - b2 * y2;
    x2 = x1;
    x1 = in;
    y2 = y1;
    y1 = (float) y;
    return (float) y;
}
