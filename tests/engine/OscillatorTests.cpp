/*
 * Checks an oscillator that reads a 256-sample table at a moving phase. Each nextSample call first
 * advances the phase by frequency * 256 / sample rate, then wraps it and blends the two
 * neighbouring samples, so setPhase gives the position before the step, not the one that is read.
 * The caller passes the table on every call, and the phase carries over between calls. The last
 * two tests feed extreme steps and compare the result with a plainly written wrap.
 */
#include "WavetableOscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Sample i holds i / 256, so an output value reveals the position it was read from, and all
// entries lie in [0, 1).
std::vector<float> rampTable()
{
    std::vector<float> t (WavetableOscillator::tableSize);
    for (int i = 0; i < WavetableOscillator::tableSize; ++i)
        t[(size_t) i] = (float) i / 256.0f;
    return t;
}
} // namespace

TEST (WavetableOscillator, InterpolatesAndWrapsFromLastSampleToFirst)
{
    auto table = rampTable();
    WavetableOscillator osc (256.0); // one table sample per hertz

    // 255.5: halfway between table[255] and table[0].
    osc.setPhase (0.0);
    EXPECT_FLOAT_EQ (osc.nextSample (table.data(), 255.5), 0.5f * (table[255] + table[0]));

    // Landing exactly on 256 reads table[0].
    osc.setPhase (255.0);
    EXPECT_FLOAT_EQ (osc.nextSample (table.data(), 1.0), table[0]);
    EXPECT_EQ (osc.getPhase(), 0.0);

    // The phase moves to 10.25, so table[10] weighs 0.75 and table[11] weighs 0.25.
    osc.setPhase (10.0);
    EXPECT_FLOAT_EQ (osc.nextSample (table.data(), 0.25), 0.75f * table[10] + 0.25f * table[11]);
}

TEST (WavetableOscillator, FrequencyZeroHoldsThePhase)
{
    auto table = rampTable();
    WavetableOscillator osc (44100.0);
    osc.setPhase (37.25);
    const float first = osc.nextSample (table.data(), 0.0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (osc.nextSample (table.data(), 0.0), first);
    EXPECT_EQ (osc.getPhase(), 37.25);
}

// The first call moves the phase to 100 and the second to 120. Since b is the negated ramp,
// -a[120] shows both that the new table is read and that the phase did not restart.
TEST (WavetableOscillator, TableSwitchKeepsThePhase)
{
    auto a = rampTable();
    std::vector<float> b (256);
    for (int i = 0; i < 256; ++i)
        b[(size_t) i] = -a[(size_t) i];
    WavetableOscillator osc (256.0);
    osc.setPhase (0.0);
    osc.nextSample (a.data(), 100.0);
    EXPECT_FLOAT_EQ (osc.nextSample (b.data(), 20.0), -a[120]);
}

TEST (WavetableOscillator, PlaysTheRequestedFrequency)
{
    std::vector<float> sine (256);
    for (int i = 0; i < 256; ++i)
        sine[(size_t) i] = std::sin (2.0 * M_PI * i / 256.0);
    WavetableOscillator osc (44100.0);
    int crossings = 0;
    float previous = osc.nextSample (sine.data(), 441.0);
    for (int n = 1; n < 44100; ++n)
    {
        const float v = osc.nextSample (sine.data(), 441.0);
        // Counts upward zero crossings only, one per cycle. The loop and the call before it cover
        // 44100 samples, one second, and a crossing at either end may fall outside, hence the
        // tolerance of 1.
        if (previous < 0.0f && v >= 0.0f)
            ++crossings;
        previous = v;
    }
    EXPECT_NEAR (crossings, 441, 1);

    osc.setSampleRate (22050.0);
    EXPECT_EQ (osc.getSampleRate(), 22050.0);
}

// Any increment, however large or broken, gives a finite value read from inside the table.
TEST (WavetableOscillatorFaults, WrapIsBoundedForEveryIncrement)
{
    auto table = rampTable();
    const double frequencies[] = { 1e12, 1e300, std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(), -5.0, -1e200 };
    for (double f : frequencies)
    {
        WavetableOscillator osc (44100.0);
        for (int i = 0; i < 4; ++i)
        {
            const float v = osc.nextSample (table.data(), f);
            EXPECT_TRUE (std::isfinite (v)) << f;
            // Blending two ramp samples cannot leave [0, 1), so a value outside it means a read
            // beyond the table. Repeating the call catches a bad phase carried into the next step.
            EXPECT_GE (v, 0.0f) << f;
            EXPECT_LT (v, 1.0f) << f;
            EXPECT_GE (osc.getPhase(), 0.0) << f;
            EXPECT_LT (osc.getPhase(), 256.0) << f;
        }
        // And the oscillator still plays normally afterwards.
        osc.setPhase (0.0);
        osc.nextSample (table.data(), 44100.0 / 256.0 * 3.0);
        EXPECT_NEAR (osc.getPhase(), 3.0, 1e-9) << f;
    }
}

// The inline step tests each wrap case only where it can arise; for ordinary, exact-boundary,
// huge, negative and non-finite steps it lands where the full wrap does, bit for bit.
TEST (WavetableOscillator, StepMatchesTheFullWrapBitForBit)
{
    auto table = rampTable();
    // At this rate 44100 / 256 steps one sample, 44100 a full table and 88200 two tables, which a
    // single subtraction cannot wrap. From phase 0, -1e-12 gives a negative so small that adding
    // 256 rounds to 256 itself, just out of range.
    const double frequencies[] = { 0.0, 440.0, 44100.0 / 256.0, 44100.0 - 1e-9, 44100.0, 44100.0 * 1.5, 88200.0,
                                   3e6, 1e12, 1e300, std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(), -1e-12, -5.0, -44100.0, -1e200 };
    const double starts[] = { 0.0, 0.5, 128.0, 255.0, 255.999999999 };
    for (double start : starts)
        for (double f : frequencies)
        {
            WavetableOscillator osc (44100.0), direct (44100.0);
            osc.setPhase (start);
            direct.setPhase (start);
            for (int i = 0; i < 3; ++i)
            {
                const float v = osc.nextSample (table.data(), f);
                // The full form: one subtraction, then setPhase's complete wrap.
                double phase = direct.getPhase() + f * (256.0 * (1.0 / 44100.0));
                if (phase >= 256.0)
                    phase -= 256.0;
                direct.setPhase (phase);
                const int k = (int) direct.getPhase();
                const float frac = (float) (direct.getPhase() - k);
                // The mask makes sample 0 the neighbour of sample 255: (255 + 1) & 255 is 0.
                const float expected = (1.0f - frac) * table[(size_t) k] + frac * table[(size_t) ((k + 1) & 255)];
                ASSERT_EQ (osc.getPhase(), direct.getPhase()) << start << " " << f;
                ASSERT_EQ (v, expected) << start << " " << f;
            }
        }
}
