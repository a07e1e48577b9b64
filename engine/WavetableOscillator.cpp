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

void WavetableOscillator::wrapPhase()
{
    if (phase >= tableSize)
        phase -= tableSize;
    if (phase >= 0.0 && phase < tableSize)
        return;
    wrapFar();
}

void WavetableOscillator::wrapFar()
{
    // Huge, negative or non-finite steps: wrap in one go, and restart from 0 when there is no
    // meaningful position left.
    phase = std::fmod (phase, (double) tableSize);
    if (phase < 0.0)
        phase += tableSize;
    if (! (phase >= 0.0 && phase < tableSize))
        phase = 0.0;
}
