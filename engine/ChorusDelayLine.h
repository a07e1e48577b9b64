#pragma once

#include <cstdint>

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
};

constexpr int32_t chorusDelayLineSize = 200000;

ChorusDelayLine* createModDelay();
void initModDelay (ChorusDelayLine* line, float width, float sampleRate, float lfoRate);
void setModDelayWidth (ChorusDelayLine* line, float width);
void setModDelayRate (ChorusDelayLine* line, float rate);
void setModDelayPhase (ChorusDelayLine* line, double phase);
void resetModDelay (ChorusDelayLine* line, float sampleRate);
float processModDelay (ChorusDelayLine* line, float input);
void destroyModDelay (ChorusDelayLine* line);
