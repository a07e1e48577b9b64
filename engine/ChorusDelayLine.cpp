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
    line->zeroRun = 0;
    line->nonFiniteWritten = 0;
    std::free (line->buffer);
    line->buffer = (float*) std::calloc ((size_t) line->size, sizeof (float));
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
    line->zeroRun = 0;  // the samples behind the new write index are old ones
    line->writeIndex = 0;
    line->halfWidth = halfWidthSamples (line->width, line->sampleRate);
    line->readIndex = line->size - line->halfWidth;
}

void destroyModDelay (ChorusDelayLine* line)
{
    if (line == nullptr)
        return;
    std::free (line->buffer);
    std::free (line);
}
