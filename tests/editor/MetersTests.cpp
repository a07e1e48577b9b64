/*
 * Paints meter bars into blank images and reads single pixels back to see which segments are lit
 * and in what colour. Most of the painting tests use bars without LED images, so the fallback
 * squares with their fixed colours are what gets counted. Segment positions are worked out here
 * from the bar's public size and count, independently of its paint code. The last test checks how
 * the two-bar component lays out and configures its bars.
 */
#include "AssetPack.h"
#include "LumeraMeters.h"

#include "../support/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
juce::Image paintBar (QMMeters& bar)
{
    // The canvas starts cleared, so alpha 0 later means that nothing was painted there.
    juce::Image canvas (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
    juce::Graphics g (canvas);
    bar.paint (g);
    return canvas;
}

// Colour at the middle of vertical segment i of a bar painted by the fallback.
juce::uint32 segmentColour (const juce::Image& canvas, const QMMeters& bar, int i)
{
    // The first and last segments touch the two ends, so the step is the remaining length over the
    // gaps: (135 - 4) / 29, about 4.52. The count must be above 1 here.
    const float step = ((float) bar.getHeight() - bar.segmentSize) / (float) (bar.segmentCount - 1);
    // Segment 0 is at the bottom: for a height of 135 it is read at y = 133, and segment 29 at y =
    // 2.
    const int y = (int) ((float) bar.getHeight() - (float) i * step - bar.segmentSize * 0.5f);
    return canvas.getPixelAt ((int) (bar.segmentSize * 0.5f), y).getARGB();
}

struct Counts { int green = 0, yellow = 0, red = 0, unlit = 0, other = 0; };

Counts countSegments (QMMeters& bar)
{
    const auto canvas = paintBar (bar);
    Counts c;
    for (int i = 0; i < bar.segmentCount; ++i)
    {
        switch (segmentColour (canvas, bar, i))
        {
            case 0xff55dd55: ++c.green; break;
            case 0xffaaee55: ++c.yellow; break;
            case 0xffff5555: ++c.red; break;
            case 0xff202020: ++c.unlit; break;
            // Catches gaps and blended pixels, so a misplaced segment shows up in the counts
            // instead of passing as unlit.
            default: ++c.other; break;
        }
    }
    return c;
}

QMMeters& verticalBar (QMMeters& bar)
{
    bar.horizontal = false;
    // Room for 30 segments of 4 pixels with narrow gaps; one column stays free at the right.
    bar.setBounds (0, 0, 5, 135);
    return bar;
}
} // namespace

TEST (QMMeters, StartsWithUsableDefaults)
{
    QMMeters bar;
    EXPECT_EQ (bar.segmentSize, 4.0f);
    EXPECT_EQ (bar.segmentCount, 30);
    EXPECT_TRUE (bar.horizontal);
    EXPECT_EQ (bar.level, -100.0f);
    bool self = true, children = true;
    bar.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}

TEST (QMMeters, Thresholds)
{
    EXPECT_FLOAT_EQ (QMMeters::segmentThreshold (0, 30), -100.0f);
    EXPECT_NEAR (QMMeters::segmentThreshold (1, 30), -80.83f, 0.01f);
    // Indices 20 and 21 lie either side of the change from green to yellow, and 26 is the first
    // red one.
    EXPECT_NEAR (QMMeters::segmentThreshold (20, 30), -14.27f, 0.01f);
    EXPECT_NEAR (QMMeters::segmentThreshold (21, 30), -12.15f, 0.01f);
    EXPECT_NEAR (QMMeters::segmentThreshold (26, 30), -2.25f, 0.01f);
    EXPECT_NEAR (QMMeters::segmentThreshold (29, 30), 3.24f, 0.01f);
}

TEST (QMMeters, LevelsLightSegmentsByTheirThresholds)
{
    struct Case { float level; int green, yellow, red; };
    // Fully lit, the bar has 21 green, 5 yellow and 4 red segments. Lighting needs a level
    // somewhat above the segment's threshold: the last one has 3.24, yet stays dark at 5.0 and
    // lights at 5.3. NaN must light nothing but still draw the bar unlit.
    const Case cases[] = {
        { -100.0f, 0, 0, 0 },
        { -99.0f, 0, 0, 0 },   // between -99.9 and -98: nothing yet
        { -97.9f, 1, 0, 0 },
        { 0.0f, 21, 5, 1 },
        { 5.0f, 21, 5, 3 },
        { 5.3f, 21, 5, 4 },
        { std::numeric_limits<float>::quiet_NaN(), 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        QMMeters bar;
        verticalBar (bar).level = c.level;
        const auto counts = countSegments (bar);
        EXPECT_EQ (counts.green, c.green) << c.level;
        EXPECT_EQ (counts.yellow, c.yellow) << c.level;
        EXPECT_EQ (counts.red, c.red) << c.level;
        EXPECT_EQ (counts.unlit, 30 - c.green - c.yellow - c.red) << c.level;
        EXPECT_EQ (counts.other, 0) << c.level;
    }
}

TEST (QMMeters, HorizontalBarGrowsFromTheLeft)
{
    QMMeters bar;
    // The bar is horizontal by default, so setting the bounds is enough. The reads at x = 2 and x
    // = 133 hit the middles of the first and last segments.
    bar.setBounds (0, 0, 135, 5);
    bar.level = -60.0f;
    const auto canvas = paintBar (bar);
    EXPECT_EQ (canvas.getPixelAt (2, 2).getARGB(), 0xff55dd55u);
    EXPECT_EQ (canvas.getPixelAt (133, 2).getARGB(), 0xff202020u);
    EXPECT_EQ (canvas.getPixelAt (2, 4).getAlpha(), 0) << "segments are squares at the top edge";
}

TEST (QMMeters, FewSegmentsNeverDivideByZero)
{
    // A count of 1 would make the gap count zero, and the other two would make it negative.
    for (int count : { 1, 0, -3 })
    {
        QMMeters bar;
        verticalBar (bar).segmentCount = count;
        bar.level = 10.0f;
        const auto canvas = paintBar (bar);
        int painted = 0;
        // Counts painted rows in one column: a single segment gives 4, and no segments give 0.
        for (int y = 0; y < canvas.getHeight(); ++y)
            painted += canvas.getPixelAt (2, y).getAlpha() > 0 ? 1 : 0;
        EXPECT_EQ (painted, count == 1 ? 4 : 0) << count;
        if (count == 1)
        {
            EXPECT_GT (canvas.getPixelAt (2, 133).getAlpha(), 0) << "the one segment sits at the bottom";
        }
    }
}

TEST (QMMeters, MissingLedImageLeavesItsSegmentsUndrawn)
{
    QMMeters bar;
    verticalBar (bar).level = 0.0f;
    juce::Image green (juce::Image::ARGB, 8, 8, false);
    // A flat fill reads back as the same colour even if the 8 by 8 image is scaled to the segment.
    green.clear (green.getBounds(), juce::Colour (0xff00ff00));
    bar.ledImages[0] = green; // yellow, red and off are missing
    const auto canvas = paintBar (bar);
    EXPECT_EQ (segmentColour (canvas, bar, 0), 0xff00ff00u);
    // Segment 22 starts 99 pixels up after truncation, so its middle is read at 135 - 99 - 2 = 34.
    // One LED image is enough to switch the fallback squares off, so this pixel stays clear.
    EXPECT_EQ (canvas.getPixelAt (2, 135 - (int) (22 * (131.0f / 29.0f)) - 2).getAlpha(), 0) << "a yellow segment";
    EXPECT_EQ (canvas.getPixelAt (2, 2).getAlpha(), 0) << "an unlit segment";
}

TEST (LumeraMeters, SplitsItsWidthAndSetsUpBothBars)
{
    LumeraMeters meters;
    AssetPack none { juce::File() };
    meters.setup (none);
    // The 13 columns divide into 5 for the left bar, 2 of gap, 5 for the right bar and 1 left
    // over. The bars' own bounds are relative to this component, so 996 and 146 do not appear in
    // them.
    meters.setBounds (996, 146, 13, 135);

    EXPECT_EQ (meters.leftMeter.getBounds(), juce::Rectangle<int> (0, 0, 5, 135));
    EXPECT_EQ (meters.rightMeter.getBounds(), juce::Rectangle<int> (7, 0, 5, 135));
    EXPECT_EQ (meters.getNumChildComponents(), 2);
    EXPECT_EQ (meters.getChildComponent (0), &meters.leftMeter);
    for (auto* bar : { &meters.leftMeter, &meters.rightMeter })
    {
        EXPECT_TRUE (bar->isVisible());
        EXPECT_FALSE (bar->horizontal);
        EXPECT_EQ (bar->segmentCount, 30);
        EXPECT_EQ (bar->segmentSize, 4.0f);
        EXPECT_TRUE (bar->ledImages[0].isNull()) << "no pack: the fallback squares";
    }
}
