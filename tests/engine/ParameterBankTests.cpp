#include "RampTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using namespace ramptest;

namespace
{
// Reads the float member of the value, so it suits float curves only; integer parameters are read
// through asInt.
float engineValue (const ParameterBank* bank, int index) { return bank->records[index].value.asFloat; }

constexpr float nanValue = std::numeric_limits<float>::quiet_NaN();
constexpr float infValue = std::numeric_limits<float>::infinity();
} // namespace

TEST (ParameterBank, StartsAtTableDefaults)
{
    auto bank = makeTableBank();
    // The default is a position, not an engine value: 0.2 in the range 0.03 to 3 gives 0.2 * 2.97
    // + 0.03 = 0.624.
    EXPECT_NEAR (engineValue (bank.get(), paramHighcutResonance), 0.624f, 1e-6f);
    EXPECT_FLOAT_EQ (engineValue (bank.get(), paramMainVolume), 0.7f);
    EXPECT_EQ (bank->smoothingCount, 0u);
    EXPECT_EQ (bank->changedCount, 0u);
}

TEST (ParameterBank, SmoothedRampRisesLinearlyAndLandsOnTarget)
{
    auto bank = makeTableBank (100.0f);
    auto* b = bank.get();
    // A plain set puts the start at exactly 0.2, so the ramp covers 0.4 in 100 samples, 0.004
    // each.
    setParameterValue (b, paramNoise, 0.2f, false);
    setSmoothed (b, paramNoise, 0.6f, 1.0f); // 100 samples

    EXPECT_NEAR (b->records[paramNoise].increment, 0.004f, 1e-7f);
    float previous = engineValue (b, paramNoise);
    int steps = 0;
    // The cap of 1000 steps keeps a ramp that fails to end from hanging the test.
    while (b->records[paramNoise].ramping == 1 && steps < 1000)
    {
        advanceParameterRamps (b);
        const float v = engineValue (b, paramNoise);
        EXPECT_GE (v, previous);
        EXPECT_LE (v, 0.6f);
        previous = v;
        ++steps;
    }
    // Repeated adding of 0.004 rounds, so step 100 may stop at or just short of the target and
    // need one more pass to end the ramp.
    EXPECT_GE (steps, 100);
    EXPECT_LE (steps, 101);
    EXPECT_EQ (engineValue (b, paramNoise), b->records[paramNoise].mappedTarget.asFloat);
    EXPECT_EQ (b->records[paramNoise].increment, 0.0f);
}

TEST (ParameterBank, FallingRampClampsAtTarget)
{
    auto bank = makeTableBank (1000.0f);
    auto* b = bank.get();
    // Each pass subtracts 0.02. Twenty passes are twice the length needed, so a missing clamp
    // would carry the value below the range minimum of 0.03.
    setSmoothed (b, paramHighcutResonance, 0.0f, 0.01f); // from 0.2, 10 samples
    for (int i = 0; i < 20; ++i)
        advanceParameterRamps (b);
    EXPECT_EQ (b->records[paramHighcutResonance].ramping, 0);
    EXPECT_FLOAT_EQ (engineValue (b, paramHighcutResonance), 0.03f);
}

// The default position is already 0.5, so the increment is zero. A ramp ends by passing its target
// in the direction of travel, which a zero increment cannot do, so the ramping flag stays set
// while the value holds.
TEST (ParameterBank, SmoothedSetToCurrentPositionKeepsRampingWithSameValue)
{
    auto bank = makeTableBank();
    auto* b = bank.get();
    setSmoothed (b, paramWobble, 0.5f, 0.01f);
    EXPECT_EQ (b->records[paramWobble].ramping, 1);
    EXPECT_EQ (b->records[paramWobble].increment, 0.0f);
    for (int i = 0; i < 5; ++i)
        advanceParameterRamps (b);
    EXPECT_EQ (b->records[paramWobble].ramping, 1);
    EXPECT_FLOAT_EQ (engineValue (b, paramWobble), 0.5f);
}

TEST (ParameterBank, IntegerAndSquaredCurves)
{
    BankPtr bank (createParameterBank (2, 44100.0f));
    auto* b = bank.get();
    initParameter (b, 0, "int", parameterCurveInteger, 0.0f, parameterValueFromInt (0), parameterValueFromInt (5));
    initParameter (b, 1, "sq", parameterCurveSquared, 0.5f, parameterValueFromFloat (0.0f), parameterValueFromFloat (4.0f));

    // 0.99 * 5 is 4.95, which truncates to 4; only the full position 1.0 reaches the maximum of 5.
    setParameterValue (b, 0, 0.99f, false);
    EXPECT_EQ (b->records[0].value.asInt, 4);
    setParameterValue (b, 0, 1.0f, false);
    EXPECT_EQ (b->records[0].value.asInt, 5);
    EXPECT_FALSE (isContinuousParameter (b, 0));

    // Squared maps 0.5 to 0.5 * 0.5 * 4 = 1. Normalising inverts this with a square root: sqrt(1 /
    // 4) = 0.5.
    EXPECT_FLOAT_EQ (b->records[1].value.asFloat, 1.0f);
    EXPECT_FLOAT_EQ (normaliseParameterValue (b, 1, parameterValueFromFloat (1.0f)), 0.5f);
    EXPECT_FLOAT_EQ (normaliseParameterValue (b, 0, parameterValueFromInt (4)), 0.8f);
    EXPECT_TRUE (isContinuousParameter (b, 1));
}

TEST (ParameterBank, ChangedListHoldsEachIndexOnce)
{
    auto bank = makeTableBank();
    auto* b = bank.get();
    markParameterChanged (b, 3);
    markParameterChanged (b, 3);
    markParameterChanged (b, 7);

    unsigned count = 0;
    const int32_t* list = takeChangedParameters (b, &count);
    ASSERT_EQ (count, 2u);
    EXPECT_EQ (list[0], 3);
    EXPECT_EQ (list[1], 7);
    // Taking the list resets the flags as well as the count. A flag left set would make the next
    // mark of index 3 look like a duplicate and lose the change.
    EXPECT_EQ (b->records[3].changed, 0);
    EXPECT_EQ (b->changedCount, 0u);

    markParameterChanged (b, 3);
    EXPECT_EQ (b->changedCount, 1u);
    clearChangedParameters (b);
    EXPECT_EQ (b->records[3].changed, 0);
    takeChangedParameters (b, &count);
    EXPECT_EQ (count, 0u);
}

TEST (ParameterBank, SmoothingListAppendsOnce)
{
    auto bank = makeTableBank();
    auto* b = bank.get();
    // Enabling smoothing again must not add a second entry, or a pass over the list would step the
    // same ramp twice per sample.
    for (int i = 0; i < 3; ++i)
        setSmoothed (b, paramGrain, 0.1f * i, 0.01f);
    setSmoothed (b, paramNoise, 0.3f, 0.01f);
    ASSERT_EQ (b->smoothingCount, 2u);
    EXPECT_EQ (b->smoothingList[0], paramGrain);
    EXPECT_EQ (b->smoothingList[1], paramNoise);
}

TEST (ParameterBank, RateChangeEndsEveryRamp)
{
    auto bank = makeTableBank();
    auto* b = bank.get();
    setSmoothed (b, paramNoise, 0.9f, 1.0f);
    setSmoothed (b, paramChorusFreq, 0.0f, 1.0f);
    // One pass of a one-second ramp leaves both values far from their targets, so reaching them
    // below must come from the rate change. Their increments were worked out for the old rate.
    advanceParameterRamps (b);

    setParameterBankRate (b, 48000.0f);
    EXPECT_EQ (b->rate, 48000.0f);
    EXPECT_EQ (b->records[paramNoise].ramping, 0);
    EXPECT_FLOAT_EQ (engineValue (b, paramNoise), 0.9f);
    EXPECT_FLOAT_EQ (engineValue (b, paramChorusFreq), 0.0f);
    // The two entries come from the setSmoothed calls above.
    EXPECT_EQ (b->changedCount, 2u) << "a rate change marks nothing new";
}

TEST (ParameterBank, SetTargetsJumpsWithoutMarking)
{
    auto bank = makeTableBank();
    auto* b = bank.get();
    float values[parameterCount];
    for (int i = 0; i < parameterCount; ++i)
        values[i] = 1.0f;
    // Reads one normalised target per parameter, in index order. Position 1.0 puts the resonance
    // at its maximum of 3.
    setParameterTargets (b, values);
    EXPECT_FLOAT_EQ (engineValue (b, paramHighcutResonance), 3.0f);
    EXPECT_EQ (b->changedCount, 0u);
    const float* snapshot = getParameterTargets (b);
    // The snapshot holds normalised targets, not engine values.
    EXPECT_EQ (snapshot[paramChorusFreq], 1.0f);
}

TEST (ParameterBank, RangeChangeRemapsTarget)
{
    auto bank = makeTableBank();
    auto* b = bank.get();
    setParameterRange (b, paramChorusFreq, parameterValueFromFloat (0.0f), parameterValueFromFloat (10.0f));
    // The normalised target of 0.3 is kept and mapped again through the new range, giving 3.
    EXPECT_FLOAT_EQ (b->records[paramChorusFreq].mappedTarget.asFloat, 3.0f);
    setParameterValue (b, paramChorusFreq, 0.5f, false);
    EXPECT_FLOAT_EQ (engineValue (b, paramChorusFreq), 5.0f);
}

namespace
{
// Compares the value through its integer view and the position through memcmp, so even 0.0 and
// -0.0 count as different. Both banks must have the same record count.
bool sameRecords (const ParameterBank* a, const ParameterBank* b)
{
    for (uint32_t i = 0; i < a->count; ++i)
    {
        const ParameterRecord& x = a->records[i];
        const ParameterRecord& y = b->records[i];
        if (x.value.asInt != y.value.asInt || std::memcmp (&x.current, &y.current, sizeof (float)) != 0
            || x.ramping != y.ramping || x.increment != y.increment)
            return false;
    }
    return true;
}
} // namespace

// The processor's per-block feed (most blocks set every parameter to where it already is), with
// moves, plain sets, a range change and a rate change between blocks: the bank's passes, which
// skip the ramps that stand still, leave every record exactly where the direct pass does.
TEST (ParameterBank, RampPassesMatchTheDirectPassBitForBit)
{
    auto bank = makeTableBank();
    auto direct = makeTableBank();
    // Parameter 3 squared and 5 with a negative minimum, to cover both engine formulas.
    for (ParameterBank* b : { bank.get(), direct.get() })
    {
        initParameter (b, 3, "Squared", parameterCurveSquared, 0.5f, parameterValueFromFloat (0.0f), parameterValueFromFloat (4.0f));
        initParameter (b, 5, "Offset", parameterCurveLinear, 0.5f, parameterValueFromFloat (-2.0f), parameterValueFromFloat (3.0f));
    }
    const int blockLength = 64;
    for (int block = 0; block < 300; ++block)
    {
        for (ParameterBank* b : { bank.get(), direct.get() })
        {
            for (int i = 0; i < parameterCount; ++i)
            {
                float value = b->records[i].target;
                if (block % 10 == 3 && i % 3 == 0)
                    value = std::fmod (value + 0.37f, 1.0f);  // a move
                if (block % 25 == 7 && i == 4)
                    value = b->records[i].current;  // exactly the ramp position
                setSmoothed (b, i, value, blockLength / 44100.0f);
            }
            if (block == 40)
                setParameterValue (b, 7, 0.9f, false);
            if (block == 150)
                setParameterBankRate (b, 48000.0f);
        }
        for (int j = 0; j < blockLength; ++j)
        {
            // Range changes in the middle of a block, once the ramps have settled.
            for (ParameterBank* b : { bank.get(), direct.get() })
            {
                if (block == 90 && j == 30)
                    setParameterRange (b, paramChorusFreq, parameterValueFromFloat (0.0f), parameterValueFromFloat (10.0f));
                if (block == 200 && j == 40)
                    setParameterRange (b, paramWobble, parameterValueFromFloat (0.5f), parameterValueFromFloat (0.75f));
            }
            ASSERT_TRUE (motionIsKept (bank.get())) << "block " << block << " frame " << j;
            advanceParameterRamps (bank.get());
            directRampPass (direct.get());
            ASSERT_TRUE (sameRecords (bank.get(), direct.get())) << "block " << block << " frame " << j;
        }
    }
    EXPECT_FLOAT_EQ (engineValue (bank.get(), paramWobble), 0.5f + 0.25f * bank->records[paramWobble].target);
}

// One automation move over a 512-sample block, then the processor's per-block feed. Many moves end
// a hair from their target, where the step computed from what is left is below half a float step:
// position and value no longer change, and the ramp never ends. Such a record stands still, and the
// bank's passes (which skip it) leave every record exactly where the direct pass does, also across
// range changes.
TEST (ParameterBank, RampsTooSmallToMoveStandStillAndStepAsTheDirectPassDoes)
{
    struct Move { int index; float from, to; bool mustStick; };
    std::vector<Move> moves = { { paramWobble, 0.5f, 0.3f, true }, { paramChorus, 0.5f, 0.9f, true } };
    std::mt19937 random (17);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    for (int n = 0; n < 60; ++n)
        moves.push_back ({ (int) (random() % (unsigned) parameterCount), unit (random), unit (random), false });

    const int blockLength = 512;
    int stuck = 0;
    for (const Move& m : moves)
    {
        auto bank = makeTableBank();
        auto direct = makeTableBank();
        for (int block = 0; block < 6; ++block)
        {
            for (ParameterBank* b : { bank.get(), direct.get() })
            {
                if (block == 0)
                    setParameterValue (b, m.index, m.from, false);
                for (int i = 0; i < parameterCount; ++i)
                    setSmoothed (b, i, block == 1 && i == m.index ? m.to : b->records[i].target, blockLength / 44100.0f);
            }
            const ParameterRecord& r = bank->records[m.index];
            const bool cannotMove = r.ramping == 1 && r.increment != 0.0f && r.current + r.increment == r.current;
            if (block == 2)
            {
                stuck += cannotMove ? 1 : 0;
                EXPECT_TRUE (cannotMove || ! m.mustStick) << m.index << " " << m.from << " -> " << m.to;
            }
            for (int j = 0; j < blockLength; ++j)
            {
                if (block == 4 && j == 100)
                    for (ParameterBank* b : { bank.get(), direct.get() })
                        setParameterRange (b, m.index, parameterValueFromFloat (-1.0f), parameterValueFromFloat (2.0f));
                ASSERT_EQ (isParameterRampStill (&r), directStepChangesNothing (r))
                    << m.index << " " << m.from << " -> " << m.to << " block " << block << " frame " << j;
                ASSERT_TRUE (motionIsKept (bank.get()))
                    << m.index << " " << m.from << " -> " << m.to << " block " << block << " frame " << j;
                advanceParameterRamps (bank.get());
                directRampPass (direct.get());
                ASSERT_TRUE (sameRecords (bank.get(), direct.get()))
                    << m.index << " " << m.from << " -> " << m.to << " block " << block << " frame " << j;
            }
            // After the move's last step: an ended ramp's value follows only at its next step.
            if (block == 1)
                for (ParameterBank* b : { bank.get(), direct.get() })
                    setParameterRange (b, m.index, parameterValueFromFloat (0.0f), parameterValueFromFloat (2.0f));
        }
        // A ramp that stands still stays where the steps left it, less than a block of half float
        // steps (512 x 2^-25 below 1) from its target, on the new span of 3.
        EXPECT_NEAR (engineValue (bank.get(), m.index), 3.0f * m.to - 1.0f, 3.0 * 512.0 * std::ldexp (1.0, -25));
    }
    EXPECT_GT (stuck, 0);
}

// Every record keeps whether its next ramp step would change it, through every operation that can
// change that: smoothed sets (moves, to the target, to the exact position, by steps too small to
// move it), plain sets, range changes (also while a value lags its position), rate and smoothing
// time changes, and the steps themselves as ramps end or stop moving. The kept answer is
// checked against the direct step after each operation and each step, for the three curves.
TEST (ParameterBank, EveryRecordKeepsWhetherItsNextStepMovesIt)
{
    BankPtr bank (createParameterBank (6, 44100.0f));
    auto* b = bank.get();
    for (int i = 0; i < 6; ++i)
    {
        if (i % 3 == 0)
            initParameter (b, i, "linear", parameterCurveLinear, 0.5f, parameterValueFromFloat (-2.0f), parameterValueFromFloat (3.0f));
        else if (i % 3 == 1)
            initParameter (b, i, "squared", parameterCurveSquared, 0.3f, parameterValueFromFloat (0.0f), parameterValueFromFloat (4.0f));
        else
            initParameter (b, i, "integer", parameterCurveInteger, 0.2f, parameterValueFromInt (0), parameterValueFromInt (5));
    }
    ASSERT_TRUE (motionIsKept (b));

    std::mt19937 random (5);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    int moving = 0, standing = 0, ended = 0, stoppedShort = 0;
    for (int op = 0; op < 20000; ++op)
    {
        const int i = (int) (random() % 6u);
        const ParameterRecord& r = b->records[i];
        const float seconds = (float) (1 + random() % 512) / 44100.0f;
        switch (random() % 12u)
        {
            case 0: setSmoothed (b, i, unit (random), seconds); break;
            case 1: setSmoothed (b, i, r.target, seconds); break;
            case 2: setSmoothed (b, i, r.current, seconds); break;
            // A hair from the position: steps below half a float step there.
            case 3: setSmoothed (b, i, std::nextafter (r.current, 2.0f), 512.0f / 44100.0f); break;
            case 4: setParameterValue (b, i, unit (random), false); break;
            case 5:
                if (r.curve == parameterCurveInteger)
                    setParameterRange (b, i, parameterValueFromInt ((int32_t) (random() % 3u)), parameterValueFromInt (3 + (int32_t) (random() % 5u)));
                else
                    setParameterRange (b, i, parameterValueFromFloat (unit (random) - 1.0f), parameterValueFromFloat (unit (random) + 1.0f));
                break;
            case 6: setParameterBankRate (b, random() % 2u == 0 ? 44100.0f : 96000.0f); break;
            case 7: setSmoothingTime (b, i, seconds); break;
            // A step that moves below 0.5 and stands still above it, where float steps are twice
            // as large: the ramp stops moving at one of its steps, short of its target.
            case 8:
                setParameterValue (b, i, 0.5f - std::ldexp (1.0f, -20), false);
                setSmoothed (b, i, 0.5f - std::ldexp (1.0f, -20) + 0.75f * std::ldexp (1.0f, -16), 512.0f / 44100.0f);
                break;
            default:
                for (int n = (int) (random() % 700u); n > 0; --n)
                {
                    int wasMoving[6];
                    for (int k = 0; k < 6; ++k)
                        wasMoving[k] = b->records[k].moving;
                    advanceParameterRamps (b);
                    ASSERT_TRUE (motionIsKept (b)) << "operation " << op << " step " << n;
                    for (int k = 0; k < 6; ++k)
                        if (wasMoving[k] != 0 && b->records[k].moving == 0)
                            (b->records[k].ramping != 0 ? stoppedShort : ended) += 1;
                }
                break;
        }
        ASSERT_TRUE (motionIsKept (b)) << "operation " << op;
        for (int k = 0; k < 6; ++k)
            (b->records[k].moving != 0 ? moving : standing) += 1;
    }
    // Both answers came up often, and steps both ended ramps and stopped them short.
    EXPECT_GT (moving, 5000);
    EXPECT_GT (standing, 50000);
    EXPECT_GT (ended, 100);
    EXPECT_GT (stoppedShort, 100);
}

// A ramp shorter than one sample (or with a zero or broken time or rate) must still be a ramp of
// at least one sample that ends, never a division by zero.
TEST (ParameterBankFaults, SubSampleRampsTakeOneSample)
{
    const float times[] = { 0.0f, 1e-9f, -1.0f, nanValue, infValue };
    for (float seconds : times)
    {
        auto bank = makeTableBank();
        auto* b = bank.get();
        setSmoothed (b, paramNoise, 0.8f, seconds);
        EXPECT_TRUE (std::isfinite (b->records[paramNoise].increment)) << seconds;
        advanceParameterRamps (b);
        EXPECT_FLOAT_EQ (engineValue (b, paramNoise), 0.8f) << "one sample reaches the target";
        // The first pass may land exactly on the target with the ramp still running; the second
        // passes it, clamps and clears the flag.
        advanceParameterRamps (b);
        EXPECT_EQ (b->records[paramNoise].ramping, 0) << seconds;
        EXPECT_FLOAT_EQ (engineValue (b, paramNoise), 0.8f) << seconds;
    }
}

TEST (ParameterBankFaults, NonFiniteValuesNeverEnterTheBank)
{
    auto bank = makeTableBank();
    auto* b = bank.get();
    setSmoothed (b, paramNoise, nanValue, 0.01f);
    setParameterValue (b, paramGrain, infValue, false);
    setParameterValue (b, paramGrain, -infValue, true);
    setParameterBankRate (b, nanValue);
    setParameterBankRate (b, 0.0f);
    initParameter (b, paramWobble, "Wobble", parameterCurveLinear, nanValue, parameterValueFromFloat (0.0f),
                   parameterValueFromFloat (1.0f));
    setParameterRange (b, paramChorus, parameterValueFromFloat (nanValue), parameterValueFromFloat (1.0f));

    // Neither the NaN rate nor the zero rate replaces the one given at creation.
    EXPECT_EQ (b->rate, 44100.0f);
    // A broken increment would reach the position only when a ramp advances, so the records are
    // checked after each of several passes.
    for (int step = 0; step < 3; ++step)
    {
        advanceParameterRamps (b);
        for (int i = 0; i < parameterCount; ++i)
        {
            EXPECT_TRUE (std::isfinite (b->records[i].target)) << i;
            EXPECT_TRUE (std::isfinite (b->records[i].current)) << i;
            EXPECT_TRUE (std::isfinite (b->records[i].value.asFloat)) << i;
        }
    }
    // Rejected sets leave the defaults in place, 0.15 and 0.5.
    EXPECT_FLOAT_EQ (engineValue (b, paramNoise), 0.15f);
    EXPECT_FLOAT_EQ (engineValue (b, paramGrain), 0.5f);
}

TEST (ParameterBankFaults, DegenerateRangeNormalisesToZero)
{
    BankPtr bank (createParameterBank (1, 44100.0f));
    initParameter (bank.get(), 0, "flat", parameterCurveLinear, 0.5f, parameterValueFromFloat (2.0f),
                   parameterValueFromFloat (2.0f));
    // The span is 2 - 2 = 0, so a plain division would be 0 / 0 and give NaN.
    EXPECT_EQ (normaliseParameterValue (bank.get(), 0, parameterValueFromFloat (2.0f)), 0.0f);
}
