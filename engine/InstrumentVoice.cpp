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
// Up to this many lanes a frame runs lane by lane rather than step by step.
constexpr int fewLaneSpan = 2;
} // namespace

namespace
{
// The oscillator's wrap for phases a single subtraction cannot bring back (huge, negative or not
// finite): one fmod, and 0 when no meaningful position is left.
double wrapFarPhase (double phase)
{
    constexpr double size = WavetableOscillator::tableSize;
    phase = std::fmod (phase, size);
    if (phase < 0.0)
        phase += size;
    return phase >= 0.0 && phase < size ? phase : 0.0;
}

float tableValue (const float* table, int32_t i, float frac)
{
    return (1.0f - frac) * table[i] + frac * table[(i + 1) & (WavetableOscillator::tableSize - 1)];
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
    const double rate = owner->getSampleRate();
    VoiceLanes& l = *lanes;
    l.bank1 = firstBank;
    l.bank2 = secondBank;
    l.grainData = grainSample;
    l.grainStride = grain.stride;
    l.noise = noiseSource;
    grain.data = grainSample;
    grain.position = 0.0;
    initEnvelope (&envelope, &envelopeSettings, (float) rate);

    l.frequency[lane] = frequency;
    l.cutoffVelocityFactor[lane] = 1.0f;
    l.gainVelocityFactor[lane] = 0.7f;
    l.lfoTime[lane] = l.lfoStep[lane] = 0.0;
    l.framesSinceResync[lane] = 0;
    l.pitchSin[lane] = l.amplitudeSin[lane] = l.cutoffSin[lane] = 0.0;
    l.pitchCos[lane] = l.amplitudeCos[lane] = l.cutoffCos[lane] = 1.0;
    l.pitchStepSin[lane] = l.amplitudeStepSin[lane] = l.cutoffStepSin[lane] = 0.0;
    l.pitchStepCos[lane] = l.amplitudeStepCos[lane] = l.cutoffStepCos[lane] = 1.0;
    l.phase1[lane] = l.phase2[lane] = 0.0;
    l.grainPosition[lane] = 0.0;
    l.leftWindowSum[lane] = l.rightWindowSum[lane] = 0.0f;
    l.damping[lane] = 1.0;
    l.a0[lane] = l.b1[lane] = l.b2[lane] = 0.0;

    filterSettings.smoothingDivisor = 100.0f;
    filterSettings.restart();
    l.glidePerFrame[lane] = filterSettings.getGlidePerFrame();
    l.smoothedCutoff[lane] = -1.0;
    l.x1[lane] = l.x2[lane] = l.y1[lane] = l.y2[lane] = 0.0;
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
    VoiceLanes& l = *lanes;
    grain.setSampleRate (rate);
    l.grainIncrement[lane] = grain.increment;
    l.grainRightLead[lane] = grain.rightLead;
    l.grainRightLeadWraps[lane] = grain.rightLeadWraps;
    l.phasePerHertz1[lane] = l.phasePerHertz2[lane] = WavetableOscillator::tableSize * (1.0 / rate);
    filterSettings.setSampleRate (rate);
    l.piOverRate[lane] = filterSettings.getPiOverRate();
    l.cutoffCeiling[lane] = filterSettings.cutoffCeiling();
    if (l.smoothedCutoff[lane] > l.cutoffCeiling[lane])
        l.smoothedCutoff[lane] = l.cutoffCeiling[lane];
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
    float attack = 4.0f * attackParameter * attackParameter * attackParameter;
    const float release = 6.0f * releaseParameter * releaseParameter;
    if (channel->engineValue (paramAttackVelMod) > 0.5f)
    {
        const float k = 1.0f - velocity;
        attack = attack * (k * k * k);
    }

    envelopeSettings.attack = attack + 0.0001f;
    envelopeSettings.release = release + 0.001f;
    initEnvelope (&envelope, &envelopeSettings, (float) channel->getSampleRate());
    triggerEnvelope (&envelope);

    VoiceLanes& l = *lanes;
    filterSettings.restart();
    l.glidePerFrame[lane] = filterSettings.getGlidePerFrame();
    l.x1[lane] = l.x2[lane] = l.y1[lane] = l.y2[lane] = 0.0;
    l.smoothedCutoff[lane] = -1.0;

    lfoIncrement = (float) (twoPi / sampleRate);
    const double increment = lfoIncrement;
    l.lfoTime[lane] = 0.0;
    l.lfoStep[lane] = increment;
    l.pitchStepSin[lane] = std::sin (pitchWobbleRate * increment);
    l.pitchStepCos[lane] = std::cos (pitchWobbleRate * increment);
    l.amplitudeStepSin[lane] = std::sin (amplitudeWobbleRate * increment);
    l.amplitudeStepCos[lane] = std::cos (amplitudeWobbleRate * increment);
    l.cutoffStepSin[lane] = std::sin (cutoffWobbleRate * increment);
    l.cutoffStepCos[lane] = std::cos (cutoffWobbleRate * increment);
    l.pitchSin[lane] = l.amplitudeSin[lane] = l.cutoffSin[lane] = 0.0;
    l.pitchCos[lane] = l.amplitudeCos[lane] = l.cutoffCos[lane] = 1.0;
    l.framesSinceResync[lane] = 0;

    l.cutoffVelocityFactor[lane] = channel->engineValue (paramHighCutVelMod) > 0.5f ? velocity * velocity * 0.8f + 0.2f : 1.0f;
    l.gainVelocityFactor[lane] = channel->engineValue (paramVolumeVelMod) > 0.5f ? velocity * velocity * 0.7f + 0.3f : 0.7f;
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

void InstrumentVoice::resyncRotors (VoiceLanes& l, int i)
{
    const double time = l.lfoTime[i];
    l.pitchSin[i] = std::sin (pitchWobbleRate * time);
    l.pitchCos[i] = std::cos (pitchWobbleRate * time);
    l.amplitudeSin[i] = std::sin (amplitudeWobbleRate * time);
    l.amplitudeCos[i] = std::cos (amplitudeWobbleRate * time);
    l.cutoffSin[i] = std::sin (cutoffWobbleRate * time);
    l.cutoffCos[i] = std::cos (cutoffWobbleRate * time);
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

ResonantLowPass InstrumentVoice::getFilter() const
{
    const VoiceLanes& l = *lanes;
    ResonantLowPass f = filterSettings;
    f.smoothedCutoff = l.smoothedCutoff[lane];
    f.damping = l.damping[lane];
    f.a0 = l.a0[lane];
    f.a1 = 2.0 * l.a0[lane];
    f.a2 = l.a0[lane];
    f.b1 = l.b1[lane];
    f.b2 = l.b2[lane];
    f.x1 = l.x1[lane];
    f.x2 = l.x2[lane];
    f.y1 = l.y1[lane];
    f.y2 = l.y2[lane];
    return f;
}

GrainPlayer InstrumentVoice::getGrainPlayer() const
{
    GrainPlayer g = grain;
    g.position = lanes->grainPosition[lane];
    return g;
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

InstrumentVoice::LaneSpan InstrumentVoice::laneSpanOf (InstrumentVoice* const* voices, int count)
{
    LaneSpan span;
    count = count < maxVoices ? count : maxVoices;
    bool rendered[VoiceLanes::laneCount] = {};
    for (int n = 0; n < count; ++n)
    {
        const int lane = voices[n]->lane;
        rendered[lane] = true;
        span.first = lane < span.first ? lane : span.first;
        span.end = lane + 1 > span.end ? lane + 1 : span.end;
    }
    for (int i = span.first; i < span.end; ++i)
        if (! rendered[i])
            span.idle[span.idleCount++] = i;
    return span;
}

void InstrumentVoice::renderTogether (VoiceLanes& l, InstrumentVoice* const* voices, int count,
                                      const FrameControls& k, float (*frames)[2], bool* finished)
{
    renderTogether (l, laneSpanOf (voices, count), voices, count, k, frames, finished);
}

SIVO_WIDE_VECTOR_CLONES
void InstrumentVoice::renderTogether (VoiceLanes& l, const LaneSpan& span, InstrumentVoice* const* voices, int count,
                                      const FrameControls& k, float (*frames)[2], bool* finished)
{
    constexpr int lanesMax = VoiceLanes::laneCount;
    if (count > maxVoices)
        count = maxVoices;
    if (count <= 0)
        return;
    const int first = span.first, end = span.end;

    alignas (64) double f[lanesMax], rightPosition[lanesMax];
    alignas (64) float t[lanesMax], v[lanesMax], env[lanesMax], noiseValue[lanesMax];
    alignas (64) float s1[lanesMax], s2[lanesMax], gainL[lanesMax], gainR[lanesMax];
    alignas (64) float frac1[lanesMax], frac2[lanesMax], outL[lanesMax], outR[lanesMax];
    alignas (64) int32_t index1[lanesMax], index2[lanesMax], grainLeft[lanesMax], grainRight[lanesMax];
    alignas (64) float grainLeftValue[lanesMax], grainRightValue[lanesMax];
    alignas (64) uint32_t noiseDraw[lanesMax];

    // The lanes in the span whose voices are not rendered keep their phases and grain position
    // (saved here, put back below); the rest of their state is set afresh when their voice
    // starts, and their filter runs from silence on silence, so they may run along.
    const int* const idleLanes = span.idle;
    const int idleCount = span.idleCount;
    double keptPhase1[lanesMax], keptPhase2[lanesMax], keptGrain[lanesMax];
    for (int n = 0; n < idleCount; ++n)
    {
        const int i = idleLanes[n];
        keptPhase1[n] = l.phase1[i];
        keptPhase2[n] = l.phase2[i];
        keptGrain[n] = l.grainPosition[i];
        l.x1[i] = l.x2[i] = l.y1[i] = l.y2[i] = 0.0;
        env[i] = 0.0f;
        noiseDraw[i] = 0;
    }

    // Each step below is the work of one lane. Over many lanes each step runs as a loop of its
    // own, which the compiler turns into vector instructions; over a few the steps run one lane
    // at a time, where the loops' setup would outweigh them.
    const bool fewLanes = end - first <= fewLaneSpan;

    // LFO clock and wobble rotors.
    const auto advanceRotors = [&l] (int i)
    {
        l.lfoTime[i] += l.lfoStep[i];
        const double ps = l.pitchSin[i] * l.pitchStepCos[i] + l.pitchCos[i] * l.pitchStepSin[i];
        l.pitchCos[i] = l.pitchCos[i] * l.pitchStepCos[i] - l.pitchSin[i] * l.pitchStepSin[i];
        l.pitchSin[i] = ps;
        const double as = l.amplitudeSin[i] * l.amplitudeStepCos[i] + l.amplitudeCos[i] * l.amplitudeStepSin[i];
        l.amplitudeCos[i] = l.amplitudeCos[i] * l.amplitudeStepCos[i] - l.amplitudeSin[i] * l.amplitudeStepSin[i];
        l.amplitudeSin[i] = as;
        const double cs = l.cutoffSin[i] * l.cutoffStepCos[i] + l.cutoffCos[i] * l.cutoffStepSin[i];
        l.cutoffCos[i] = l.cutoffCos[i] * l.cutoffStepCos[i] - l.cutoffSin[i] * l.cutoffStepSin[i];
        l.cutoffSin[i] = cs;
    };
    const auto countFrame = [&l] (int i)
    {
        const int32_t counted = l.framesSinceResync[i] + 1;
        l.framesSinceResync[i] = counted;
        return counted >= resyncInterval ? 1 : 0;
    };
    const auto resyncIfDue = [&l] (int i)
    {
        if (l.framesSinceResync[i] >= resyncInterval)
        {
            l.framesSinceResync[i] = 0;
            resyncRotors (l, i);
        }
    };

    // Pitch, wobble depths, filter cutoff glide and coefficients. Where a select picks a value
    // computed only for it, that value is also stored (to a scratch array if need be), so that
    // the compiler forms it for every lane and can vectorise the select.
    alignas (64) double target[lanesMax], moved[lanesMax];
    double (&scratch)[4][lanesMax] = l.scratch;
    alignas (64) float floored[lanesMax];
    const auto pitchAndDepths = [&] (int i)
    {
        f[i] = (double) (k.bendRatio * l.frequency[i]);
        t[i] = 0.006f * k.wobble * (float) l.pitchSin[i];
        v[i] = 0.09f * k.wobble * (float) l.amplitudeSin[i];
    };
    const auto floorDamping = [&] (int i)
    {
        const float damping = k.dampingBase * l.cutoffVelocityFactor[i];
        floored[i] = damping > 0.04f ? damping : 0.04f;  // NaN too gives the floor
    };
    const auto storeDamping = [&] (int i) { l.damping[i] = floored[i]; };
    const auto cutoffTarget = [&] (int i)
    {
        const double fi = f[i];
        const double wobbleTerm = l.cutoffSin[i] * fi * 2.4 * (double) k.wobble * (double) k.cut;
        const double keyTerm = (k.cutSquared * (20000.0 - fi) + fi) * (double) l.cutoffVelocityFactor[i];
        target[i] = wobbleTerm + keyTerm;
    };
    const auto clampAndGlide = [&] (int i)
    {
        const double ceiling = l.cutoffCeiling[i];
        const double lowest = ResonantLowPass::lowestCutoff < ceiling ? ResonantLowPass::lowestCutoff : ceiling;
        const double raw = target[i];
        const double bounded = raw > ceiling ? ceiling : raw;
        const double clamped = raw >= ResonantLowPass::lowestCutoff ? bounded : lowest;
        target[i] = clamped;
        const double smoothed = l.smoothedCutoff[i];
        moved[i] = smoothed + (clamped - smoothed) * l.glidePerFrame[i];
    };
    const auto storeCutoff = [&] (int i)
    {
        const double smoothed = l.smoothedCutoff[i], glided = moved[i], clamped = target[i];
        l.smoothedCutoff[i] = smoothed < 0.0 ? clamped : glided;
    };
    const auto coefficients = [&l] (int i)
    {
        ResonantLowPass::coefficientsFor (l.piOverRate[i], l.smoothedCutoff[i], l.damping[i], l.a0[i], l.b1[i], l.b2[i]);
    };

    // Oscillator phases and grain read positions, each wrapped once; anything further out is
    // put right by wrapFarOff.
    constexpr double tableSize = WavetableOscillator::tableSize;
    constexpr double grainLength = GrainPlayer::textureLength;
    const auto advancePhases = [&] (int i)
    {
        const double p1 = l.phase1[i] + ((1.0 + t[i]) * f[i]) * l.phasePerHertz1[i];
        const double p2 = l.phase2[i] + ((1.0 - t[i]) * f[i]) * l.phasePerHertz2[i];
        const double w1 = p1 - tableSize, w2 = p2 - tableSize;
        scratch[0][i] = w1;
        scratch[1][i] = w2;
        const double q1 = p1 >= tableSize ? w1 : p1;
        const double q2 = p2 >= tableSize ? w2 : p2;
        l.phase1[i] = q1;
        l.phase2[i] = q2;
        const bool inRange = (q1 >= 0.0) & (q1 < tableSize) & (q2 >= 0.0) & (q2 < tableSize);
        return inRange ? 0 : 1;
    };
    const auto advanceGrain = [&] (int i)
    {
        const double p = l.grainPosition[i] + l.grainIncrement[i];
        const double wp = p - grainLength;
        scratch[2][i] = wp;
        const double q = p >= grainLength ? wp : p;
        const double r = (q + l.grainRightLead[i]) - l.grainRightLeadWraps[i];
        const double wr = r - grainLength;
        scratch[3][i] = wr;
        const double qr = r >= grainLength ? wr : r;
        l.grainPosition[i] = q;
        rightPosition[i] = qr;
        const bool inRange = (q >= 0.0) & (q < grainLength) & (qr >= 0.0) & (qr < grainLength);
        return inRange ? 0 : 2;
    };
    const GrainPlayer& shape = voices[0]->grain;
    const auto wrapFarOff = [&] (int i)
    {
        const auto wrapGrain = [&shape] (double p) { return p >= grainLength ? shape.wrapFar (p) : shape.wrap (p); };
        if (! (l.phase1[i] >= 0.0 && l.phase1[i] < tableSize))
            l.phase1[i] = wrapFarPhase (l.phase1[i]);
        if (! (l.phase2[i] >= 0.0 && l.phase2[i] < tableSize))
            l.phase2[i] = wrapFarPhase (l.phase2[i]);
        if (! (l.grainPosition[i] >= 0.0 && l.grainPosition[i] < grainLength))
            l.grainPosition[i] = wrapGrain (l.grainPosition[i]);
        // From the position as finally wrapped. Removing the whole lengths at once is exact,
        // so this reads where wrapping position + lead length by length would.
        rightPosition[i] = shape.wrapQuick ((l.grainPosition[i] + l.grainRightLead[i]) - l.grainRightLeadWraps[i]);
    };
    const auto readIndices = [&] (int i)
    {
        const int32_t i1 = (int32_t) l.phase1[i];
        const int32_t i2 = (int32_t) l.phase2[i];
        index1[i] = i1;
        index2[i] = i2;
        frac1[i] = (float) (l.phase1[i] - i1);
        frac2[i] = (float) (l.phase2[i] - i2);
        grainLeft[i] = (int32_t) l.grainPosition[i];
        grainRight[i] = (int32_t) rightPosition[i];
    };

    // Table and grain reads.
    const float* const table1 = l.bank1 + k.table1Offset;
    const float* const table2 = l.bank2 + k.table2Offset;
    const float* const grainData = l.grainData;
    const int64_t grainStride = l.grainStride;
    const auto readSources = [&] (int i)
    {
        s1[i] = tableValue (table1, index1[i], frac1[i]);
        s2[i] = tableValue (table2, index2[i], frac2[i]);
        grainLeftValue[i] = std::fabs (grainData[grainStride * grainLeft[i]]);
        grainRightValue[i] = std::fabs (grainData[grainStride * grainRight[i]]);
    };

    if (fewLanes)
    {
        for (int i = first; i < end; ++i)
        {
            advanceRotors (i);
            if (countFrame (i) != 0)
                resyncIfDue (i);
            pitchAndDepths (i);
            floorDamping (i);
            storeDamping (i);
            cutoffTarget (i);
            clampAndGlide (i);
            storeCutoff (i);
            coefficients (i);
            if ((advancePhases (i) | advanceGrain (i)) != 0)
                wrapFarOff (i);
            readIndices (i);
        }
    }
    else
    {
        int resyncDue = 0;
        for (int i = first; i < end; ++i)
            advanceRotors (i);
        for (int i = first; i < end; ++i)
            resyncDue |= countFrame (i);
        if (resyncDue != 0)
            for (int i = first; i < end; ++i)
                resyncIfDue (i);
        for (int i = first; i < end; ++i)
            pitchAndDepths (i);
        for (int i = first; i < end; ++i)
            floorDamping (i);
        for (int i = first; i < end; ++i)
            storeDamping (i);
        for (int i = first; i < end; ++i)
            cutoffTarget (i);
        for (int i = first; i < end; ++i)
            clampAndGlide (i);
        for (int i = first; i < end; ++i)
            storeCutoff (i);
        for (int i = first; i < end; ++i)
            coefficients (i);
        int64_t farOff = 0;
        for (int i = first; i < end; ++i)
            farOff |= advancePhases (i);
        for (int i = first; i < end; ++i)
            farOff |= advanceGrain (i);
        if (farOff != 0)
            for (int i = first; i < end; ++i)
                wrapFarOff (i);
        for (int i = first; i < end; ++i)
            readIndices (i);
    }
    for (int n = 0; n < idleCount; ++n)
    {
        const int i = idleLanes[n];
        l.phase1[i] = keptPhase1[n];
        l.phase2[i] = keptPhase2[n];
        l.grainPosition[i] = keptGrain[n];
    }
    for (int i = first; i < end; ++i)
        readSources (i);

    // Voice by voice in render order: envelope, noise draw, grain windows.
    NoiseGenerator generator = *l.noise;
    for (int n = 0; n < count; ++n)
    {
        InstrumentVoice& voice = *voices[n];
        const int i = voice.lane;

        float e = stepEnvelope (&voice.envelope);
        const EnvelopeStage stage = voice.envelope.stage;
        if (stage == envelopeAttack || stage == envelopeRelease)
            e = e * e;
        env[i] = e;
        finished[n] = stage == envelopeIdle;

        noiseDraw[i] = generator.nextInteger();

        const float gL = grainLeftValue[i], gR = grainRightValue[i];
        // The two windows start together and always advance together, so their indices are equal.
        const int32_t windowIndex = voice.leftWindowIndex + 1 == windowLength ? 0 : voice.leftWindowIndex + 1;
        voice.leftWindowIndex = voice.rightWindowIndex = windowIndex;
        l.leftWindowSum[i] = (l.leftWindowSum[i] + gL) - voice.leftWindow[windowIndex];
        voice.leftWindow[windowIndex] = gL;
        l.rightWindowSum[i] = (l.rightWindowSum[i] + gR) - voice.rightWindow[windowIndex];
        voice.rightWindow[windowIndex] = gR;
    }
    *l.noise = generator;

    constexpr float perWindow = 1.0f / (float) windowLength;
    const auto gains = [&] (int i)
    {
        noiseValue[i] = NoiseGenerator::noiseOf (noiseDraw[i]);
        gainL[i] = 1.0f - (l.leftWindowSum[i] * perWindow) * k.grainAmount;
        gainR[i] = 1.0f - (l.rightWindowSum[i] * perWindow) * k.grainAmount;
    };
    // Morph, noise, envelope, filter and output.
    const auto filterAndOutput = [&] (int i)
    {
        const float a = s1[i] * (1.0f - v[i]);
        const float b = s2[i] * (1.0f + v[i]);
        float mix = a + (b - a) * k.morph;
        mix = mix + (noiseValue[i] - mix) * k.noiseAmount;
        const double in = mix * env[i];
        const double a0 = l.a0[i];
        const double y = a0 * in + (2.0 * a0) * l.x1[i] + a0 * l.x2[i] - l.b1[i] * l.y1[i] - l.b2[i] * l.y2[i];
        l.x2[i] = l.x1[i];
        l.x1[i] = in;
        l.y2[i] = l.y1[i];
        const float out = (float) y;
        l.y1[i] = out;
        const float scaled = out * l.gainVelocityFactor[i];
        outL[i] = gainL[i] * scaled;
        outR[i] = gainR[i] * scaled;
    };
    if (fewLanes)
    {
        for (int i = first; i < end; ++i)
        {
            gains (i);
            filterAndOutput (i);
        }
    }
    else
    {
        for (int i = first; i < end; ++i)
            gains (i);
        for (int i = first; i < end; ++i)
            filterAndOutput (i);
    }
    for (int n = 0; n < count; ++n)
    {
        const int i = voices[n]->lane;
        frames[n][0] = outL[i];
        frames[n][1] = outR[i];
    }
}
