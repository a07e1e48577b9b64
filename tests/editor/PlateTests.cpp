/*
 * Checks how a panel image is cut into corners, edges and a centre colour, and how these are
 * stretched over a larger area. The source images encode each pixel's own position in its colour,
 * so reading a slice or a painted canvas shows directly which source pixel ended up there. Later
 * tests cover unusable bounds, and what a background render picks up from a plate in a component
 * tree.
 */
#include "LumeraPlate.h"
#include "QMBackground.h"
#include "AssetPack.h"

#include "../support/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// A panel image whose every pixel tells where it came from: red = x, green = y.
juce::Image coordinateImage (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) x, (juce::uint8) y, (juce::uint8) 200, (juce::uint8) 255));
    return image;
}

// Where a slice came from: its top-left pixel's coordinates, and its size.
juce::Rectangle<int> origin (const juce::Image& slice)
{
    // Needs a slice that is not null, and one cut from a coordinate image.
    const auto c = slice.getPixelAt (0, 0);
    return { c.getRed(), c.getGreen(), slice.getWidth(), slice.getHeight() };
}
} // namespace

TEST (LumeraPlate, SlicesA60By60Image)
{
    LumeraPlate plate;
    plate.setPanelImage (coordinateImage (60, 60));

    // A third of the width: 60 / 3.
    EXPECT_EQ (plate.sliceSize, 20.0f);
    EXPECT_EQ (origin (plate.topLeft), juce::Rectangle<int> (0, 0, 20, 20));
    EXPECT_EQ (origin (plate.topRight), juce::Rectangle<int> (40, 0, 20, 20));
    EXPECT_EQ (origin (plate.bottomLeft), juce::Rectangle<int> (0, 40, 20, 20));
    EXPECT_EQ (origin (plate.bottomRight), juce::Rectangle<int> (40, 40, 20, 20));
    // Edges are strips 2 pixels thick taken around the middle: 60 / 2 - 1 = 29. The left edge
    // starts one row higher than the right one, at 28, and the test holds both values.
    EXPECT_EQ (origin (plate.topEdge), juce::Rectangle<int> (29, 0, 2, 20));
    EXPECT_EQ (origin (plate.bottomEdge), juce::Rectangle<int> (29, 40, 2, 20));
    EXPECT_EQ (origin (plate.leftEdge), juce::Rectangle<int> (0, 28, 20, 2));
    EXPECT_EQ (origin (plate.rightEdge), juce::Rectangle<int> (40, 29, 20, 2));
    EXPECT_EQ (plate.centreColour, juce::Colour ((juce::uint8) 30, (juce::uint8) 30, (juce::uint8) 200, (juce::uint8) 255).getARGB());
}

TEST (LumeraPlate, TallImageKeepsSquareCorners)
{
    LumeraPlate plate;
    plate.setPanelImage (coordinateImage (60, 90));
    EXPECT_EQ (plate.sliceSize, 20.0f);
    // Slices are a third of each side, here 20 by 30, while sliceSize follows the width alone. The
    // last corner therefore starts at (40, 60).
    EXPECT_EQ (origin (plate.topLeft), juce::Rectangle<int> (0, 0, 20, 30));
    EXPECT_EQ (origin (plate.bottomRight), juce::Rectangle<int> (40, 60, 20, 30));
}

TEST (LumeraPlate, NullImageLeavesNothingToDraw)
{
    LumeraPlate plate;
    // The braces make a null image.
    plate.setPanelImage ({});
    EXPECT_EQ (plate.sliceSize, 0.0f);
    EXPECT_TRUE (plate.topLeft.isNull());
    EXPECT_TRUE (plate.leftEdge.isNull());
    EXPECT_EQ (plate.centreColour, 0u);
}

TEST (LumeraPlate, StretchesTo200By100)
{
    LumeraPlate plate;
    plate.setPanelImage (coordinateImage (60, 60));

    juce::Image canvas (juce::Image::ARGB, 200, 100, true);
    {
        // The inner scope ends the Graphics, and with it the drawing, before pixels are read.
        juce::Graphics g (canvas);
        plate.paintImage (g, { 0, 0, 200, 100 }, { 0, 0 });
    }
    const auto at = [&canvas] (int x, int y) { const auto c = canvas.getPixelAt (x, y); return juce::Point<int> (c.getRed(), c.getGreen()); };

    EXPECT_EQ (at (0, 0), juce::Point<int> (0, 0));
    EXPECT_EQ (at (19, 19), juce::Point<int> (19, 19)) << "corners at their natural size";
    // The right corner starts at 200 - 20 = 180, so column 199 is its column 19, which is source
    // column 40 + 19 = 59.
    EXPECT_EQ (at (199, 0), juce::Point<int> (59, 0));
    EXPECT_EQ (at (199, 99), juce::Point<int> (59, 59));
    EXPECT_EQ (at (0, 99), juce::Point<int> (0, 59));

    // The top edge: the two middle columns stretched over (20, 0, 160, 20).
    for (int x : { 21, 100, 178 })
    {
        EXPECT_GE (at (x, 5).x, 29) << x;
        EXPECT_LE (at (x, 5).x, 30) << x;
        EXPECT_EQ (at (x, 5).y, 5) << x;
    }
    // The left edge: rows 28 and 29 stretched over (0, 20, 20, 60).
    for (int y : { 22, 50, 78 })
    {
        EXPECT_EQ (at (7, y).x, 7) << y;
        EXPECT_GE (at (7, y).y, 28) << y;
        EXPECT_LE (at (7, y).y, 29) << y;
    }
    // The centre is the flat colour of pixel (30, 30).
    for (auto p : { juce::Point<int> (21, 21), juce::Point<int> (100, 50), juce::Point<int> (178, 78) })
        EXPECT_EQ (at (p.x, p.y), juce::Point<int> (30, 30));
}

TEST (LumeraPlate, NonFiniteOrTooSmallBoundsDrawNoStrayPixels)
{
    LumeraPlate plate;
    plate.setPanelImage (coordinateImage (60, 60));
    const float nan = std::numeric_limits<float>::quiet_NaN();

    juce::Image canvas (juce::Image::ARGB, 100, 100, true);
    {
        juce::Graphics g (canvas);
        plate.paintImage (g, { nan, 0, 50, 50 }, { 0, 0 });
        plate.paintImage (g, { 0, 0, std::numeric_limits<float>::infinity(), 50 }, { 0, 0 });
    }
    // Both bad rectangles were drawn on one clear canvas, so a single painted pixel from either
    // fails the test.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ (canvas.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;

    // Narrower than two corners: the corners still draw, the edges and middle (negative sizes) do not.
    {
        juce::Graphics g (canvas);
        // Two corners of 20 in a width of 30 leave 30 - 40 = -10 for the middle.
        plate.paintImage (g, { 0, 0, 30, 30 }, { 0, 0 });
    }
    EXPECT_GT (canvas.getPixelAt (5, 5).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (40, 40).getAlpha(), 0);
}

TEST (LumeraPlate, FlagsChooseWhatIsBakedAndClicksPassThrough)
{
    QMBackground background;
    // White, so that an unpainted panel and the dark label text can both be told apart from it.
    background.colour = 0xffffffff;
    juce::Component root;
    root.setBounds (0, 0, 120, 80);
    root.setVisible (true);
    LumeraPlate plate;
    root.addAndMakeVisible (plate);
    plate.setBounds (0, 0, 100, 60);
    plate.setPanelImage (coordinateImage (60, 60));
    plate.setImageAndLabel ({}, "PLATE", LabelStyle (0xff000000, 24.0f, juce::Font(), LabelPosition::belowLeft));

    const auto render = [&]
    {
        background.render (root, 120.0f, 80.0f);
        const auto image = background.getImage();
        // The image has two pixels to a unit, so (100, 60) is the plate's centre at (50, 30).
        const bool panel = image.getPixelAt (100, 60).getARGB() != 0xffffffffu;
        int dark = 0;
        // Rows 120 to 149 are the strip just below the plate, where the label goes. More than 20
        // dark pixels count as text, which leaves room for differences between fonts.
        for (int y = 120; y < 150; ++y)
            for (int x = 0; x < 100; ++x)
                dark += image.getPixelAt (x, y).getBrightness() < 0.4f ? 1 : 0;
        return std::pair (panel, dark > 20);
    };

    // Both flags are on by default. Each call renders again, so a changed flag takes effect
    // without further steps.
    EXPECT_EQ (render(), std::pair (true, true));
    plate.showPanel = false;
    EXPECT_EQ (render(), std::pair (false, true));
    plate.showPanel = true;
    plate.showLabel = false;
    EXPECT_EQ (render(), std::pair (true, false));

    // The plate never takes clicks: a component behind it gets them.
    juce::Component behind;
    // Position 0 is the back of the child order, so the plate still lies over this component.
    root.addAndMakeVisible (behind, 0);
    behind.setBounds (0, 0, 120, 80);
    // Turned on first, so that the check below passes only if setup turns it off again. Setup also
    // has to replace the panel image that was set earlier.
    plate.setInterceptsMouseClicks (true, true);
    AssetPack none { juce::File() };
    plate.setup (none);
    EXPECT_EQ (root.getComponentAt (50, 30), &behind);
    EXPECT_TRUE (plate.topLeft.isNull()) << "no pack, no panel";
}
