#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Sine-modulated delay line: the output is the input delayed by half width × (1 − sin(phase)) samples.

struct ChorusDelayLine
{
    float* buffer;
    int32_t size;
    float width;        // seconds
    int32_t halfWidth;  // samples
    int32_t writeIndex;
    int32_t readIndex;
    float sampleRate;
    double lfoRate;     // Hz
    double lfoPhase;    // radians
    double lfoIncrement;  // radians per sample, 2 pi x LFO rate / sample rate, kept with both
    // Inputs in a row that were exactly +0, up to size: once they cover the whole read span the
    // output is +0 whatever the LFO, so the sine is not needed.
    int32_t zeroRun;
    int32_t nonFiniteWritten;  // a NaN or infinity is somewhere in the buffer
};

constexpr int32_t chorusDelayLineSize = 200000;

ChorusDelayLine* createModDelay();
void initModDelay (ChorusDelayLine* line, float width, float sampleRate, float lfoRate);
void setModDelayWidth (ChorusDelayLine* line, float width);
inline void setModDelayRate (ChorusDelayLine* line, float rate);
void setModDelayPhase (ChorusDelayLine* line, double phase);
void resetModDelay (ChorusDelayLine* line, float sampleRate);
inline float processModDelay (ChorusDelayLine* line, float input);
void destroyModDelay (ChorusDelayLine* line);

// Whether every sample in the ring is +0: the line's output is then +0 whatever its width and LFO.
inline bool modDelayHoldsOnlyZeros (const ChorusDelayLine* line)
{
    return line->zeroRun >= line->size && line->nonFiniteWritten == 0;
}
// For a line that holds only zeros: leaves indices and LFO phase exactly where `frames` calls of
// processModDelay (line, +0) would, without writing the zeros that are already there.
void skipModDelaySilence (ChorusDelayLine* line, int64_t frames);

// The per-sample operations are inline: the channel calls them for both lines every frame.
namespace chorusdetail
{
constexpr float twoPi = 6.2831855f;

void storeLfoRate (ChorusDelayLine* line, double rate);

// fmod (phase, 2 pi) in single precision. Below twice the divisor one subtraction is the exact
// remainder (the operands are within a factor of two of each other).
inline float wrapLfoPhase (float phase)
{
    if (phase >= 0.0f && phase < twoPi)
        return phase;
    if (phase >= twoPi && phase < 2.0f * twoPi)
        return phase - twoPi;
    return std::fmod (phase, twoPi);
}

inline void advanceLfo (ChorusDelayLine* line)
{
    const float wrapped = wrapLfoPhase ((float) (line->lfoPhase + line->lfoIncrement));
    line->lfoPhase = std::isfinite (wrapped) ? wrapped : 0.0f;
}
} // namespace chorusdetail

inline void setModDelayRate (ChorusDelayLine* line, float rate)
{
    const double newRate = std::isfinite (rate) ? rate : 0.0;
    if (newRate != line->lfoRate || std::signbit (newRate) != std::signbit (line->lfoRate))
        chorusdetail::storeLfoRate (line, newRate);
}

inline float processModDelay (ChorusDelayLine* line, float input)
{
    const int32_t size = line->size;
    line->readIndex = line->readIndex + 1 == size ? 0 : line->readIndex + 1;
    line->writeIndex = line->writeIndex + 1 == size ? 0 : line->writeIndex + 1;
    line->buffer[line->writeIndex] = input;

    uint32_t bits;
    std::memcpy (&bits, &input, sizeof bits);
    if (bits != 0u)
    {
        line->zeroRun = 0;
        if (! std::isfinite (input))
            line->nonFiniteWritten = 1;
    }
    else if (line->zeroRun < size)
    {
        // Once the zeros fill the ring, whatever was not finite has been overwritten.
        if (++line->zeroRun == size)
            line->nonFiniteWritten = 0;
    }

    // The read spans write index - 2 half widths .. write index, plus the oldest sample at weight
    // 0: with all of those +0 and the oldest finite, the interpolation gives exactly +0.
    if (line->zeroRun > 2 * line->halfWidth && line->nonFiniteWritten == 0)
    {
        chorusdetail::advanceLfo (line);
        return 0.0f;
    }

    // The sine of the phase before this sample's advance.
    const float p = std::sin ((float) line->lfoPhase) * (float) line->halfWidth + (float) size + (float) line->readIndex;
    chorusdetail::advanceLfo (line);

    // p is at least size minus the half width, so truncation is floor, and below three sizes.
    int32_t i = (int32_t) p;
    const float frac = p - (float) i;
    while (i >= size)
        i -= size;
    const int32_t next = i + 1 == size ? 0 : i + 1;
    return (1.0f - frac) * line->buffer[i] + frac * line->buffer[next];
}
