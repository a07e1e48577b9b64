#pragma once

#include "Envelope.h"
#include "GrainPlayer.h"
#include "NoiseGenerator.h"
#include "ResonantLowPass.h"
#include "SynthBase.h"
#include "VoiceLanes.h"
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
    // noise: the channel's generator; lanes: the channel's per-sample voice state, in which this
    // voice owns lane `lane` (0..VoiceLanes::laneCount - 1). None of them is owned; every voice
    // of one lanes record shares its banks, grain sample and noise generator.
    InstrumentVoice (SynthBase::Channel* owner, const float* bank1, const float* bank2,
                     const EnvelopeSettings& envelopeDefaults, const float* grainSample, NoiseGenerator* noise,
                     VoiceLanes* lanes, int lane);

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

    // One frame of count voices (at most maxVoices) that share lanes and hold consecutive lanes
    // in the given order, voices[n] lane voices[0]'s + n (as the channel keeps its sounding
    // voices): frames[n] gets voice n's two samples, finished[n] whether it has finished. Each
    // step runs over the voices' lanes at once; the noise is drawn voice by voice in that order.
    static constexpr int maxVoices = VoiceLanes::laneCount;
    static void renderTogether (VoiceLanes& lanes, InstrumentVoice* const* voices, int count,
                                const FrameControls& controls, float (*frames)[2], bool* finished);

    // Table number of a "Wave A" / "Wave B" value: rounded, kept to 0..5.
    static int tableIndex (float wave);

    const Envelope& getEnvelope() const { return envelope; }
    double getSmoothedCutoff() const { return lanes->smoothedCutoff[lane]; }
    int getLane() const { return lane; }
    // Exchanges the lanes of two voices of one lanes record, each taking its state along.
    static void exchangeLanes (InstrumentVoice& a, InstrumentVoice& b);

private:
    // The envelope's step as the voice hears it: attack and release as squared ramps.
    static float envelopeLevel (Envelope& envelope);
    // One step of a grain window: the newest magnitude in, the oldest out of its running sum.
    static float slideWindow (float* window, int32_t index, float sum, float magnitude);
    static int32_t nextWindowIndex (int32_t index) { return index + 1 == windowLength ? 0 : index + 1; }

    float frequency = 400.0f;
    float velocity = 0.0f;
    bool held = false;
    VoiceLanes* lanes;
    int lane;
    ResonantLowPass filterSettings;  // sample rate, cutoff bound and glide of the voice's filter
    GrainPlayer grain;               // the reader's settings
    EnvelopeSettings envelopeSettings;
    Envelope envelope {};
    float leftWindow[windowLength] = {};
    int32_t leftWindowIndex = 0;  // the windows' sums live in the lane
    float rightWindow[windowLength] = {};
    int32_t rightWindowIndex = 0;
    float lfoIncrement = 0.0f;

    BendRatio bendRatio;
};
