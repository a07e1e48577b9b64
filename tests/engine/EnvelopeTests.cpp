/*
 * Steps a linear attack, decay, sustain and release envelope sample by sample and compares its
 * stages, counters and levels with worked values. A fixture initialises and triggers the envelope,
 * so a test starts with the first attack step. A time setting becomes a sample count through its
 * square root: 0.01 at 44100 Hz is sqrt (0.01) = 0.1 s, or 4410 samples. The EnvelopeFaults tests
 * pass meaningless rates and settings and expect short, finite stages.
 */
#include "Envelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
struct EnvelopeFixture
{
    EnvelopeSettings settings;
    Envelope env {};

    EnvelopeFixture (float attack, float decay, float sustain, float release, float rate = 44100.0f)
        : settings { attack, decay, sustain, release }
    {
        initEnvelope (&env, &settings, rate);
        triggerEnvelope (&env);
    }

    // Steps until idle (or limit), returns the number of steps that produced a non-idle output.
    int stepsUntilIdle (int limit = 10000000)
    {
        // The step that turns the envelope idle is counted too, so a release of 8820 samples
        // returns 8820 when counted from its start.
        int n = 0;
        while (n < limit)
        {
            stepEnvelope (&env);
            ++n;
            if (env.stage == envelopeIdle)
                break;
        }
        return n;
    }
};
} // namespace

TEST (Envelope, AttackClimbsForCountMinusOneSamplesThenDecays)
{
    EnvelopeFixture f (0.01f, 0.25f, 0.5f, 0.1f);
    EXPECT_EQ (f.env.attackCount, 4410);
    float level = 0.0f;
    // The attack counts 4410 samples, but only 4409 of them rise, each by 1/4410; the last one
    // already gives the first decay value.
    for (int i = 0; i < 4409; ++i)
    {
        const float next = stepEnvelope (&f.env);
        EXPECT_GT (next, level);
        level = next;
    }
    EXPECT_NEAR (level, 4409.0f / 4410.0f, 1e-4f);
    EXPECT_EQ (f.env.stage, envelopeAttack);

    const float firstDecay = stepEnvelope (&f.env);
    EXPECT_EQ (f.env.stage, envelopeDecay);
    EXPECT_LT (firstDecay, level);
    EXPECT_EQ (f.env.decayCount, 22050); // sqrt(0.25) s
}

TEST (Envelope, StageTimesAreRaisedAndWrittenBack)
{
    EnvelopeFixture f (0.0f, 0.0f, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ (f.settings.attack, 0.0001f);
    EXPECT_FLOAT_EQ (f.settings.decay, 0.0001f);
    EXPECT_FLOAT_EQ (f.settings.release, 0.0001f);
    EXPECT_FLOAT_EQ (f.settings.sustain, 0.5f);
    EXPECT_EQ (f.env.attackCount, 441);
    EXPECT_EQ (f.env.releaseCount, 441);
    EXPECT_NEAR (f.env.sustainLevel, std::sqrt (0.5f), 1e-7f);
}

TEST (Envelope, FullSustainHoldsTheAttackPeak)
{
    EnvelopeFixture f (0.01f, 0.01f, 1.0f, 0.01f);
    EXPECT_EQ (f.env.decayIncrement, 0.0);
    float level = 0.0f;
    // Attack and decay take 4410 samples each, so 20000 steps end well inside the sustain. The
    // level stays at 4409/4410 and is not lifted to 1.
    for (int i = 0; i < 20000; ++i)
        level = stepEnvelope (&f.env);
    EXPECT_EQ (f.env.stage, envelopeSustain);
    EXPECT_NEAR (level, 4409.0f / 4410.0f, 1e-4f);
}

TEST (Envelope, ZeroSustainEndsAfterTheDecay)
{
    EnvelopeFixture f (0.0001f, 0.0001f, 0.0f, 0.0001f);
    float last = 1.0f;
    // Both stages count 441 samples. 440 steps rise and the next 440 are decay, which leaves one
    // decay step; that one returns exact zero and goes straight to idle.
    for (int i = 0; i < 440 + 440; ++i)
        last = stepEnvelope (&f.env);
    EXPECT_NEAR (last, 0.0f, 0.01f);
    EXPECT_EQ (f.env.stage, envelopeDecay);
    EXPECT_EQ (stepEnvelope (&f.env), 0.0f);
    EXPECT_EQ (f.env.stage, envelopeIdle);
}

TEST (Envelope, ReleaseFallsLinearlyFromWhereItWas)
{
    EnvelopeFixture f (1.0f, 0.01f, 1.0f, 0.04f); // 44100-sample attack, 8820-sample release
    while (f.env.level < 0.3f)
        stepEnvelope (&f.env);
    const float start = f.env.level;
    releaseEnvelope (&f.env);
    EXPECT_EQ (f.env.stage, envelopeRelease);
    // The fall is spread over all 8820 samples whatever the starting level: from 0.3 each step
    // loses 0.3/8820, so an early release lasts as long as a late one.
    EXPECT_NEAR (f.env.releaseIncrement, -start / 8820.0, 1e-9);

    stepEnvelope (&f.env);
    const Envelope snapshot = f.env;
    releaseEnvelope (&f.env); // a second release changes nothing
    EXPECT_EQ (f.env.counter, snapshot.counter);
    EXPECT_EQ (f.env.releaseIncrement, snapshot.releaseIncrement);

    const int steps = 1 + f.stepsUntilIdle();
    EXPECT_EQ (steps, 8820);
    EXPECT_EQ (f.env.level, 0.0f);

    releaseEnvelope (&f.env); // idle: nothing changes
    EXPECT_EQ (f.env.stage, envelopeIdle);
}

TEST (Envelope, RetriggerRestartsFromZero)
{
    EnvelopeFixture f (0.01f, 0.01f, 1.0f, 0.01f);
    for (int i = 0; i < 1000; ++i)
        stepEnvelope (&f.env);
    triggerEnvelope (&f.env);
    EXPECT_EQ (f.env.stage, envelopeAttack);
    EXPECT_EQ (f.env.level, 0.0f);
}

// At a rate so low that the attack rounds to no samples, the attack lasts one sample.
TEST (EnvelopeFaults, AttackRoundingToZeroLastsOneSample)
{
    // The shortest attack is 0.01 s, so 50 Hz gives half a sample, which cuts to zero. A count of
    // zero would leave no finite increment per sample, so the count is held at one.
    const float rates[] = { 1.0f, 50.0f, 0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN() };
    for (float rate : rates)
    {
        EnvelopeFixture f (0.0f, 0.1f, 1.0f, 0.5f, rate); // the voices' decay and sustain
        EXPECT_EQ (f.env.attackCount, 1) << rate;
        EXPECT_TRUE (std::isfinite (f.env.attackIncrement)) << rate;
        stepEnvelope (&f.env);
        EXPECT_NE (f.env.stage, envelopeAttack) << "the attack took one sample";
        for (int i = 0; i < 100; ++i)
        {
            const float v = stepEnvelope (&f.env);
            EXPECT_TRUE (std::isfinite (v)) << rate;
            EXPECT_GE (v, 0.0f);
            EXPECT_LE (v, 1.0f);
        }
        releaseEnvelope (&f.env);
        EXPECT_LE (f.stepsUntilIdle (100), 100) << rate;
    }
}

TEST (EnvelopeFaults, NonFiniteSettingsGiveTheShortestStages)
{
    const float bad = std::numeric_limits<float>::quiet_NaN();
    EnvelopeFixture f (bad, std::numeric_limits<float>::infinity(), bad, bad);
    EXPECT_EQ (f.env.attackCount, 441);
    EXPECT_EQ (f.env.decayCount, 441);
    EXPECT_EQ (f.env.releaseCount, 441);
    EXPECT_EQ (f.env.sustainLevel, 0.0f);
    EXPECT_LE (f.stepsUntilIdle(), 441 * 3);
}
