#include "ChorusDelayLine.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr float fallbackRate = 44100.0f;
constexpr double twoPiDouble = 6.283185307179586;

// (int)(seconds × rate × 0.5), kept inside the ring: the read swings up to twice the half width
// behind the write, and that span (plus the interpolation neighbour) must fit in the buffer.
int32_t halfWidthSamples (float seconds, float rate)
{
    const float samples = seconds * rate * 0.5f;
    constexpr int32_t largest = (chorusDelayLineSize - 2) / 2;
    if (! (samples >= 0.0f))
        return 0;
    if (samples >= (float) largest)
        return largest;
    return (int32_t) samples;
}

bool isUsableRate (float rate) { return std::isfinite (rate) && rate > 0.0f; }

// The same double expression the phase sum would form every sample, formed once per change.
void updateLfoIncrement (ChorusDelayLine* line)
{
    line->lfoIncrement = twoPiDouble * line->lfoRate / line->sampleRate;
}
} // namespace

ChorusDelayLine* createModDelay()
{
    auto* line = (ChorusDelayLine*) std::malloc (sizeof (ChorusDelayLine));
    if (line != nullptr)
        line->buffer = nullptr;
    return line;
}

void initModDelay (ChorusDelayLine* line, float width, float sampleRate, float lfoRate)
{
    line->size = chorusDelayLineSize;
    line->width = std::isfinite (width) ? width : 0.0f;
    line->sampleRate = isUsableRate (sampleRate) ? sampleRate : fallbackRate;
    line->halfWidth = halfWidthSamples (line->width, line->sampleRate);
    line->writeIndex = 0;
    line->readIndex = line->size - line->halfWidth;
    line->lfoRate = std::isfinite (lfoRate) ? lfoRate : 0.0;
    line->lfoPhase = 0.0;
    updateLfoIncrement (line);
    line->nonFiniteWritten = 0;
    std::free (line->buffer);
    line->buffer = (float*) std::calloc ((size_t) line->size, sizeof (float));
    line->zeroRun = line->size;  // the buffer starts as zeros
}

void setModDelayWidth (ChorusDelayLine* line, float width)
{
    line->halfWidth = halfWidthSamples (width, line->sampleRate);
    line->readIndex = (line->writeIndex + line->size - line->halfWidth) % line->size;
}

void chorusdetail::storeLfoRate (ChorusDelayLine* line, double rate)
{
    line->lfoRate = rate;
    updateLfoIncrement (line);
}

void setModDelayPhase (ChorusDelayLine* line, double phase)
{
    // The phase lives in one turn: a phase too large for a float would make the sine NaN and the
    // read index meaningless.
    if (! std::isfinite (phase))
        phase = 0.0;
    phase = std::fmod (phase, 6.283185307179586);
    if (phase < 0.0)
        phase += 6.283185307179586;
    line->lfoPhase = phase;
}

void resetModDelay (ChorusDelayLine* line, float sampleRate)
{
    if (isUsableRate (sampleRate))
        line->sampleRate = sampleRate;
    updateLfoIncrement (line);
    if (line->zeroRun < line->size)
        line->zeroRun = 0;  // the samples behind the new write index are old ones
    line->writeIndex = 0;
    line->halfWidth = halfWidthSamples (line->width, line->sampleRate);
    line->readIndex = line->size - line->halfWidth;
}

namespace
{
// The LFO phase after `frames` of processModDelay's steps. Within one binade of the phase, below
// the wrap, every step adds the same float amount (the phase is a multiple of the binade's ulp, so
// the rounding of phase + increment is the same at every point), so each such run is taken in one
// addition and only the steps that cross a binade or wrap are made one by one: a few dozen per LFO
// cycle, with the same result as every step made in turn.
void advanceLfoBy (ChorusDelayLine* line, int64_t frames)
{
    const double increment = line->lfoIncrement;
    while (frames > 0)
    {
        const double phase = line->lfoPhase;
        chorusdetail::advanceLfo (line);
        --frames;
        const double next = line->lfoPhase;
        if (! (increment >= 0.0))
            continue;  // runs backwards: step by step
        if (next == phase)
            break;  // the increment rounds away here: the phase stays for good
        if (! (next > phase && phase > 0.0) || (double) (float) phase != phase)
            continue;  // wrapped, started at 0, or started from a phase set in double
        int exponent = 0, phaseExponent = 0;
        std::frexp (next, &exponent);
        std::frexp (phase, &phaseExponent);
        if (phaseExponent != exponent)
            continue;  // this step crossed into the binade: the next one shows its own step
        const double binadeTop = std::ldexp (1.0, exponent);
        const double limit = binadeTop < (double) chorusdetail::twoPi ? binadeTop : (double) chorusdetail::twoPi;
        const double step = next - phase;
        // Steps that end below the limit stay in the binade and do not wrap.
        int64_t run = (int64_t) ((limit - next) / step);
        while (run > 0 && next + (double) run * step >= limit)
            --run;
        run = run < frames ? run : frames;
        line->lfoPhase = next + (double) run * step;
        frames -= run;
    }
}
} // namespace

void skipModDelaySilence (ChorusDelayLine* line, int64_t frames)
{
    if (frames <= 0)
        return;
    const int32_t size = line->size;
    const int32_t advance = (int32_t) (frames % size);
    line->readIndex = (int32_t) (((int64_t) line->readIndex + advance) % size);
    line->writeIndex = (int32_t) (((int64_t) line->writeIndex + advance) % size);
    advanceLfoBy (line, frames);
}

void destroyModDelay (ChorusDelayLine* line)
{
    if (line == nullptr)
        return;
    std::free (line->buffer);
    std::free (line);
}
