#include "ChorusDelayLine.h"
#include "Decibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
struct LineDeleter { void operator() (ChorusDelayLine* l) const { destroyModDelay (l); } };
using LinePtr = std::unique_ptr<ChorusDelayLine, LineDeleter>;

LinePtr makeLine (float width, float rate, float lfoRate)
{
    LinePtr line (createModDelay());
    initModDelay (line.get(), width, rate, lfoRate);
    return line;
}

float input (int n) { return (float) (n % 1000) + 1.0f; }
constexpr double pi = 3.14159265358979323846;
} // namespace

TEST (ChorusDelayLine, HalfWidthZeroPassesTheInputThrough)
{
    auto line = makeLine (0.0f, 44100.0f, 0.7f);
    EXPECT_EQ (line->halfWidth, 0);
    for (int n = 0; n < 500; ++n)
        EXPECT_FLOAT_EQ (processModDelay (line.get(), input (n)), input (n));
}

TEST (ChorusDelayLine, HalfWidth44SwingsBetweenNoDelayAnd88Samples)
{
    auto line = makeLine (88.0f / 44100.0f + 1e-7f, 44100.0f, 0.0f); // LFO frozen
    ASSERT_EQ (line->halfWidth, 44);
    EXPECT_EQ (line->readIndex, chorusDelayLineSize - 44);

    setModDelayPhase (line.get(), pi / 2.0);
    for (int n = 0; n < 300; ++n)
    {
        const float out = processModDelay (line.get(), input (n));
        EXPECT_NEAR (out, input (n), 1e-3f) << n;
    }

    auto late = makeLine (88.0f / 44100.0f + 1e-7f, 44100.0f, 0.0f);
    setModDelayPhase (late.get(), 3.0 * pi / 2.0);
    for (int n = 0; n < 300; ++n)
    {
        const float out = processModDelay (late.get(), input (n));
        EXPECT_NEAR (out, n >= 88 ? input (n - 88) : 0.0f, 1e-3f) << n;
    }

    auto centre = makeLine (88.0f / 44100.0f + 1e-7f, 44100.0f, 0.0f);
    for (int n = 0; n < 300; ++n)
    {
        const float out = processModDelay (centre.get(), input (n));
        EXPECT_NEAR (out, n >= 44 ? input (n - 44) : 0.0f, 1e-3f) << n;
    }
}

TEST (ChorusDelayLine, LfoCompletesOneCyclePerPeriod)
{
    auto line = makeLine (0.01f, 1000.0f, 10.0f);
    for (int n = 0; n < 100; ++n)
        processModDelay (line.get(), 0.0f);
    EXPECT_NEAR (std::fmod (line->lfoPhase + 0.001, 6.2831855) - 0.001, 0.0, 1e-3);
}

TEST (ChorusDelayLine, WidthChangeKeepsReadBehindWrite)
{
    auto line = makeLine (0.0f, 44100.0f, 0.0f);
    for (int n = 0; n < 1000; ++n)
        processModDelay (line.get(), input (n));
    setModDelayWidth (line.get(), 0.02f);
    EXPECT_EQ (line->halfWidth, 441);
    EXPECT_EQ ((line->writeIndex - line->readIndex + chorusDelayLineSize) % chorusDelayLineSize, 441);
    EXPECT_EQ (line->width, 0.0f) << "the width field stays what init gave";
}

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

// Whatever width or rate arrives, the swing stays inside the ring and the output stays finite.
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
        EXPECT_LT (2 * line->halfWidth + 1, chorusDelayLineSize);
        setModDelayWidth (line.get(), c.width * 3.0f);
        setModDelayRate (line.get(), c.lfo);
        EXPECT_LT (2 * line->halfWidth + 1, chorusDelayLineSize);
        for (int n = 0; n < 2000; ++n)
            ASSERT_TRUE (std::isfinite (processModDelay (line.get(), 0.5f))) << c.width << " " << c.rate;
        resetModDelay (line.get(), c.rate);
        EXPECT_LT (2 * line->halfWidth + 1, chorusDelayLineSize);
    }
}

TEST (Decibels, ConvertsGainToDecibels)
{
    EXPECT_FLOAT_EQ (gainToDecibels (1.0f), 0.0f);
    EXPECT_NEAR (gainToDecibels (0.1f), -20.0f, 1e-5f);
    EXPECT_EQ (gainToDecibels (0.00001f), -100.0f);
    EXPECT_EQ (gainToDecibels (0.0f), -100.0f);
    EXPECT_EQ (gainToDecibels (-1.0f), -100.0f);
    EXPECT_EQ (gainToDecibels (std::numeric_limits<float>::quiet_NaN()), -100.0f);
}
