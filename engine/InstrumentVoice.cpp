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
} // namespace

// The render steps are inlined into the loops that run them over all voices.
#if defined(__GNUC__)
#define SIVO_RENDER_STEP [[gnu::always_inline]] inline
#else
#define SIVO_RENDER_STEP inline
#endif

void InstrumentVoice::SineRotor::start (double cycles, double increment)
{
    cyclesPerLfoCycle = cycles;
    stepSin = std::sin (cycles * increment);
    stepCos = std::cos (cycles * increment);
    s = 0.0;
    c = 1.0;
}

void InstrumentVoice::RotorPair::start (double cycles0, double cycles1, double increment)
{
    const double cycles[2] = { cycles0, cycles1 };
    for (int k = 0; k < 2; ++k)
    {
        cyclesPerLfoCycle[k] = cycles[k];
        stepSin[k] = std::sin (cycles[k] * increment);
        stepCos[k] = std::cos (cycles[k] * increment);
        s[k] = 0.0;
        c[k] = 1.0;
    }
}

void InstrumentVoice::RotorPair::resync (double time)
{
    for (int k = 0; k < 2; ++k)
    {
        s[k] = std::sin (cyclesPerLfoCycle[k] * time);
        c[k] = std::cos (cyclesPerLfoCycle[k] * time);
    }
}

InstrumentVoice::InstrumentVoice (SynthBase::Channel* owner, const float* firstBank, const float* secondBank,
                                  const EnvelopeSettings& envelopeDefaults, const float* grainSample,
                                  NoiseGenerator* noiseSource)
    : SynthBase::Voice (owner),
      bank1 (firstBank),
      bank2 (secondBank),
      oscillator1 (owner->getSampleRate()),
      oscillator2 (owner->getSampleRate()),
      envelopeSettings (envelopeDefaults),
      noise (noiseSource)
{
    const double rate = owner->getSampleRate();
    grain.data = grainSample;
    grain.position = 0.0;
    initEnvelope (&envelope, &envelopeSettings, (float) rate);
    filter.smoothingDivisor = 100.0f;
    filter.restart();
    setSampleRate (rate);
}

void InstrumentVoice::setValue (int which, float value)
{
    if (which == 0)
    {
        if (std::isfinite (value) && value >= 0.0f)
            frequency = value;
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
    oscillator1.setSampleRate (rate);
    oscillator2.setSampleRate (rate);
    filter.setSampleRate (rate);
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
    lfoTime = 0.0;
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

    filter.restart();

    lfoIncrement = (float) (twoPi / sampleRate);
    lfoStep = lfoIncrement;
    pitchAndAmplitudeWobble.start (pitchWobbleRate, amplitudeWobbleRate, lfoIncrement);
    cutoffWobble.start (cutoffWobbleRate, lfoIncrement);
    framesSinceResync = 0;

    cutoffVelocityFactor = channel->engineValue (paramHighCutVelMod) > 0.5f ? velocity * velocity * 0.8f + 0.2f : 1.0f;
    gainVelocityFactor = channel->engineValue (paramVolumeVelMod) > 0.5f ? velocity * velocity * 0.7f + 0.3f : 0.7f;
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

SIVO_RENDER_STEP void InstrumentVoice::beginFrame (const FrameControls& k, FrameWork& w)
{
    const double f = (double) (k.bendRatio * frequency);
    const float wobble = k.wobble;
    w.f = f;

    float env = stepEnvelope (&envelope);
    if (envelope.stage == envelopeAttack || envelope.stage == envelopeRelease)
        env = env * env;
    w.env = env;

    lfoTime += lfoStep;
    pitchAndAmplitudeWobble.advance();
    cutoffWobble.advance();
    if (++framesSinceResync >= resyncInterval)
    {
        framesSinceResync = 0;
        pitchAndAmplitudeWobble.resync (lfoTime);
        cutoffWobble.resync (lfoTime);
    }

    w.t = 0.006f * wobble * (float) pitchAndAmplitudeWobble.sine (0);
    w.v = 0.09f * wobble * (float) pitchAndAmplitudeWobble.sine (1);

    float damping = k.dampingBase * cutoffVelocityFactor;
    if (! (damping >= 0.04f))
        damping = 0.04f;

    const double wobbleTerm = cutoffWobble.s * f * 2.4 * (double) wobble * (double) k.cut;
    const double keyTerm = (k.cutSquared * (20000.0 - f) + f) * (double) cutoffVelocityFactor;
    filter.glide (filter.clampCutoff (wobbleTerm + keyTerm), damping);
}

SIVO_RENDER_STEP void InstrumentVoice::renderSources (const FrameControls& k, FrameWork& w)
{
    const float s1 = oscillator1.nextSample (bank1 + k.table1Offset, (1.0 + w.t) * w.f);
    const float s2 = oscillator2.nextSample (bank2 + k.table2Offset, (1.0 - w.t) * w.f);

    const float a = s1 * (1.0f - w.v);
    const float b = s2 * (1.0f + w.v);
    float mix = a + (b - a) * k.morph;

    const float n = noise->nextNoise();
    mix = mix + (n - mix) * k.noiseAmount;

    float gL, gR;
    grain.next (gL, gR);

    w.x = mix * w.env;

    // The two windows start together and always advance together, so their indices are equal.
    const int32_t windowIndex = leftWindowIndex + 1 == windowLength ? 0 : leftWindowIndex + 1;
    leftWindowIndex = rightWindowIndex = windowIndex;
    leftWindowSum = (leftWindowSum + gL) - leftWindow[windowIndex];
    leftWindow[windowIndex] = gL;
    rightWindowSum = (rightWindowSum + gR) - rightWindow[windowIndex];
    rightWindow[windowIndex] = gR;

    constexpr float perWindow = 1.0f / (float) windowLength;
    w.gainL = 1.0f - (leftWindowSum * perWindow) * k.grainAmount;
    w.gainR = 1.0f - (rightWindowSum * perWindow) * k.grainAmount;
}

SIVO_RENDER_STEP bool InstrumentVoice::endFrame (const FrameWork& w, float* frame)
{
    const float y = filter.tick (w.x);
    const float out = y * gainVelocityFactor;
    frame[0] = w.gainL * out;
    frame[1] = w.gainR * out;
    return envelope.stage == envelopeIdle;
}

bool InstrumentVoice::renderFrame (const FrameControls& k, float* frame)
{
    FrameWork work;
    beginFrame (k, work);
    refreshFilter();
    renderSources (k, work);
    return endFrame (work, frame);
}

void InstrumentVoice::renderTogether (InstrumentVoice* const* voices, int count, const FrameControls& controls,
                                      float (*frames)[2], bool* finished)
{
    // The voices are independent (but for the noise, drawn in the given order), so running each
    // step over all of them lets their long dependency chains overlap instead of queueing.
    FrameWork work[maxVoices];
    if (count > maxVoices)
        count = maxVoices;
    // The filters' coefficients are formed for all voices in one branch-free loop the compiler
    // can run two voices at a time. Recomputing a settled filter's coefficients gives the same
    // values again, so no voice needs to be left out.
    double piOverRates[maxVoices], cutoffs[maxVoices], dampings[maxVoices];
    double a0s[maxVoices], b1s[maxVoices], b2s[maxVoices];
    for (int i = 0; i < count; ++i)
    {
        voices[i]->beginFrame (controls, work[i]);
        const ResonantLowPass& filter = voices[i]->filter;
        piOverRates[i] = filter.getPiOverRate();
        cutoffs[i] = filter.smoothedCutoff;
        dampings[i] = filter.damping;
    }
    for (int i = 0; i < count; ++i)
        ResonantLowPass::coefficientsFor (piOverRates[i], cutoffs[i], dampings[i], a0s[i], b1s[i], b2s[i]);
    for (int i = 0; i < count; ++i)
    {
        voices[i]->filter.setCoefficients (a0s[i], b1s[i], b2s[i]);
        voices[i]->renderSources (controls, work[i]);
    }
    for (int i = 0; i < count; ++i)
        finished[i] = voices[i]->endFrame (work[i], frames[i]);
}
