#pragma once

#include "Envelope.h"
#include "GrainPlayer.h"
#include "NoiseGenerator.h"
#include "ResonantLowPass.h"
#include "SynthBase.h"
#include "WavetableOscillator.h"

#include <cmath>

// One note of the pad: two morphing wavetable oscillators with slow wobble, noise, an
// attack/release envelope, a key-tracked resonant low-pass and the grain texture's stereo gains.
class InstrumentVoice final : public SynthBase::Voice
{
public:
    static constexpr int windowLength = 180;
    static constexpr int tablesPerBank = 6;

    // 2^(bend x 2 / 12), recomputed only when the bend moves.
    struct BendRatio
    {
        double bend = 0.0;
        float ratio = 1.0f;
        float of (double newBend)
        {
            if (newBend != bend)
            {
                bend = newBend;
                ratio = std::pow (2.0f, (float) (newBend * 2.0 / 12.0));
            }
            return ratio;
        }
    };

    // What every voice reads of its channel in one frame; the same for all voices of that frame,
    // so the channel reads it once.
    struct FrameControls
    {
        float bendRatio;
        float wobble, noiseAmount, grainAmount, morph, cut;
        float dampingBase;      // 3 - "Highcut Resonance"
        double cutSquared;      // "Highcut Frequency" squared, in double
        int32_t table1Offset;   // floats into bank 1 ("Wave B") and bank 2 ("Wave A")
        int32_t table2Offset;
    };
    static FrameControls readControls (const SynthBase::Channel& channel, float bendRatio);

    // bank1 and bank2: six 256-sample tables each; grainSample: GrainPlayer::textureLength floats;
    // noise: the channel's generator. None of them is owned.
    InstrumentVoice (SynthBase::Channel* owner, const float* bank1, const float* bank2,
                     const EnvelopeSettings& envelopeDefaults, const float* grainSample, NoiseGenerator* noise);

    void setValue (int which, float value) override;
    float getValue (int which) override;
    void setSampleRate (double rate) override;
    bool isSustainedByPedal() override;
    void startVoice() override;
    void releaseVoice() override;
    bool isHeld() override { return held; }
    bool renderVoiceFrame (int channels, float* frame) override;
    // renderVoiceFrame with the frame's controls already read.
    bool renderFrame (const FrameControls& controls, float* frame);

    // One frame of count voices (at most maxVoices), the steps each run over all of them, in the
    // given order: frames[i] gets voice i's two samples, finished[i] whether it has finished.
    static constexpr int maxVoices = 32;
    static void renderTogether (InstrumentVoice* const* voices, int count, const FrameControls& controls,
                                float (*frames)[2], bool* finished);

    // Table number of a "Wave A" / "Wave B" value: rounded, kept to 0..5.
    static int tableIndex (float wave);

    const Envelope& getEnvelope() const { return envelope; }
    const ResonantLowPass& getFilter() const { return filter; }
    const GrainPlayer& getGrainPlayer() const { return grain; }

private:
    // renderFrame in four steps, so that renderTogether can run each step over all voices before
    // the next and the voices' long dependency chains overlap. Per voice the steps touch disjoint
    // state; only the sources step draws noise, so it must run in render order.
    struct FrameWork
    {
        double f;
        float env, t, v;
        float x, gainL, gainR;
    };
    void beginFrame (const FrameControls& controls, FrameWork& work);  // envelope, LFOs, cutoff glide
    void refreshFilter() { filter.refreshCoefficients(); }
    void renderSources (const FrameControls& controls, FrameWork& work);  // oscillators, noise, grain
    bool endFrame (const FrameWork& work, float* frame);               // filter and output

    // sin and cos of fixed-rate angles, advanced by rotation instead of a sine per frame. Each
    // angle is its cycles per LFO cycle x the voice's LFO time, which grows by lfoIncrement a
    // frame. Lanes 0 and 1 hold the pitch and amplitude wobbles side by side; the cutoff wobble
    // has a rotor of its own.
    struct SineRotor
    {
        double s = 0.0, c = 1.0, stepSin = 0.0, stepCos = 1.0, cyclesPerLfoCycle = 0.0;
        void start (double cycles, double increment);
        void advance()
        {
            const double ns = s * stepCos + c * stepSin;
            c = c * stepCos - s * stepSin;
            s = ns;
        }
        void resync (double time)
        {
            s = std::sin (cyclesPerLfoCycle * time);
            c = std::cos (cyclesPerLfoCycle * time);
        }
    };
    struct RotorPair
    {
#if defined(__GNUC__)
        // Two lanes in one register: each lane does exactly the scalar rotor's operations.
        using Lanes = double __attribute__ ((vector_size (16)));
        Lanes s { 0.0, 0.0 }, c { 1.0, 1.0 }, stepSin { 0.0, 0.0 }, stepCos { 1.0, 1.0 };
        void advance()
        {
            const Lanes ns = s * stepCos + c * stepSin;
            c = c * stepCos - s * stepSin;
            s = ns;
        }
#else
        double s[2] = { 0.0, 0.0 }, c[2] = { 1.0, 1.0 }, stepSin[2] = { 0.0, 0.0 }, stepCos[2] = { 1.0, 1.0 };
        void advance()
        {
            for (int k = 0; k < 2; ++k)
            {
                const double ns = s[k] * stepCos[k] + c[k] * stepSin[k];
                c[k] = c[k] * stepCos[k] - s[k] * stepSin[k];
                s[k] = ns;
            }
        }
#endif
        double cyclesPerLfoCycle[2] = { 0.0, 0.0 };
        void start (double cycles0, double cycles1, double increment);
        void resync (double time);
        double sine (int lane) const { return s[lane]; }
    };

    float frequency = 400.0f;
    float velocity = 0.0f;
    bool held = false;
    const float* bank1;
    const float* bank2;
    WavetableOscillator oscillator1;
    WavetableOscillator oscillator2;
    ResonantLowPass filter;
    double lfoTime = 0.0;
    EnvelopeSettings envelopeSettings;
    Envelope envelope {};
    GrainPlayer grain;
    float leftWindow[windowLength] = {};
    int32_t leftWindowIndex = 0;
    float leftWindowSum = 0.0f;
    float rightWindow[windowLength] = {};
    int32_t rightWindowIndex = 0;
    float rightWindowSum = 0.0f;
    float lfoIncrement = 0.0f;
    double lfoStep = 0.0;  // lfoIncrement widened once
    float cutoffVelocityFactor = 1.0f;
    float gainVelocityFactor = 0.7f;

    NoiseGenerator* noise;
    RotorPair pitchAndAmplitudeWobble;
    SineRotor cutoffWobble;
    int32_t framesSinceResync = 0;
    BendRatio bendRatio;
};
