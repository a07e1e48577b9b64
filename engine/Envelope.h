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
float stepEnvelope (Envelope* envelope);
void releaseEnvelope (Envelope* envelope);
