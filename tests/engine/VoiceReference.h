#pragma once

// The instrument voice written formula by formula in its direct form (a sine, a tangent and a
// power per frame, the grain's right position wrapped by repeated subtraction), to hold the
// engine's faster forms against. Its table reader, envelope, filter and cutoff bounds are its own.
// From the engine it takes the sound data (both banks' tables, the grain sample), the noise
// generator's draws, the channel's sample rate and pitch bend, and every parameter as the
// channel's engine value (getParameterValue, at the note's start and every frame), so the bank's
// ramps and mapping are not checked here: the bank's own tests hold them against the direct step.

#include "InstrumentChannel.h"
#include "NoiseGenerator.h"
#include "ParameterTable.h"

#include <algorithm>
#include <cmath>

namespace enginetest
{
// One single-cycle table read: step, wrap by repeated subtraction, linear interpolation that
// wraps from the last sample to the first.
struct ReferenceOscillator
{
    explicit ReferenceOscillator (double rate) : increment (256.0 * (1.0 / rate)) {}

    float next (const float* table, double frequency)
    {
        phase += frequency * increment;
        while (phase >= 256.0)
            phase -= 256.0;
        const int i = (int) phase;
        const float frac = (float) (phase - i);
        return (1.0f - frac) * table[i] + frac * table[(i + 1) % 256];
    }

    double increment;
    double phase = 0.0;
};

// Attack, decay, sustain, release; a stage lasts the square root of its setting in seconds.
struct ReferenceEnvelope
{
    enum Stage { idle, attack, decay, sustain, release };

    void trigger (float attackSetting, float decaySetting, float sustainSetting, float releaseSetting, float rate)
    {
        attackCount = (int) (rate * std::sqrt (std::max (attackSetting, 0.0001f)));
        attackIncrement = 1.0 / attackCount;
        decayCount = (int) (rate * std::sqrt (std::max (decaySetting, 0.0001f)));
        sustainLevel = std::sqrt (sustainSetting);
        decayIncrement = decayCount > 0 ? -(1.0f - sustainLevel) * (1.0 / decayCount) : -sustainLevel;
        releaseCount = (int) (rate * std::sqrt (std::max (releaseSetting, 0.0001f)));
        level = 0.0f;
        counter = 0;
        stage = attack;
    }

    float step()
    {
        for (;;)
        {
            ++counter;
            switch (stage)
            {
                case attack:
                    if (counter != attackCount)
                        return add (attackIncrement);
                    stage = decay;
                    counter = 0;
                    continue;
                case decay:
                    if (counter < decayCount)
                        return add (decayIncrement);
                    stage = sustain;
                    counter = 0;
                    continue;
                case sustain:
                    if (sustainLevel > 0.0f)
                        return level;
                    stage = idle;
                    counter = 0;
                    return 0.0f;
                case release:
                    if (counter >= releaseCount)
                    {
                        stage = idle;
                        counter = 0;
                        level = 0.0f;
                        return 0.0f;
                    }
                    return add (releaseIncrement);
                case idle:
                    return level;
            }
        }
    }

    void startRelease()
    {
        if (stage == idle || stage == release)
            return;
        stage = release;
        counter = 0;
        releaseIncrement = releaseCount > 0 ? -(level * (1.0f / (float) releaseCount)) : -level;
    }

    float add (double increment)
    {
        level = (float) (level + increment);
        return level;
    }

    int attackCount = 0, decayCount = 0, releaseCount = 0, counter = 0;
    double attackIncrement = 0.0, decayIncrement = 0.0, releaseIncrement = 0.0;
    float sustainLevel = 0.0f, level = 0.0f;
    Stage stage = idle;
};

class ReferenceVoice
{
public:
    // sharedNoise: the generator that several reference voices draw from in render order
    // (null: a generator of the voice's own, as the channel's for a single voice).
    explicit ReferenceVoice (InstrumentChannel& owner, NoiseGenerator* sharedNoise = nullptr)
        : channel (owner), oscillator1 (owner.getSampleRate()), oscillator2 (owner.getSampleRate()),
          noiseSource (sharedNoise != nullptr ? sharedNoise : &noise)
    {
        rate = owner.getSampleRate();
    }

    float p (int index) { return channel.getParameterValue (index).asFloat; }

    void start (float frequencyHz, float velocityValue)
    {
        frequency = frequencyHz;
        velocity = velocityValue;
        lfoTime = 0.0;
        float attack = 4.0f * (p (paramAttack) * p (paramAttack) * p (paramAttack));
        const float release = 6.0f * (p (paramRelease) * p (paramRelease));
        if (p (paramAttackVelMod) > 0.5f)
        {
            const float k = 1.0f - velocity;
            attack = attack * (k * k * k);
        }
        // The channel's default decay and sustain.
        envelope.trigger (attack + 0.0001f, 0.1f, 1.0f, release + 0.001f, (float) channel.getSampleRate());
        x1 = x2 = y1 = y2 = 0.0;
        smoothed = -1.0;
        lfoIncrement = (float) (2.0 * M_PI / rate);
        cutoffFactor = p (paramHighCutVelMod) > 0.5f ? velocity * velocity * 0.8f + 0.2f : 1.0f;
        gainFactor = p (paramVolumeVelMod) > 0.5f ? velocity * velocity * 0.7f + 0.3f : 0.7f;
    }

    void release() { envelope.startRelease(); }

    static int table (float wave)
    {
        // Rounds to the nearest table, then clamps: 2.4 picks table 2, 2.5 picks table 3.
        const int k = (int) (wave + 0.5f);
        return k < 0 ? 0 : (k > 5 ? 5 : k);
    }

    bool render (float* frame)
    {
        const float ratio = std::pow (2.0f, (float) (channel.getPitchBend() * 2.0 / 12.0));
        const double f = (double) (ratio * frequency);
        const float wobble = p (paramWobble);
        const float noiseAmount = p (paramNoise) * p (paramNoise);
        const float grainAmount = p (paramGrain);
        const float morph = p (paramWaveMorph);
        const float cut = p (paramHighcutFrequency);

        float env = envelope.step();
        if (envelope.stage == ReferenceEnvelope::attack || envelope.stage == ReferenceEnvelope::release)
            env = env * env;
        lfoTime += lfoIncrement;
        const float t = 0.006f * wobble * (float) std::sin (0.5 * lfoTime);
        const float v = 0.09f * wobble * (float) std::sin (0.2 * lfoTime);

        const float s1 = oscillator1.next (channel.getBank1().table (table (p (paramWaveB))), (1.0 + t) * f);
        const float s2 = oscillator2.next (channel.getBank2().table (table (p (paramWaveA))), (1.0 - t) * f);
        const float a = s1 * (1.0f - v);
        const float b = s2 * (1.0f + v);
        float mix = a + (b - a) * morph;
        const float n = (float) (noiseSource->nextInteger() % 64000u) / 32000.0f - 1.0f;
        mix = mix + (n - mix) * noiseAmount;

        const double length = 786432.0;
        position += 44100.0 / rate;
        while (position >= length)
            position -= length;
        while (position < 0.0)
            position += length;
        double right = position + 90.0 * rate;
        while (right >= length)
            right -= length;
        const float gL = std::fabs (channel.getGrainSample()[(int) position]);
        const float gR = std::fabs (channel.getGrainSample()[(int) right]);

        const float x = mix * env;
        li = (li + 1) % 180;
        lsum = (lsum + gL) - lw[li];
        lw[li] = gL;
        ri = (ri + 1) % 180;
        rsum = (rsum + gR) - rw[ri];
        rw[ri] = gR;
        const float gainL = 1.0f - (lsum / 180.0f) * grainAmount;
        const float gainR = 1.0f - (rsum / 180.0f) * grainAmount;

        float damping = (3.0f - p (paramHighcutResonance)) * cutoffFactor;
        if (damping < 0.04f)
            damping = 0.04f;
        const double wobbleTerm = std::sin (0.74 * lfoTime) * f * 2.4 * wobble * cut;
        const double keyTerm = ((double) cut * cut * (20000.0 - f) + f) * cutoffFactor;
        double target = wobbleTerm + keyTerm;
        // Below half the rate at low host rates; 15000 Hz from above 30000 Hz.
        const double ceiling = rate <= 30000.0 ? 0.45 * rate : 15000.0;
        target = target < 60.0 ? 60.0 : (target > ceiling ? ceiling : target);
        if (smoothed < 0.0)
            smoothed = target;
        else if (smoothed != target)
            smoothed += (target - smoothed) / 100.0;

        const double c = 1.0 / std::tan (M_PI * smoothed / rate);
        const double a0 = 1.0 / (1.0 + damping * c + c * c);
        const double a1 = 2.0 * a0, a2 = a0;
        const double b1 = 2.0 * (1.0 - c * c) * a0;
        const double b2 = (1.0 - damping * c + c * c) * a0;
        const double y = a0 * x + a1 * x1 + a2 * x2 - b1 * y1 - b2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = (float) y;

        const float out = (float) y * gainFactor;
        frame[0] = gainL * out;
        frame[1] = gainR * out;
        return envelope.stage == ReferenceEnvelope::idle;
    }

    double smoothed = -1.0;

private:
    InstrumentChannel& channel;
    ReferenceOscillator oscillator1, oscillator2;
    ReferenceEnvelope envelope;
    NoiseGenerator noise;
    // May point at this object's own noise member, so a copied voice would draw from the
    // original's generator.
    NoiseGenerator* noiseSource;
    double rate;
    float frequency = 400.0f, velocity = 0.0f;
    double lfoTime = 0.0;
    float lfoIncrement = 0.0f, cutoffFactor = 1.0f, gainFactor = 0.7f;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double position = 0.0;
    float lw[180] = {}, rw[180] = {};
    int li = 0, ri = 0;
    float lsum = 0.0f, rsum = 0.0f;
};
} // namespace enginetest
