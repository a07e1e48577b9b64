// The instrument voice measured on its signal, and its faster formulas against the direct form.
#include "EngineTestSupport.h"
#include "VoiceReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using namespace enginetest;

namespace
{
// A plain voice: no wobble, noise, grain or chorus, filter open, velocity modulation off.
void plainSettings (TestChannel& c)
{
    c.set (paramWobble, 0.0f);
    c.set (paramNoise, 0.0f);
    c.set (paramGrain, 0.0f);
    c.set (paramChorus, 0.0f);
    c.set (paramHighcutFrequency, 1.0f);
    c.set (paramAttack, 0.0f);
    c.set (paramAttackVelMod, 0.0f);
    c.set (paramHighCutVelMod, 0.0f);
    c.set (paramVolumeVelMod, 0.0f);
}

// One note of the plain voice with the given changes; returns the summed voices (left).
std::vector<float> playNote (int note, std::initializer_list<std::pair<int, float>> changes, int frames = 8192)
{
    TestChannel c;
    plainSettings (c);
    for (auto& [index, value] : changes)
        c.set (index, value);
    c.noteOn (note, 127);
    Stereo out, sums;
    c.blocks (frames, &out, 512, &sums);
    return sums.left;
}

void startDirectly (TestChannel& c, int note, double velocity)
{
    c->handleEvent ({ synthEventNoteOn, 0, note, InstrumentChannel::noteFrequency (note), velocity });
}
} // namespace

// The frequency in [low, high] where the component is strongest, to 0.01 Hz.
double strongestFrequency (const std::vector<float>& x, double low, double high, size_t from)
{
    double best = low, bestAmplitude = -1.0;
    for (double step : { 0.5, 0.05, 0.01 })
    {
        const double centre = best;
        const double from_ = bestAmplitude < 0.0 ? low : centre - 10.0 * step;
        const double to = bestAmplitude < 0.0 ? high : centre + 10.0 * step;
        for (double hz = from_; hz <= to; hz += step)
        {
            const double a = toneAmplitude (x, hz, 44100.0, from);
            if (a > bestAmplitude)
            {
                bestAmplitude = a;
                best = hz;
            }
        }
    }
    return best;
}

// Behaviours measured on the voice's own output, each against the number the voice's formulas
// give: pitch bend, velocity and its volume switch, the noise blend, the amplitude wobble's
// period and the velocity-shortened attack. The plain voice plays bank 1's table 2 (partials 1
// and 64) through an open filter, so its fundamental's amplitude is the table's times its gain.
TEST (InstrumentVoice, MeasuredBehaviours)
{
    const auto render = [] (int note, double velocity, std::initializer_list<std::pair<int, float>> changes, double bend,
                            int frames) {
        TestChannel c;
        plainSettings (c);
        c.set (paramWaveMorph, 0.0f);
        c.set (paramWaveB, 2.0f);
        for (auto& [index, value] : changes)
            c.set (index, value);
        c->handleEvent ({ synthEventPitchBend, 0, 0, bend, 0.0 });
        startDirectly (c, note, velocity);
        Stereo sums;
        c.blocks (frames, nullptr, 512, &sums);
        return sums.left;
    };
    constexpr int second = 44100;

    // Pitch bend of plus and minus one moves a 110 Hz note two semitones.
    EXPECT_NEAR (strongestFrequency (render (45, 1.0, {}, 1.0, second + 4096), 100.0, 130.0, 4096), 123.47, 0.02);
    EXPECT_NEAR (strongestFrequency (render (45, 1.0, {}, -1.0, second + 4096), 90.0, 105.0, 4096), 98.00, 0.02);
    EXPECT_NEAR (strongestFrequency (render (45, 1.0, {}, 0.0, second + 4096), 100.0, 120.0, 4096), 110.00, 0.02);

    // Levels: with Volume vel mod on the gain is velocity^2 x 0.7 + 0.3, with it off 0.7.
    double fundamental = 0.0;
    {
        TestChannel c;
        const float* table = c->getBank1().table (2);
        for (int i = 0; i < 256; ++i)
            fundamental += table[i] * std::sin (2.0 * 3.14159265358979323846 * i / 256.0) * 2.0 / 256.0;
    }
    struct Level { double velocity; float volumeVelMod; double gain; };
    for (const Level& k : { Level { 0.0, 1.0f, 0.3 }, Level { 1.0, 1.0f, 1.0 }, Level { 0.5, 1.0f, 0.475 },
                            Level { 0.0, 0.0f, 0.7 }, Level { 1.0, 0.0f, 0.7 } })
    {
        const auto out = render (45, k.velocity, { { paramVolumeVelMod, k.volumeVelMod } }, 0.0, 16384);
        EXPECT_NEAR (toneAmplitude (out, 110.0, 44100.0, 4096) / fundamental, k.gain, 0.005)
            << "velocity " << k.velocity << " Volume vel mod " << k.volumeVelMod;
    }

    // Noise 0.5 blends in a quarter of noise, so the tone keeps 0.75 of its level.
    const double clean = toneAmplitude (render (45, 1.0, {}, 0.0, 16384), 110.0, 44100.0, 4096);
    const double noisy = toneAmplitude (render (45, 1.0, { { paramNoise, 0.5f } }, 0.0, 16384), 110.0, 44100.0, 4096);
    EXPECT_NEAR (noisy / clean, 0.75, 0.01);

    // Wobble 1 moves the level by 9 % at 0.2 Hz: lowest at 1.25 s, highest at 3.75 s, lowest again
    // one period (5 s) later.
    const auto wobbling = render (45, 1.0, { { paramWobble, 1.0f } }, 0.0, 7 * second);
    const auto levelAt = [&wobbling] (double seconds) {
        const size_t centre = (size_t) (seconds * second);
        return rms (wobbling, centre - 2205, centre + 2205);
    };
    EXPECT_NEAR (levelAt (1.25) / levelAt (3.75), 0.91 / 1.09, 0.01);
    EXPECT_NEAR (levelAt (6.25) / levelAt (1.25), 1.0, 0.01);
    EXPECT_NEAR (levelAt (2.5) / levelAt (5.0), 1.0, 0.01);

    // Velocity 1 with Attack vel mod: the attack lasts 0.01 s however long "Attack" sets it. The
    // squared ramp gives the first 441 frames about sqrt (1/5) of the full level, the next ones all of it.
    const auto attack = render (45, 1.0, { { paramAttack, 1.0f }, { paramAttackVelMod, 1.0f } }, 0.0, 8192);
    const double full = rms (attack, 4410, 8192);
    EXPECT_NEAR (rms (attack, 0, 441) / full, std::sqrt (0.2), 0.1);
    EXPECT_NEAR (rms (attack, 441, 1323) / full, 1.0, 0.03);
    const auto slow = render (45, 1.0, { { paramAttack, 1.0f }, { paramAttackVelMod, 0.0f } }, 0.0, 8192);
    EXPECT_LT (rms (slow, 441, 1323), 0.01 * full) << "without the switch the attack takes 2 s";
}

TEST (InstrumentVoice, WaveNumbersRoundToTablesAndStayInRange)
{
    // Morph 1 plays oscillator 2, whose table "Wave A" picks.
    const auto at25 = playNote (57, { { paramWaveMorph, 1.0f }, { paramWaveA, 2.5f } });
    const auto at3 = playNote (57, { { paramWaveMorph, 1.0f }, { paramWaveA, 3.0f } });
    const auto at249 = playNote (57, { { paramWaveMorph, 1.0f }, { paramWaveA, 2.49f } });
    const auto at2 = playNote (57, { { paramWaveMorph, 1.0f }, { paramWaveA, 2.0f } });
    EXPECT_LT (maxAbsDifference (at25, at3), 1e-6);
    EXPECT_LT (maxAbsDifference (at249, at2), 1e-6);
    EXPECT_GT (maxAbsDifference (at25, at2), 0.05);
    EXPECT_GT (rms (at25, 2048), 0.1);

    EXPECT_EQ (InstrumentVoice::tableIndex (-1.0f), 0);
    EXPECT_EQ (InstrumentVoice::tableIndex (4.6f), 5);
    EXPECT_EQ (InstrumentVoice::tableIndex (7.0f), 5);
    EXPECT_EQ (InstrumentVoice::tableIndex (std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST (InstrumentVoice, MorphEndsPlayOnlyTheirOscillatorAndBank)
{
    // Morph 0: oscillator 1 with bank 1's "Wave B" table; "Wave A" changes nothing.
    const auto morph0 = playNote (45, { { paramWaveMorph, 0.0f }, { paramWaveB, 2.0f }, { paramWaveA, 0.0f } });
    EXPECT_EQ (morph0, playNote (45, { { paramWaveMorph, 0.0f }, { paramWaveB, 2.0f }, { paramWaveA, 4.0f } }));
    EXPECT_GT (maxAbsDifference (morph0, playNote (45, { { paramWaveMorph, 0.0f }, { paramWaveB, 1.0f } })), 0.05);

    // Bank 1 table 2 holds partials 1 and 64 only: at 110 Hz, 110 Hz and 7040 Hz, nothing at 330 Hz.
    const double rate = 44100.0;
    EXPECT_GT (toneAmplitude (morph0, 110.0, rate, 4096), 0.1);
    EXPECT_GT (toneAmplitude (morph0, 7040.0, rate, 4096), 0.05);
    EXPECT_LT (toneAmplitude (morph0, 330.0, rate, 4096), 0.002);

    // Morph 1: oscillator 2 with bank 2's "Wave A" table; bank 2 table 0 starts at partial 3.
    const auto morph1 = playNote (45, { { paramWaveMorph, 1.0f }, { paramWaveA, 0.0f }, { paramWaveB, 2.0f } });
    // a + (b - a) x 1 is b up to the last bit of a float.
    EXPECT_LT (maxAbsDifference (morph1, playNote (45, { { paramWaveMorph, 1.0f }, { paramWaveA, 0.0f }, { paramWaveB, 5.0f } })), 1e-6);
    EXPECT_GT (toneAmplitude (morph1, 330.0, rate, 4096), 0.1);
    EXPECT_LT (toneAmplitude (morph1, 110.0, rate, 4096), 0.002);
}

TEST (InstrumentVoice, FullNoiseReplacesTheOscillators)
{
    const auto a = playNote (60, { { paramNoise, 1.0f }, { paramWaveA, 0.0f }, { paramWaveMorph, 0.2f } });
    const auto b = playNote (60, { { paramNoise, 1.0f }, { paramWaveA, 5.0f }, { paramWaveB, 3.0f }, { paramWaveMorph, 0.9f } });
    EXPECT_LT (maxAbsDifference (a, b), 1e-6);
    EXPECT_GT (rms (a, 1024), 0.05);
    // Noise, not a tone: no strong partial at the note's frequency.
    EXPECT_LT (toneAmplitude (a, 261.63, 44100.0, 1024), 0.02);

    // Half noise mixes in a quarter: the note's own partial is still there.
    const auto half = playNote (60, { { paramNoise, 0.5f }, { paramWaveMorph, 0.0f } });
    EXPECT_GT (toneAmplitude (half, 261.63, 44100.0, 1024), 0.1);
}

TEST (InstrumentVoice, GrainZeroGivesEqualSidesAndGrainMakesThemDiffer)
{
    for (float grain : { 0.0f, 1.0f })
    {
        TestChannel c;
        plainSettings (c);
        c.set (paramGrain, grain);
        c.noteOn (60, 100);
        Stereo sums;
        c.blocks (22050, nullptr, 512, &sums);
        if (grain == 0.0f)
            EXPECT_EQ (sums.left, sums.right);
        else
            EXPECT_GT (maxAbsDifference (sums.left, sums.right), 0.05);
    }
}

TEST (InstrumentVoice, CutoffTargetsAndClamps)
{
    struct Case
    {
        int note;
        float cut;
        double velocity;
        float cutVelMod;
        double expected;
        float rate = 44100.0f;
    };
    // Note 31 is 49 Hz: cut 0 tracks the note, clamped up to 60 Hz; cut 1 reaches 20000 Hz,
    // clamped to 15000 Hz; velocity 0 with the cutoff velocity switch on scales it to 4000 Hz.
    // The bound is 15000 Hz at every rate above 30000 Hz, 0.45 of the rate at 30000 Hz or less.
    for (const Case& k : { Case { 31, 0.0f, 1.0, 0.0f, 60.0 }, Case { 60, 1.0f, 1.0, 0.0f, 15000.0 },
                           Case { 60, 1.0f, 0.0, 1.0f, 4000.0 }, Case { 60, 1.0f, 1.0, 0.0f, 15000.0, 32000.0f },
                           Case { 60, 1.0f, 1.0, 0.0f, 15000.0, 30001.0f }, Case { 60, 1.0f, 1.0, 0.0f, 15000.0, 96000.0f },
                           Case { 60, 1.0f, 1.0, 0.0f, 13500.0, 30000.0f }, Case { 60, 1.0f, 1.0, 0.0f, 9922.5, 22050.0f } })
    {
        TestChannel c (k.rate);
        plainSettings (c);
        c.set (paramHighcutFrequency, k.cut);
        c.set (paramHighCutVelMod, k.cutVelMod);
        c->beginBlock();
        startDirectly (c, k.note, k.velocity);
        float frame[2] = { 0, 0 };
        c->renderFrame (0, frame);
        const auto* v = static_cast<const InstrumentVoice*> (c->getMappedVoice (k.note));
        EXPECT_NEAR (v->getSmoothedCutoff(), k.expected, 1e-6 * k.expected) << "note " << k.note << " at " << k.rate << " Hz";
    }

    // The 7040 Hz partial of bank 1 table 2 passes a 15000 Hz cutoff and is cut by a 4000 Hz one.
    auto highPartial = [] (double velocity) {
        TestChannel c;
        plainSettings (c);
        c.set (paramWaveMorph, 0.0f);
        c.set (paramWaveB, 2.0f);
        c.set (paramHighCutVelMod, 1.0f);
        c->beginBlock();
        startDirectly (c, 45, velocity);
        Stereo sums;
        c.blocks (8192, nullptr, 512, &sums);
        return toneAmplitude (sums.left, 7040.0, 44100.0, 4096) / toneAmplitude (sums.left, 110.0, 44100.0, 4096);
    };
    EXPECT_GT (highPartial (1.0), 0.6);
    EXPECT_LT (highPartial (0.0), 0.5 * highPartial (1.0));
}

// At 30000 Hz or less the cutoff stays at 0.45 of the rate; just above, 15000 Hz is close to half
// the rate, and the filter must stay a stable low-pass there too.
TEST (InstrumentVoice, LowHostRatesKeepTheCutoffBelowHalfTheRate)
{
    for (float rate : { 8000.0f, 22050.0f, 30000.0f, 30001.0f, 32000.0f })
    {
        TestChannel c (rate);
        c.set (paramHighcutFrequency, 1.0f);
        c.set (paramHighcutResonance, 3.0f);
        c.set (paramWobble, 1.0f);
        for (int n = 0; n < 8; ++n)
            c.noteOn (80 + 5 * n, 127);
        Stereo out;
        c.blocks ((int) rate, &out);
        const auto* v = static_cast<const InstrumentVoice*> (c->getActiveListHead());
        EXPECT_LE (v->getSmoothedCutoff(), rate <= 30000.0f ? 0.45 * rate : 15000.0);
        double peak = 0.0;
        for (float s : out.left)
        {
            ASSERT_TRUE (std::isfinite (s));
            peak = std::max (peak, (double) std::fabs (s));
        }
        EXPECT_LT (peak, 20.0) << "unstable at " << rate << " Hz";
        EXPECT_GT (rms (out.left), 0.01);
    }
}

TEST (InstrumentVoice, AttackAndReleaseLastTheirSetTimes)
{
    struct Case
    {
        float attack, release;
        double attackSeconds, releaseSeconds;
    };
    for (const Case& k : { Case { 1.0f, 1.0f, 2.00, 2.45 }, Case { 0.2f, 0.3f, 0.179, 0.736 } })
    {
        TestChannel c;
        plainSettings (c);
        c.set (paramAttack, k.attack);
        c.set (paramRelease, k.release);
        c.noteOn (60, 100);
        c->beginBlock();
        float frame[2] = { 0, 0 };
        c->renderFrame (0, frame);
        const auto* v = static_cast<const InstrumentVoice*> (c->getMappedVoice (60));
        int attackFrames = 1;
        for (int j = 1; v->getEnvelope().stage == envelopeAttack; ++j, ++attackFrames)
        {
            float f[2] = { 0, 0 };
            c->renderFrame (j, f);
        }
        EXPECT_NEAR (attackFrames / 44100.0, k.attackSeconds, 0.0015);

        c.block (4410);
        // From the note-off to the first frame of exact silence (chorus 0 passes the sum straight).
        c.noteOff (60);
        c->beginBlock();
        int releaseFrames = 0;
        for (int j = 0;; ++j)
        {
            float f[2] = { 0, 0 };
            c->renderFrame (j % 4096, f);
            if (j % 4096 == 4095)
                c->beginBlock();
            if (f[0] == 0.0f && f[1] == 0.0f && c.activeVoices() == 0)
                break;
            ++releaseFrames;
            ASSERT_LT (releaseFrames, 200000);
        }
        EXPECT_NEAR (releaseFrames / 44100.0, k.releaseSeconds, 0.0015);
        // The exact sample counts of the two stages' formulas, within a few samples.
        EXPECT_NEAR (attackFrames, (int) (44100.0f * std::sqrt (4.0f * (k.attack * k.attack * k.attack) + 0.0001f)), 3);
        EXPECT_NEAR (releaseFrames, (int) (44100.0f * std::sqrt (6.0f * (k.release * k.release) + 0.001f)), 3);
    }
}

// The release lasts sqrt (6 R^2 + 0.001) s to the sample, with R^2 formed first: at these settings
// the product taken in another order, (6 R) R, rounds to a length one sample apart.
TEST (InstrumentVoice, ReleaseEndsAtTheSampleItsFormulaGives)
{
    struct Case { float rate, release; };
    for (const Case& k : { Case { 44100.0f, 0.20000498f }, Case { 48000.0f, 0.172760159f }, Case { 96000.0f, 0.141085476f } })
    {
        TestChannel c (k.rate);
        plainSettings (c);
        c.set (paramRelease, k.release);
        ASSERT_EQ (c->getParameterValue (paramRelease).asFloat, k.release);
        c.noteOn (60, 100);
        c.blocks ((int) k.rate);  // into the sustain
        ASSERT_EQ (c.activeVoices(), 1);

        c.noteOff (60);
        int frames = 0;
        while (c.activeVoices() != 0 && frames < 200000)
        {
            c.block (1);
            ++frames;
        }
        const float squared = k.release * k.release;
        const int expected = (int) (k.rate * std::sqrt (6.0f * squared + 0.001f));
        EXPECT_EQ (frames, expected) << "rate " << k.rate << " release " << k.release;
    }
}

TEST (InstrumentVoice, FasterFormsAgreeWithTheDirectForm)
{
    struct Setting
    {
        float rate;
        int note;
        int velocity;
        float wobble, noise, grain, cut, resonance, attack, morph;
        int bend;  // 14-bit MIDI value, 8192 centre
        float holdSeconds = 1.5f;
    };
    const Setting settings[] = {
        { 44100.0f, 60, 100, 0.5f, 0.15f, 0.5f, 0.5f, 0.624f, 0.2f, 0.5f, 8192 },  // the defaults
        { 44100.0f, 36, 127, 1.0f, 0.0f, 1.0f, 0.1f, 3.0f, 0.0f, 0.3f, 16383 },     // full resonance, low cut
        { 44100.0f, 96, 20, 1.0f, 0.6f, 0.2f, 1.0f, 0.03f, 0.5f, 0.8f, 0 },         // high note, bend down
        { 48000.0f, 48, 90, 0.7f, 0.1f, 0.7f, 0.3f, 2.5f, 0.1f, 0.0f, 12000 },
        { 22050.0f, 72, 110, 1.0f, 0.0f, 0.4f, 0.9f, 2.9f, 0.0f, 1.0f, 9000 },      // cutoff at its rate bound
        { 30000.0f, 72, 110, 1.0f, 0.0f, 0.4f, 0.9f, 2.9f, 0.0f, 1.0f, 9000 },      // the highest rate with that bound
        { 32000.0f, 72, 110, 1.0f, 0.0f, 0.4f, 0.9f, 2.9f, 0.0f, 1.0f, 9000 },      // cutoff at 15000 Hz, 0.47 of the rate
        { 96000.0f, 24, 64, 0.9f, 0.3f, 0.9f, 0.0f, 2.8f, 0.3f, 0.6f, 4000 },
        // Held past the grain texture's end (17.8 s), where both readers wrap to its start.
        { 44100.0f, 53, 100, 0.5f, 0.15f, 1.0f, 0.5f, 0.624f, 0.2f, 0.5f, 8192, 19.5f },
    };
    for (const Setting& s : settings)
    {
        TestChannel c (s.rate);
        c.set (paramWobble, s.wobble);
        c.set (paramNoise, s.noise);
        c.set (paramGrain, s.grain);
        c.set (paramHighcutFrequency, s.cut);
        c.set (paramHighcutResonance, s.resonance);
        c.set (paramAttack, s.attack);
        c.set (paramWaveMorph, s.morph);
        c.set (paramWaveA, 1.0f);
        c.set (paramWaveB, 4.0f);
        ReferenceVoice reference (*c);

        c.noteOn (s.note, s.velocity);
        const int block = 256;
        const int noteOffBlock = (int) (s.holdSeconds * s.rate) / block;
        const int lastBlock = (int) ((s.holdSeconds + 4.0f) * s.rate) / block;
        double worst = 0.0;
        int worstFrame = 0;
        bool started = false, finished = false;
        for (int b = 0; ! finished && b < lastBlock; ++b)
        {
            // The processor's per-block feed, with some parameters moving.
            const float movement = (float) b / 300.0f;
            c->setParameterSmoothed (paramHighcutFrequency, std::fmod (s.cut + movement, 1.0f), block / (double) s.rate);
            c->setParameterSmoothed (paramWaveA, std::fmod (0.2f + movement, 1.0f), block / (double) s.rate);
            c->setParameterSmoothed (paramWaveMorph, 0.5f + 0.5f * std::sin (movement * 3.0f), block / (double) s.rate);
            if (b == 20)
                c->processMidiMessage (0xE0, (uint8_t) (s.bend & 0x7F), (uint8_t) (s.bend >> 7), 17, true);
            if (b == noteOffBlock)
                c.noteOff (s.note, 5);
            c->beginBlock();
            for (int j = 0; j < block && ! finished; ++j)
            {
                float frame[2] = { 0, 0 };
                c->renderFrame (j, frame);
                if (! started)
                {
                    reference.start ((float) InstrumentChannel::noteFrequency (s.note), (float) s.velocity / 127.0f);
                    started = true;
                }
                if (b == noteOffBlock && j == 5)
                    reference.release();
                float expected[2];
                finished = reference.render (expected);
                const double difference = std::max (std::fabs (c->getVoiceSum()[0] - expected[0]),
                                                    std::fabs (c->getVoiceSum()[1] - expected[1]));
                if (difference > worst)
                {
                    worst = difference;
                    worstFrame = b * block + j;
                }
            }
        }
        EXPECT_TRUE (finished);
        EXPECT_LT (worst, 1e-5) << "rate " << s.rate << " note " << s.note << " at frame " << worstFrame;
        EXPECT_EQ (c.activeVoices(), 0) << "the voice and the direct form finished at different frames";
    }
}

// Voices started together and later, released at different times, and a later note that takes
// the voice a finished one left: the channel renders its voices step by step across all of them
// and moves them between lanes as the sounding set changes, and the voice sum still matches the
// direct forms summed in the channel's render order (the newest voice first), with the shared
// noise drawn voice by voice in that order; the restarted voice carries on from its phases, grain
// position and windows.
TEST (InstrumentVoice, VoicesRenderedTogetherAgreeWithTheDirectForm)
{
    for (float rate : { 32000.0f, 44100.0f, 48000.0f })
    {
        TestChannel c (rate);
        c.set (paramNoise, 0.4f);
        c.set (paramWaveA, 2.0f);
        c.set (paramWaveB, 3.0f);
        c.set (paramRelease, 0.2f);
        const int block = 128;
        // Note 36 finishes first; the restart comes after it and before the next voice finishes.
        const int releaseFrames = (int) (rate * std::sqrt (6.0f * (0.2f * 0.2f) + 0.001f));
        const int restartBlock = 20 + releaseFrames / block + 3;
        struct Note { int note, velocity, startBlock, releaseBlock, restarts; };
        const Note notes[] = { { 48, 100, 0, 30, -1 }, { 55, 60, 0, 60, -1 }, { 60, 127, 0, 45, -1 }, { 64, 30, 0, 90, -1 },
                               { 36, 90, 0, 20, -1 }, { 72, 110, 0, 70, -1 }, { 67, 80, 10, 50, -1 }, { 43, 70, 25, 80, -1 },
                               { 79, 120, restartBlock, restartBlock + 40, 4 } };
        constexpr int noteCount = 9;
        // Render order: the voice allocated last comes first.
        std::vector<int> order;
        for (int b = restartBlock; b >= 0; --b)
            for (int k = noteCount - 1; k >= 0; --k)
                if (notes[k].startBlock == b)
                    order.push_back (k);
        NoiseGenerator sharedNoise;
        std::vector<std::shared_ptr<ReferenceVoice>> references (noteCount);
        std::vector<bool> finished (noteCount, false);
        const SynthBase::Voice* finishedVoice = nullptr;

        double worst = 0.0;
        int frameNumber = 0, sounding = 0;
        for (int b = 0; (b <= restartBlock || sounding > 0) && b < 3000; ++b)
        {
            c->setParameterSmoothed (paramHighcutFrequency, 0.3f + 0.2f * std::sin (b * 0.05f), block / (double) rate);
            c->setParameterSmoothed (paramWaveMorph, 0.5f + 0.5f * std::sin (b * 0.03f), block / (double) rate);
            c->setParameterSmoothed (paramWobble, 0.5f + 0.5f * std::sin (b * 0.02f), block / (double) rate);
            for (const Note& n : notes)
            {
                if (b == n.startBlock)
                    c.noteOn (n.note, n.velocity);
                if (b == n.releaseBlock)
                    c.noteOff (n.note);
            }
            if (b == notes[4].startBlock + 1)
                finishedVoice = c->getMappedVoice (notes[4].note);
            c->beginBlock();
            for (int j = 0; j < block; ++j, ++frameNumber)
            {
                float frame[2] = { 0, 0 };
                c->renderFrame (j, frame);
                float expected[2] = { 0, 0 };
                for (int k : order)
                {
                    const Note& n = notes[k];
                    if (j == 0 && b == n.startBlock)
                    {
                        if (n.restarts >= 0)
                        {
                            ASSERT_TRUE (finished[(size_t) n.restarts]);
                            ASSERT_EQ (c->getMappedVoice (n.note), finishedVoice) << "the new note takes the finished note's voice";
                            references[(size_t) k] = references[(size_t) n.restarts];
                        }
                        else
                        {
                            references[(size_t) k] = std::make_shared<ReferenceVoice> (*c, &sharedNoise);
                        }
                        references[(size_t) k]->start ((float) InstrumentChannel::noteFrequency (n.note), (float) n.velocity / 127.0f);
                        ++sounding;
                    }
                    if (references[(size_t) k] == nullptr || finished[(size_t) k])
                        continue;
                    if (j == 0 && b == n.releaseBlock)
                        references[(size_t) k]->release();
                    float out[2];
                    if (references[(size_t) k]->render (out))
                    {
                        finished[(size_t) k] = true;
                        --sounding;
                    }
                    expected[0] += out[0];
                    expected[1] += out[1];
                }
                worst = std::max ({ worst, (double) std::fabs (c->getVoiceSum()[0] - expected[0]),
                                    (double) std::fabs (c->getVoiceSum()[1] - expected[1]) });
                ASSERT_EQ (c.activeVoices(), sounding) << "frame " << frameNumber;
            }
        }
        EXPECT_EQ (sounding, 0);
        EXPECT_EQ (std::count (finished.begin(), finished.end(), true), noteCount);
        EXPECT_LT (worst, 1e-5) << "rate " << rate;
        EXPECT_GT (frameNumber, (restartBlock + 40) * block);
    }
}

// A voice rendered on its own through renderVoiceFrame gives exactly what the channel renders for it.
TEST (InstrumentVoice, VoiceRenderedOnItsOwnMatchesTheChannel)
{
    TestChannel together, alone;
    for (TestChannel* c : { &together, &alone })
        c->set (paramRelease, 0.1f);
    const int note = 57;
    const float velocity = 100.0f / 127.0f;
    together.noteOn (note, 100);
    startDirectly (alone, note, velocity);
    auto* voice = static_cast<InstrumentVoice*> (alone->getMappedVoice (note));
    ASSERT_NE (voice, nullptr);

    const int block = 256, releaseBlock = 40;
    bool finishedTogether = false, finishedAlone = false;
    int frames = 0, mismatches = 0;
    for (int b = 0; b < 400 && ! finishedAlone; ++b)
    {
        if (b == releaseBlock)
        {
            together.noteOff (note);
            voice->releaseVoice();
        }
        together->beginBlock();
        for (int j = 0; j < block && ! finishedAlone; ++j, ++frames)
        {
            float frame[2] = { 0, 0 }, own[2] = { 1, 1 };
            together->renderFrame (j, frame);
            finishedAlone = voice->renderVoiceFrame (2, own);
            mismatches += own[0] == together->getVoiceSum()[0] && own[1] == together->getVoiceSum()[1] ? 0 : 1;
            finishedTogether = together.activeVoices() == 0;
            ASSERT_EQ (finishedAlone, finishedTogether) << "frame " << frames;
        }
    }
    EXPECT_TRUE (finishedAlone);
    EXPECT_GT (frames, releaseBlock * block);
    EXPECT_EQ (mismatches, 0);
}

// The noise value is formed without a division; for every residue it is the float division's.
TEST (NoiseGenerator, ValueEqualsTheDividedFormForEveryResidue)
{
    for (uint32_t r = 0; r < 64000u; ++r)
    {
        const float direct = (float) r / 32000.0f - 1.0f;
        ASSERT_EQ (NoiseGenerator::noiseOf (r), direct) << r;
        ASSERT_EQ (NoiseGenerator::noiseOf (r + 64000u * 60000u), direct) << r;
    }
    EXPECT_EQ (NoiseGenerator::noiseOf (0xFFFFFFFFu), (float) (0xFFFFFFFFu % 64000u) / 32000.0f - 1.0f);
}

TEST (GrainPlayer, WrapsAndRestartsPositionsWithNoMeaning)
{
    GrainPlayer g;
    EXPECT_EQ (g.wrap (786432.0), 0.0);
    EXPECT_EQ (g.wrap (-0.5), 786431.5);
    EXPECT_EQ (g.wrap (90.0 * 44100.0), 36840.0);
    EXPECT_EQ (g.wrap (std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ (g.wrap (std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ (g.wrap (-std::numeric_limits<double>::infinity()), 0.0);
    g.setSampleRate (44100.0);
    EXPECT_EQ (g.wrap (g.rightLead - g.rightLeadWraps), 36840.0);

    // The quick wrap of the per-frame steps lands where the full one does, for every kind of value.
    const double inf = std::numeric_limits<double>::infinity();
    for (double p : { 0.0, 0.5, 786431.75, 786432.0, 786432.5, 1572863.0, 1572864.0, 1572865.0, 1e9, 1e300, inf,
                      -inf, -0.0, -1e-300, -0.5, -786432.0, -786433.0, -1e12, std::numeric_limits<double>::quiet_NaN() })
    {
        const double quick = g.wrapQuick (p), full = g.wrap (p);
        EXPECT_TRUE (std::memcmp (&quick, &full, sizeof quick) == 0) << p << ": " << quick << " vs " << full;
    }

    // The right reader runs 90 s of output ahead: at 44100 Hz, 36840 frames after wrapping.
    double wrapped = 0.0;
    EXPECT_EQ (GrainPlayer::wrapOnce (GrainPlayer::rightPositionOf (786431.0, g.rightLead, g.rightLeadWraps), wrapped), 36839.0);
    EXPECT_EQ (GrainPlayer::wrapOnce (GrainPlayer::rightPositionOf (0.0, g.rightLead, g.rightLeadWraps), wrapped), 36840.0);
    EXPECT_EQ (GrainPlayer::wrapOnce (786432.0, wrapped), 0.0);
}
