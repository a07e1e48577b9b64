/*
 * Adopts a usable sample rate and rederives the filter's angle factor and cutoff ceiling.
 */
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
    ceiling = ceilingAt (rate);
}
