/*
 * Derives the oscillator's phase step from the sample rate and holds the slow wrap that the inline
 * code falls back on; a rejected rate keeps the previous step.
 */
#include "WavetableOscillator.h"

#include <cmath>

WavetableOscillator::WavetableOscillator (double rate)
{
    setSampleRate (rate);
}

void WavetableOscillator::setSampleRate (double rate)
{
    if (! (std::isfinite (rate) && rate > 0.0))
        return;
    sampleRate = rate;
    phaseIncrementPerHertz = tableSize * (1.0 / rate);
}

double WavetableOscillator::wrapFar (double phase)
{
    // fmod keeps the sign: 600 becomes 88, while -10 stays -10 and is lifted to 246.
    phase = std::fmod (phase, (double) tableSize);
    if (phase < 0.0)
        phase += tableSize;
    // NaN fails both comparisons, and a tiny negative phase can round up to exactly 256 in the
    // addition; both end at 0.
    return phase >= 0.0 && phase < tableSize ? phase : 0.0;
}
