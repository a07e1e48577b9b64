#include "InstrumentVoice.h"

#include "ParameterTable.h"

#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double pitchWobbleRate = 0.5;     // Hz on a 1 Hz LFO clock
constexpr double amplitudeWobbleRate = 0.2;
constexpr double cutoffWobbleRate = 0.74;
// The rotors are put back on the exact sines this often, so rounding cannot build up over a long note.
constexpr int32_t resyncInterval = 4096;

// A wobble rotor one frame on: (sin, cos) of its angle turned by its per-frame step.
void rotate (double& s, double& c, double stepSin, double stepCos)
{
    const double turned = s * stepCos + c * stepSin;
    c = c * stepCos - s * stepSin;
    s = turned;
}

// The LFO clock and the three rotors of one lane, on the exact sines of the clock's time.
void resyncRotors (VoiceLanes& l, int i)
{
    const double time = l.lfoTime[i];
    l.pitchSin[i] = std::sin (pitchWobbleRate * time);
    l.pitchCos[i] = std::cos (pitchWobbleRate * time);
    l.amplitudeSin[i] = std::sin (amplitudeWobbleRate * time);
    l.amplitudeCos[i] = std::cos (amplitudeWobbleRate * time);
    l.cutoffSin[i] = std::sin (cutoffWobbleRate * time);
    l.cutoffCos[i] = std::cos (cutoffWobbleRate * time);
}
} // namespace

InstrumentVoice::InstrumentVoice (SynthBase::Channel* owner, const float* firstBank, const float* secondBank,
                                  const EnvelopeSettings& envelopeDefaults, const float* grainSample,
                                  NoiseGenerator* noiseSource, VoiceLanes* voiceLanes, int voiceLane)
    : SynthBase::Voice (owner),
      lanes (voiceLanes),
      lane (voiceLane),
      envelopeSettings (envelopeDefaults)
{
    VoiceLanes& l = *lanes;
    l.bank1 = firstBank;
    l.bank2 = secondBank;
    l.grainData = grainSample;
    l.grainStride = grain.stride;
    l.noise = noiseSource;
    grain.data = grainSample;
    filterSettings.smoothingDivisor = 100.0f;

    const double rate = owner->getSampleRate();
    initEnvelope (&envelope, &envelopeSettings, (float) rate);
    VoiceLane fresh;
    fresh.frequency = frequency;
    l.set (lane, fresh);
    setSampleRate (rate);
}

void InstrumentVoice::setValue (int which, float value)
{
    if (which == 0)
    {
        if (std::isfinite (value) && value >= 0.0f)
        {
            frequency = value;
            lanes->frequency[lane] = value;
        }
    }
    else if (which == 1)
    {
        velocity = value >= 0.0f ? (value <= 1.0f ? value : 1.0f) : 0.0f;
    }
}

float InstrumentVoice::getValue (int which)
{
    return which == 0 ? frequency : (which == 1 ? velocity : 0.0f);
}

void InstrumentVoice::setSampleRate (double rate)
{
    if (! (std::isfinite (rate) && rate > 0.0))
        return;
    SynthBase::Voice::setSampleRate (rate);
    grain.setSampleRate (rate);
    filterSettings.setSampleRate (rate);

    VoiceLane v = lanes->get (lane);
    v.grainIncrement = grain.increment;
    v.grainRightLead = grain.rightLead;
    v.grainRightLeadWraps = grain.rightLeadWraps;
    v.phasePerHertz1 = v.phasePerHertz2 = WavetableOscillator::tableSize * (1.0 / rate);
    v.piOverRate = filterSettings.getPiOverRate();
    v.cutoffCeiling = filterSettings.cutoffCeiling();
    if (v.smoothedCutoff > v.cutoffCeiling)
        v.smoothedCutoff = v.cutoffCeiling;
    lanes->set (lane, v);
}

bool InstrumentVoice::isSustainedByPedal()
{
    return channel->getSustainPedal() >= 0.5f;
}

int InstrumentVoice::tableIndex (float wave)
{
    const float rounded = wave + 0.5f;
    if (! (rounded >= 1.0f))  // NaN too
        return 0;
    return rounded >= (float) (tablesPerBank - 1) ? tablesPerBank - 1 : (int) rounded;
}

void InstrumentVoice::startVoice()
{
    held = true;

    const float attackParameter = channel->engineValue (paramAttack);
    const float releaseParameter = channel->engineValue (paramRelease);
    // 4 A^3 and 6 R^2, the power formed first: 6 R R rounds another way for some R.
    float attack = 4.0f * (attackParameter * attackParameter * attackParameter);
    const float release = 6.0f * (releaseParameter * releaseParameter);
    if (channel->engineValue (paramAttackVelMod) > 0.5f)
    {
        const float k = 1.0f - velocity;
        attack = attack * (k * k * k);
    }

    envelopeSettings.attack = attack + 0.0001f;
    envelopeSettings.release = release + 0.001f;
    initEnvelope (&envelope, &envelopeSettings, (float) channel->getSampleRate());
    triggerEnvelope (&envelope);

    // The oscillators' phases, the grain position and the windows carry on from the last note.
    VoiceLane v = lanes->get (lane);
    v.glidePerFrame = filterSettings.getGlidePerFrame();
    v.x1 = v.x2 = v.y1 = v.y2 = 0.0;
    v.smoothedCutoff = -1.0;

    lfoIncrement = (float) (twoPi / sampleRate);
    const double increment = lfoIncrement;
    v.lfoTime = 0.0;
    v.lfoStep = increment;
    v.pitchStepSin = std::sin (pitchWobbleRate * increment);
    v.pitchStepCos = std::cos (pitchWobbleRate * increment);
    v.amplitudeStepSin = std::sin (amplitudeWobbleRate * increment);
    v.amplitudeStepCos = std::cos (amplitudeWobbleRate * increment);
    v.cutoffStepSin = std::sin (cutoffWobbleRate * increment);
    v.cutoffStepCos = std::cos (cutoffWobbleRate * increment);
    v.pitchSin = v.amplitudeSin = v.cutoffSin = 0.0;
    v.pitchCos = v.amplitudeCos = v.cutoffCos = 1.0;
    v.framesSinceResync = 0;

    v.cutoffVelocityFactor = channel->engineValue (paramHighCutVelMod) > 0.5f ? velocity * velocity * 0.8f + 0.2f : 1.0f;
    v.gainVelocityFactor = channel->engineValue (paramVolumeVelMod) > 0.5f ? velocity * velocity * 0.7f + 0.3f : 0.7f;
    lanes->set (lane, v);
}

void InstrumentVoice::releaseVoice()
{
    held = false;
    releaseEnvelope (&envelope);
}

InstrumentVoice::FrameControls InstrumentVoice::readControls (const SynthBase::Channel& ch, float bendRatio)
{
    FrameControls c;
    c.bendRatio = bendRatio;
    c.wobble = ch.engineValue (paramWobble);
    const float noiseParameter = ch.engineValue (paramNoise);
    c.noiseAmount = noiseParameter * noiseParameter;
    c.grainAmount = ch.engineValue (paramGrain);
    c.morph = ch.engineValue (paramWaveMorph);
    c.cut = ch.engineValue (paramHighcutFrequency);
    c.dampingBase = 3.0f - ch.engineValue (paramHighcutResonance);
    const double cutDouble = c.cut;
    c.cutSquared = cutDouble * cutDouble;
    c.table1Offset = WavetableOscillator::tableSize * tableIndex (ch.engineValue (paramWaveB));
    c.table2Offset = WavetableOscillator::tableSize * tableIndex (ch.engineValue (paramWaveA));
    return c;
}

bool InstrumentVoice::renderVoiceFrame (int, float* frame)
{
    return renderFrame (readControls (*channel, bendRatio.of (channel->getPitchBend())), frame);
}

void InstrumentVoice::exchangeLanes (InstrumentVoice& a, InstrumentVoice& b)
{
    if (&a == &b || a.lanes != b.lanes)
        return;
    a.lanes->exchange (a.lane, b.lane);
    const int kept = a.lane;
    a.lane = b.lane;
    b.lane = kept;
}

bool InstrumentVoice::renderFrame (const FrameControls& k, float* frame)
{
    InstrumentVoice* const self = this;
    float out[1][2];
    bool finished = false;
    renderTogether (*lanes, &self, 1, k, out, &finished);
    frame[0] = out[0][0];
    frame[1] = out[0][1];
    return finished;
}

float InstrumentVoice::envelopeLevel (Envelope& e)
{
    const float level = stepEnvelope (&e);
    return e.stage == envelopeAttack || e.stage == envelopeRelease ? level * level : level;
}

float InstrumentVoice::slideWindow (float* window, int32_t index, float sum, float magnitude)
{
    sum = (sum + magnitude) - window[index];
    window[index] = magnitude;
    return sum;
}

// On x86-64 Linux with GCC the frame is also built for AVX2 (wider vectors, four doubles per
// instruction) and the loader picks that build on processors that have it. AVX2 alone brings no
// fused multiply-add, so both builds round every operation alike and give the same samples.
// Defining SIVO_NO_WIDE_VECTOR_CLONES builds the plain form only (to test it on any machine).
#if defined(__GNUC__) && ! defined(__clang__) && defined(__x86_64__) && defined(__linux__) \
    && ! defined(SIVO_NO_WIDE_VECTOR_CLONES)
#define SIVO_WIDE_VECTOR_CLONES __attribute__ ((target_clones ("avx2", "default")))
#else
#define SIVO_WIDE_VECTOR_CLONES
#endif

// The voice's frame, step by step in the order of its formulas. Each step is one loop over the
// voices' lanes, which the compiler turns into vector instructions; the envelope, the noise draw
// and the grain windows are the voice's own and run voice by voice. Where a select picks a value
// formed only for it, that value goes to a scratch array, so that the compiler forms it for every
// lane and can vectorise the select.
SIVO_WIDE_VECTOR_CLONES
void InstrumentVoice::renderTogether (VoiceLanes& l, InstrumentVoice* const* voices, int count,
                                      const FrameControls& k, float (*frames)[2], bool* finished)
{
    constexpr int lanesMax = VoiceLanes::laneCount;
    if (count > maxVoices)
        count = maxVoices;
    if (count <= 0)
        return;
    const int first = voices[0]->lane;
    const int end = first + count <= lanesMax ? first + count : lanesMax;

    alignas (64) double f[lanesMax], rightPosition[lanesMax], target[lanesMax];
    alignas (64) float t[lanesMax], v[lanesMax], env[lanesMax];
    alignas (64) float s1[lanesMax], s2[lanesMax], gainL[lanesMax], gainR[lanesMax];
    alignas (64) float outL[lanesMax], outR[lanesMax];
    alignas (64) float grainLeft[lanesMax], grainRight[lanesMax];
    alignas (64) uint32_t noiseDraw[lanesMax];
    double (&scratch)[4][lanesMax] = l.scratch;

    // Pitch: the bend ratio (read once for the frame) times the note's frequency.
    for (int i = first; i < end; ++i)
        f[i] = (double) (k.bendRatio * l.frequency[i]);

    // LFO clock; pitch and amplitude wobble, from the rotors that follow the clock's sines.
    for (int i = first; i < end; ++i)
    {
        l.lfoTime[i] += l.lfoStep[i];
        rotate (l.pitchSin[i], l.pitchCos[i], l.pitchStepSin[i], l.pitchStepCos[i]);
        rotate (l.amplitudeSin[i], l.amplitudeCos[i], l.amplitudeStepSin[i], l.amplitudeStepCos[i]);
        rotate (l.cutoffSin[i], l.cutoffCos[i], l.cutoffStepSin[i], l.cutoffStepCos[i]);
    }
    int resyncDue = 0;
    for (int i = first; i < end; ++i)
    {
        const int32_t counted = l.framesSinceResync[i] + 1;
        l.framesSinceResync[i] = counted;
        resyncDue |= counted >= resyncInterval ? 1 : 0;
    }
    if (resyncDue != 0)
        for (int i = first; i < end; ++i)
            if (l.framesSinceResync[i] >= resyncInterval)
            {
                l.framesSinceResync[i] = 0;
                resyncRotors (l, i);
            }
    for (int i = first; i < end; ++i)
    {
        t[i] = 0.006f * k.wobble * (float) l.pitchSin[i];
        v[i] = 0.09f * k.wobble * (float) l.amplitudeSin[i];
    }

    // Oscillator phases, detuned in opposite directions by the pitch wobble; grain reader
    // positions, left and right. Each is wrapped once; anything further out is put right below.
    int farOff = 0;
    for (int i = first; i < end; ++i)
    {
        l.phase1[i] = WavetableOscillator::wrapOnce (l.phase1[i] + ((1.0 + t[i]) * f[i]) * l.phasePerHertz1[i], scratch[0][i]);
        l.phase2[i] = WavetableOscillator::wrapOnce (l.phase2[i] + ((1.0 - t[i]) * f[i]) * l.phasePerHertz2[i], scratch[1][i]);
        farOff |= WavetableOscillator::inTable (l.phase1[i]) & WavetableOscillator::inTable (l.phase2[i]) ? 0 : 1;
    }
    for (int i = first; i < end; ++i)
    {
        l.grainPosition[i] = GrainPlayer::wrapOnce (l.grainPosition[i] + l.grainIncrement[i], scratch[2][i]);
        rightPosition[i] = GrainPlayer::wrapOnce (
            GrainPlayer::rightPositionOf (l.grainPosition[i], l.grainRightLead[i], l.grainRightLeadWraps[i]), scratch[3][i]);
        farOff |= GrainPlayer::inTexture (l.grainPosition[i]) & GrainPlayer::inTexture (rightPosition[i]) ? 0 : 1;
    }
    if (farOff != 0)
    {
        const GrainPlayer& reader = voices[0]->grain;
        for (int i = first; i < end; ++i)
        {
            if (! WavetableOscillator::inTable (l.phase1[i]))
                l.phase1[i] = WavetableOscillator::wrapFar (l.phase1[i]);
            if (! WavetableOscillator::inTable (l.phase2[i]))
                l.phase2[i] = WavetableOscillator::wrapFar (l.phase2[i]);
            if (! GrainPlayer::inTexture (l.grainPosition[i]))
                l.grainPosition[i] = l.grainPosition[i] >= GrainPlayer::textureLength ? reader.wrapFar (l.grainPosition[i])
                                                                                      : reader.wrap (l.grainPosition[i]);
            // From the position as finally wrapped.
            rightPosition[i] = reader.wrapQuick (
                GrainPlayer::rightPositionOf (l.grainPosition[i], l.grainRightLead[i], l.grainRightLeadWraps[i]));
        }
    }

    // Oscillator reads (bank 1 at "Wave B", bank 2 at "Wave A"); grain magnitudes.
    const float* const table1 = l.bank1 + k.table1Offset;
    const float* const table2 = l.bank2 + k.table2Offset;
    const float* const grainData = l.grainData;
    const int64_t grainStride = l.grainStride;
    alignas (64) int32_t index1[lanesMax], index2[lanesMax], grainLeftIndex[lanesMax], grainRightIndex[lanesMax];
    alignas (64) float frac1[lanesMax], frac2[lanesMax];
    for (int i = first; i < end; ++i)
    {
        index1[i] = (int32_t) l.phase1[i];
        index2[i] = (int32_t) l.phase2[i];
        frac1[i] = (float) (l.phase1[i] - index1[i]);
        frac2[i] = (float) (l.phase2[i] - index2[i]);
        grainLeftIndex[i] = (int32_t) l.grainPosition[i];
        grainRightIndex[i] = (int32_t) rightPosition[i];
    }
    for (int i = first; i < end; ++i)
    {
        s1[i] = WavetableOscillator::read (table1, index1[i], frac1[i]);
        s2[i] = WavetableOscillator::read (table2, index2[i], frac2[i]);
        grainLeft[i] = GrainPlayer::magnitudeAt (grainData, grainStride, grainLeftIndex[i]);
        grainRight[i] = GrainPlayer::magnitudeAt (grainData, grainStride, grainRightIndex[i]);
    }

    // Voice by voice in render order: envelope, noise draw, grain windows.
    NoiseGenerator generator = *l.noise;
    for (int n = 0; n < end - first; ++n)
    {
        InstrumentVoice& voice = *voices[n];
        const int i = first + n;
        env[i] = envelopeLevel (voice.envelope);
        finished[n] = voice.envelope.stage == envelopeIdle;
        noiseDraw[i] = generator.nextInteger();
        // The two windows start together and always advance together, so their indices are equal.
        const int32_t index = nextWindowIndex (voice.leftWindowIndex);
        voice.leftWindowIndex = voice.rightWindowIndex = index;
        l.leftWindowSum[i] = slideWindow (voice.leftWindow, index, l.leftWindowSum[i], grainLeft[i]);
        l.rightWindowSum[i] = slideWindow (voice.rightWindow, index, l.rightWindowSum[i], grainRight[i]);
    }
    *l.noise = generator;

    // Morph; noise; the envelope; grain gains.
    constexpr float perWindow = 1.0f / (float) windowLength;
    alignas (64) float in[lanesMax];
    for (int i = first; i < end; ++i)
    {
        const float a = s1[i] * (1.0f - v[i]);
        const float b = s2[i] * (1.0f + v[i]);
        float mix = a + (b - a) * k.morph;
        mix = mix + (NoiseGenerator::noiseOf (noiseDraw[i]) - mix) * k.noiseAmount;
        in[i] = mix * env[i];
        gainL[i] = 1.0f - (l.leftWindowSum[i] * perWindow) * k.grainAmount;
        gainR[i] = 1.0f - (l.rightWindowSum[i] * perWindow) * k.grainAmount;
    }

    // Damping; cutoff target, clamped; its glide.
    alignas (64) float damping[lanesMax];
    alignas (64) double glided[lanesMax];
    for (int i = first; i < end; ++i)
        damping[i] = ResonantLowPass::floorDamping (k.dampingBase * l.cutoffVelocityFactor[i]);
    for (int i = first; i < end; ++i)
        l.damping[i] = damping[i];
    for (int i = first; i < end; ++i)
    {
        const double fi = f[i];
        const double wobbleTerm = l.cutoffSin[i] * fi * 2.4 * (double) k.wobble * (double) k.cut;
        const double keyTerm = (k.cutSquared * (20000.0 - fi) + fi) * (double) l.cutoffVelocityFactor[i];
        target[i] = ResonantLowPass::clampCutoff (wobbleTerm + keyTerm, l.cutoffCeiling[i]);
        glided[i] = ResonantLowPass::glided (l.smoothedCutoff[i], target[i], l.glidePerFrame[i]);
    }
    for (int i = first; i < end; ++i)
        l.smoothedCutoff[i] = ResonantLowPass::glide (l.smoothedCutoff[i], target[i], glided[i]);

    // Coefficients; the filter; output gains.
    for (int i = first; i < end; ++i)
        ResonantLowPass::coefficientsFor (l.piOverRate[i], l.smoothedCutoff[i], l.damping[i], l.a0[i], l.b1[i], l.b2[i]);
    for (int i = first; i < end; ++i)
    {
        const float y = ResonantLowPass::tick (l.a0[i], l.b1[i], l.b2[i], in[i], l.x1[i], l.x2[i], l.y1[i], l.y2[i]);
        const float out = y * l.gainVelocityFactor[i];
        outL[i] = gainL[i] * out;
        outR[i] = gainR[i] * out;
    }
    for (int n = 0; n < end - first; ++n)
    {
        frames[n][0] = outL[first + n];
        frames[n][1] = outR[first + n];
    }
}
