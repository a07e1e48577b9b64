/*
 * Checks the chorus delay line against delays worked out by hand, against a plain per-sample
 * formula and against silence processed frame by frame, and also checks the gain to decibel
 * conversion. Lines are created and initialised by one helper and owned by a smart pointer; a test
 * then sets phase, width or rate and feeds samples one at a time. Comparisons run two lines from
 * equal settings, so a difference in output, phase or index comes from the path under test. The
 * fault tests feed infinite, NaN and huge settings and look for a bounded swing and finite output.
 */
#include "ChorusDelayLine.h"
#include "Decibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace
{
struct LineDeleter { void operator() (ChorusDelayLine* l) const { destroyModDelay (l); } };
using LinePtr = std::unique_ptr<ChorusDelayLine, LineDeleter>;

// Width is in seconds and both rates are in Hz. The line comes back with its LFO at phase 0, the
// middle of the swing, and its buffer full of zeros.
LinePtr makeLine (float width, float rate, float lfoRate)
{
    LinePtr line (createModDelay());
    initModDelay (line.get(), width, rate, lfoRate);
    return line;
}

// A ramp from 1 to 1000 that then starts again: n = 0 gives 1, 999 gives 1000 and 1000 gives 1. It
// is never 0, so an output of 0 can come only from a part of the ring not yet written, and the
// value tells which sample was read.
float input (int n) { return (float) (n % 1000) + 1.0f; }
constexpr double pi = 3.14159265358979323846;
} // namespace

// With no swing the read position coincides with the write position, and the sample is stored
// before it is read, so the output is the current input.
TEST (ChorusDelayLine, HalfWidthZeroPassesTheInputThrough)
{
    auto line = makeLine (0.0f, 44100.0f, 0.7f);
    EXPECT_EQ (line->halfWidth, 0);
    for (int n = 0; n < 500; ++n)
        EXPECT_FLOAT_EQ (processModDelay (line.get(), input (n)), input (n));
}

TEST (ChorusDelayLine, HalfWidth44SwingsBetweenNoDelayAnd88Samples)
{
    // 88 / 44100 s at 44100 Hz is 88 samples, half of which is 44. The extra 1e-7 s adds about
    // 0.004 samples, which keeps float rounding from putting the product just below 88 and the
    // half width at 43.
    auto line = makeLine (88.0f / 44100.0f + 1e-7f, 44100.0f, 0.0f); // LFO frozen
    ASSERT_EQ (line->halfWidth, 44);
    EXPECT_EQ (line->readIndex, chorusDelayLineSize - 44);

    // The sine is 1 here, which moves the read position 44 samples forward from its centre, up to
    // the write position: delay 44 - 44 = 0.
    setModDelayPhase (line.get(), pi / 2.0);
    for (int n = 0; n < 300; ++n)
    {
        const float out = processModDelay (line.get(), input (n));
        EXPECT_NEAR (out, input (n), 1e-3f) << n;
    }

    auto late = makeLine (88.0f / 44100.0f + 1e-7f, 44100.0f, 0.0f);
    // The sine is -1, so the delay is 44 + 44 = 88 samples. The first 88 outputs come from the
    // zeros the ring starts with.
    setModDelayPhase (late.get(), 3.0 * pi / 2.0);
    for (int n = 0; n < 300; ++n)
    {
        const float out = processModDelay (late.get(), input (n));
        EXPECT_NEAR (out, n >= 88 ? input (n - 88) : 0.0f, 1e-3f) << n;
    }

    // The phase is left at 0, where the sine is 0 and the delay is the half width itself.
    auto centre = makeLine (88.0f / 44100.0f + 1e-7f, 44100.0f, 0.0f);
    for (int n = 0; n < 300; ++n)
    {
        const float out = processModDelay (centre.get(), input (n));
        EXPECT_NEAR (out, n >= 44 ? input (n - 44) : 0.0f, 1e-3f) << n;
    }
}

TEST (ChorusDelayLine, LfoCompletesOneCyclePerPeriod)
{
    // At 1000 samples per second a 10 Hz LFO turns once in 100 samples.
    auto line = makeLine (0.01f, 1000.0f, 10.0f);
    for (int n = 0; n < 100; ++n)
        processModDelay (line.get(), 0.0f);
    // Rounding may leave the phase just below a full turn rather than just above 0. Adding 0.001
    // before the modulo and taking it off afterwards makes both count as near zero: 6.2830 becomes
    // about -0.0002.
    EXPECT_NEAR (std::fmod (line->lfoPhase + 0.001, 6.2831855) - 0.001, 0.0, 1e-3);
}

TEST (ChorusDelayLine, WidthChangeKeepsReadBehindWrite)
{
    auto line = makeLine (0.0f, 44100.0f, 0.0f);
    for (int n = 0; n < 1000; ++n)
        processModDelay (line.get(), input (n));
    // 0.02 s at 44100 Hz is 882 samples, so the read index must now trail the write index by 441.
    // Adding the ring size before the modulo keeps the difference from going negative when the
    // indices lie on either side of the wrap.
    setModDelayWidth (line.get(), 0.02f);
    EXPECT_EQ (line->halfWidth, 441);
    EXPECT_EQ ((line->writeIndex - line->readIndex + chorusDelayLineSize) % chorusDelayLineSize, 441);
    EXPECT_EQ (line->width, 0.0f) << "the width field stays what init gave";
}

// The write index moves on before a sample is stored, so the ten samples lie in slots 1 to 10 and
// slot 5 still holds one after the reset. The half width is worked out again for the new rate:
// 0.01 * 48000 / 2 = 240.
TEST (ChorusDelayLine, ResetKeepsTheBufferAndRestartsIndices)
{
    auto line = makeLine (0.01f, 44100.0f, 0.0f);
    for (int n = 0; n < 10; ++n)
        processModDelay (line.get(), 5.0f);
    resetModDelay (line.get(), 48000.0f);
    EXPECT_EQ (line->writeIndex, 0);
    EXPECT_EQ (line->halfWidth, 240);
    EXPECT_EQ (line->readIndex, chorusDelayLineSize - 240);
    EXPECT_EQ (line->buffer[5], 5.0f);
}

namespace
{
// Unlike ==, this tells 0 from -0 and accepts two NaNs with the same bits.
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof a) == 0; }

// processModDelay written as the direct formula: the LFO step divided out every sample, fmod,
// floor and the index modulo, a sine every sample.
float directModDelay (ChorusDelayLine* line, float in)
{
    // The order matters: both indices advance, then the input is stored, then the output is read,
    // so a delay of 0 returns the current input.
    const int32_t size = line->size;
    line->readIndex = (line->readIndex + 1) % size;
    line->writeIndex = (line->writeIndex + 1) % size;
    line->buffer[line->writeIndex] = in;
    // Adding the ring size keeps the position from going negative when the sine pulls it below
    // slot 0; the modulo further down takes the size off again. This also uses the phase from
    // before the LFO step.
    const float p = std::sin ((float) line->lfoPhase) * (float) line->halfWidth + (float) size + (float) line->readIndex;
    // The phase is rounded to float at each sample, and that rounding accumulates, so a bit-exact
    // match depends on keeping it.
    const float wrapped = std::fmod ((float) (line->lfoPhase + 2.0 * pi * line->lfoRate / line->sampleRate), 6.2831855f);
    line->lfoPhase = std::isfinite (wrapped) ? wrapped : 0.0f;
    // Linear interpolation: a fraction of 0.25 gives three quarters of slot i and one quarter of
    // the next, which wraps to slot 0 at the end of the ring.
    const float frac = p - std::floor (p);
    const int32_t i = (int32_t) p % size;
    return (1.0f - frac) * line->buffer[i] + frac * line->buffer[(i + 1) % size];
}

// Sets the field alone, because the formula above works out its step anew from the rate at each
// sample. A non-finite rate stops the LFO.
void directRate (ChorusDelayLine* line, float rate) { line->lfoRate = std::isfinite (rate) ? rate : 0.0; }
} // namespace

// A phrase of tone bursts and silences (shorter and longer than the read span) with the width and
// the LFO rate moving every sample, a rate change and a phase jump: the line matches the direct
// formula bit for bit, silent stretches included.
TEST (ChorusDelayLine, MatchesTheDirectFormulaBitForBit)
{
    struct Case { float rate, startLfo; double phase; float widthScale; };
    const Case cases[] = { { 44100.0f, 1.2f, 0.0, 1.0f }, { 44100.0f, 1.2f, pi, 1.0f }, { 48000.0f, 0.0f, 1.0, 1.0f },
                           { 96000.0f, 4.0f, 5.0, 30.0f }, { 22050.0f, 3.3f, 2.0, 0.0f } };
    for (const Case& c : cases)
    {
        // Both lines go through the same init, phase, width and reset calls, so they differ just
        // in how the rate is set and how a sample is processed.
        auto line = makeLine (0.001f, c.rate, c.startLfo);
        auto direct = makeLine (0.001f, c.rate, c.startLfo);
        setModDelayPhase (line.get(), c.phase);
        setModDelayPhase (direct.get(), c.phase);
        int mismatches = 0, silentOutputs = 0;
        for (int n = 0; n < 60000; ++n)
        {
            if (n == 30000)
            {
                resetModDelay (line.get(), c.rate * 0.5f);
                resetModDelay (direct.get(), c.rate * 0.5f);
            }
            // Depth sweeps 0..1 (and back) over the phrase, the rate 0..4 Hz with stretches of 0.
            const float depth = 0.5f + 0.5f * (float) std::sin (n * 0.0007);
            const float width = (float) (depth * 0.002 * c.widthScale);
            const float lfo = n % 20000 < 4000 ? 0.0f : 2.0f + 2.0f * (float) std::sin (n * 0.0003);
            setModDelayRate (line.get(), lfo);
            directRate (direct.get(), lfo);
            // Width changes at samples 0, 7, 14 and so on, so several samples also run at one
            // width between changes.
            if (n % 7 == 0)
            {
                setModDelayWidth (line.get(), width);
                setModDelayWidth (direct.get(), width);
            }
            // Bursts of 0..3000 samples of tone between silences of 0..9000 samples; one -0.
            const int cycle = n % 12000;
            // The third cycle has no burst, so silence lasts from sample 15000 to 36000, across
            // the reset at 30000. The -0 arrives at 5000, 17000, 29000 and so on; the 1e-30 at
            // 43000 and 55000 is tiny but not zero, so it must not pass for silence.
            float in = cycle < 3000 && (n / 12000) % 3 != 2 ? (float) std::sin (n * 0.05) * 0.8f : 0.0f;
            if (cycle == 5000)
                in = -0.0f;
            if (cycle == 7000 && n > 40000)
                in = 1e-30f;
            const float out = processModDelay (line.get(), in);
            const float expected = directModDelay (direct.get(), in);
            // The counter goes up only when the bits differ, and just the first five differences
            // are printed, so a broken line does not flood the log.
            if (! sameBits (out, expected) && mismatches++ < 5)
                ADD_FAILURE() << "sample " << n << ": " << out << " vs " << expected;
            silentOutputs += out == 0.0f ? 1 : 0;
            if (! sameBits ((float) line->lfoPhase, (float) direct->lfoPhase) && mismatches++ < 5)
                ADD_FAILURE() << "phase at sample " << n;
        }
        EXPECT_EQ (mismatches, 0) << "rate " << c.rate;
        // Guards the test itself: without plenty of zero outputs the silent path would hardly have
        // been exercised.
        EXPECT_GT (silentOutputs, 10000);
    }

    // After a non-finite input the silence shortcut is never taken; the outputs still match.
    auto line = makeLine (0.001f, 44100.0f, 1.0f);
    auto direct = makeLine (0.001f, 44100.0f, 1.0f);
    // Interpolating next to the infinity can multiply it by 0, which gives NaN. NaN bit patterns
    // may differ between two correct computations, so a pair of NaNs counts as a match.
    for (int n = 0; n < 300000; ++n)
    {
        const float in = n == 10 ? std::numeric_limits<float>::infinity() : 0.0f;
        const float out = processModDelay (line.get(), in);
        const float expected = directModDelay (direct.get(), in);
        ASSERT_TRUE (sameBits (out, expected) || (std::isnan (out) && std::isnan (expected))) << n;
    }
}

// Whatever width or rate arrives, the swing stays inside the ring and the output stays finite.
TEST (ChorusDelayLineFaults, PhaseIsKeptWithinOneTurn)
{
    // -7 lies more than one turn below zero: adding 2 pi once gives about -0.72, which is still
    // out of range, and twice gives about 5.57.
    const double phases[] = { 1e30, -1e30, 1e300, -7.0, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN() };
    for (double phase : phases)
    {
        auto line = makeLine (0.002f, 44100.0f, 1.2f);
        setModDelayPhase (line.get(), phase);
        EXPECT_GE (line->lfoPhase, 0.0) << phase;
        EXPECT_LT (line->lfoPhase, 6.2831855) << phase;
        for (int n = 0; n < 500; ++n)
            ASSERT_TRUE (std::isfinite (processModDelay (line.get(), input (n)))) << phase;
    }
}

TEST (ChorusDelayLineFaults, HalfWidthIsClampedToTheRing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float width, rate, lfo; };
    const Case cases[] = { { 10.0f, 44100.0f, 1.0f }, { 1e30f, 192000.0f, 3.0f }, { inf, 44100.0f, 1.0f },
                           { nan, 44100.0f, 1.0f },   { -1.0f, 44100.0f, 1.0f }, { 0.02f, nan, nan },
                           { 0.02f, 0.0f, inf },      { 0.02f, 44100.0f, 1e38f } };
    for (const auto& c : cases)
    {
        auto line = makeLine (c.width, c.rate, c.lfo);
        EXPECT_GE (line->halfWidth, 0);
        // The delay reaches twice the half width, and interpolation needs one more slot, so this
        // sum has to stay below the ring size or a read would run into newly written samples.
        EXPECT_LT (2 * line->halfWidth + 1, chorusDelayLineSize);
        // Init, the width setter and reset can each produce a half width, so the bound is checked
        // after each of them.
        setModDelayWidth (line.get(), c.width * 3.0f);
        setModDelayRate (line.get(), c.lfo);
        EXPECT_LT (2 * line->halfWidth + 1, chorusDelayLineSize);
        for (int n = 0; n < 2000; ++n)
            ASSERT_TRUE (std::isfinite (processModDelay (line.get(), 0.5f))) << c.width << " " << c.rate;
        resetModDelay (line.get(), c.rate);
        EXPECT_LT (2 * line->halfWidth + 1, chorusDelayLineSize);
    }
}

// The result has a floor of -100 dB, which a gain of 0.00001 just reaches. Zero, negative and NaN
// gains, which have no usable logarithm, give the floor too.
TEST (Decibels, ConvertsGainToDecibels)
{
    EXPECT_FLOAT_EQ (gainToDecibels (1.0f), 0.0f);
    EXPECT_NEAR (gainToDecibels (0.1f), -20.0f, 1e-5f);
    EXPECT_EQ (gainToDecibels (0.00001f), -100.0f);
    EXPECT_EQ (gainToDecibels (0.0f), -100.0f);
    EXPECT_EQ (gainToDecibels (-1.0f), -100.0f);
    EXPECT_EQ (gainToDecibels (std::numeric_limits<float>::quiet_NaN()), -100.0f);
}

// A line that holds only zeros passes a silence in one step: indices and LFO phase end where the
// silence's frames made one by one leave them, bit for bit, whatever the rate, and the output
// after the silence is the same.
TEST (ChorusDelayLine, SilenceSkippedInOneStepLeavesTheLineAsFrameByFrame)
{
    struct Case
    {
        float sampleRate, lfoRate, width;
        double startPhase;
        int64_t frames;
    };
    // Lengths run from one frame to three million, so the phase wraps many times in some cases and
    // not at all in others. With the 1e-6 Hz LFO a step is about 1.4e-10, while floats near 5 are
    // about 4.8e-7 apart, so the phase has to stay at exactly 5.
    const Case cases[] = {
        { 44100.0f, 1.2f, 0.001f, 0.0, 1 },
        { 44100.0f, 1.2f, 0.001f, 0.0, 250000 },
        { 44100.0f, 1.2f, 0.002f, pi, 1000003 },
        { 48000.0f, 0.37f, 0.0005f, 6.2831, 700000 },
        { 96000.0f, 4.0f, 0.002f, 1.0, 2000000 },
        { 8000.0f, 3.3f, 0.001f, 2.0, 90001 },
        { 44100.0f, 0.0f, 0.001f, 5.0, 300000 },      // LFO stopped
        { 44100.0f, 1e-6f, 0.001f, 5.0, 300000 },     // a step that rounds away at this phase
        { 192000.0f, 0.01f, 0.001f, 0.25, 3000000 },
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE (testing::Message() << "rate " << k.sampleRate << " LFO " << k.lfoRate << " frames " << k.frames);
        auto stepped = makeLine (k.width, k.sampleRate, k.lfoRate);
        auto skipped = makeLine (k.width, k.sampleRate, k.lfoRate);
        for (ChorusDelayLine* line : { stepped.get(), skipped.get() })
            setModDelayPhase (line, k.startPhase);
        // Skipping is valid only for a ring of zeros, since it produces no output that could carry
        // old samples.
        ASSERT_TRUE (modDelayHoldsOnlyZeros (skipped.get()));
        for (int64_t n = 0; n < k.frames; ++n)
            ASSERT_EQ (processModDelay (stepped.get(), 0.0f), 0.0f);
        skipModDelaySilence (skipped.get(), k.frames);
        EXPECT_EQ (skipped->lfoPhase, stepped->lfoPhase);
        EXPECT_EQ (skipped->readIndex, stepped->readIndex);
        EXPECT_EQ (skipped->writeIndex, stepped->writeIndex);
        int mismatches = 0;
        // Feeding both lines the same ramp afterwards would expose a difference in state that the
        // three fields above do not show.
        for (int n = 0; n < 4000; ++n)
            mismatches += processModDelay (stepped.get(), input (n)) == processModDelay (skipped.get(), input (n)) ? 0 : 1;
        EXPECT_EQ (mismatches, 0);
    }

    // Only a ring of zeros counts as silent; it is one again once zeros have filled it.
    auto line = makeLine (0.001f, 44100.0f, 1.2f);
    // The NaN takes one slot. One zero fewer than the ring size leaves it in place, and the next
    // zero overwrites it, so the answer changes exactly at that sample.
    processModDelay (line.get(), std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE (modDelayHoldsOnlyZeros (line.get()));
    for (int n = 0; n < chorusDelayLineSize - 1; ++n)
        processModDelay (line.get(), 0.0f);
    EXPECT_FALSE (modDelayHoldsOnlyZeros (line.get()));
    processModDelay (line.get(), 0.0f);
    EXPECT_TRUE (modDelayHoldsOnlyZeros (line.get()));
}
