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

    // Huge, negative or non-finite steps: wrap in one go, and restart from 0 when there is no
    // meaningful position left.
    phase = std::fmod (phase, (double) tableSize);
    if (phase < 0.0)
        phase += tableSize;
    if (! (phase >= 0.0 && phase < tableSize))
        phase = 0.0;
}

float WavetableOscillator::nextSample (const float* table, double frequency)
{
    phase += frequency * phaseIncrementPerHertz;
    wrapPhase();

    const int i = (int) phase;
    const float frac = (float) (phase - i);
    return (1.0f - frac) * table[i] + frac * table[(i + 1) & (tableSize - 1)];
}
