#pragma once

#include <cstdint>

// Attack/decay/sustain/release generator. A stage lasts the square root of its setting in seconds.

struct EnvelopeSettings
{
    float attack;
    float decay;
    float sustain;
    float release;
};

enum EnvelopeStage : int32_t
{
    envelopeIdle = 0,
    envelopeAttack = 1,
    envelopeDecay = 2,
    envelopeSustain = 3,
    envelopeRelease = 4
};

struct Envelope
{
    float sampleRate;
    int32_t attackCount;
    double attackIncrement;
    int32_t decayCount;
    double decayIncrement;
    float sustainLevel;
    int32_t releaseCount;
    double releaseIncrement;
    int32_t counter;
    EnvelopeStage stage;
    EnvelopeSettings* settings;
    float level;
};

void initEnvelope (Envelope* envelope, EnvelopeSettings* settings, float sampleRate);
void triggerEnvelope (Envelope* envelope);
float stepEnvelopeStage (Envelope* envelope);

// One sample; the held sustain level, by far the most common case, is returned inline.
inline float stepEnvelope (Envelope* envelope)
{
    if (envelope->stage == envelopeSustain && envelope->sustainLevel > 0.0f)
        return envelope->level;
    return stepEnvelopeStage (envelope);
}
void releaseEnvelope (Envelope* envelope);
