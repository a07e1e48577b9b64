/*
 * Decodes the browser's embedded images and fonts and checks them against fixed sizes, colours and
 * opacities. A table of resources drives the size test, while the other tests pick single images
 * and look at their pixels directly, without building the browser. The images hold two pixels for
 * each drawn unit, so positions in a frame slice are double those in the finished frame. The last
 * test draws the nine slices together and checks the result at drawn size.
 */
#include "PMTestSupport.h"

namespace
{
// Sizes are in image pixels, twice what is drawn: the 96 by 48 cancel plate fills a button of 48
// by 24.
struct Expected
{
    const char* name;
    const EmbeddedResource* resource;
    int width, height;
};

using namespace BrowserResources;

// A new image needs a row here and a higher count in the size test, which expects exactly 32 rows.
const Expected images[] = {
    { "binNormal", &binNormal, 36, 36 }, { "binPressed", &binPressed, 36, 36 },
    { "toolbarSaveAsNormal", &toolbarSaveAsNormal, 144, 48 }, { "toolbarSaveAsPressed", &toolbarSaveAsPressed, 144, 48 },
    { "toolbarSaveNormal", &toolbarSaveNormal, 106, 48 }, { "toolbarSavePressed", &toolbarSavePressed, 106, 48 },
    { "toolbarSaveDisabled", &toolbarSaveDisabled, 106, 48 },
    { "toolbarLoadNormal", &toolbarLoadNormal, 120, 48 }, { "toolbarLoadPressed", &toolbarLoadPressed, 120, 48 },
    { "toolbarExportNormal", &toolbarExportNormal, 136, 48 }, { "toolbarExportPressed", &toolbarExportPressed, 136, 48 },
    { "presetNameCaption", &presetNameCaption, 106, 14 },
    { "cancelNormal", &cancelNormal, 96, 48 }, { "cancelPressed", &cancelPressed, 96, 48 },
    { "saveNormal", &saveNormal, 112, 48 }, { "savePressed", &savePressed, 112, 48 }, { "saveDisabled", &saveDisabled, 112, 48 },
    { "overwriteNormal", &overwriteNormal, 112, 48 }, { "overwritePressed", &overwritePressed, 112, 48 },
    { "deleteNormal", &deleteNormal, 96, 48 }, { "deletePressed", &deletePressed, 96, 48 },
    { "categoryCaption", &categoryCaption, 82, 14 }, { "presetCaption", &presetCaption, 60, 14 },
    { "frameTopLeft", &frameTopLeft, 32, 32 }, { "frameTop", &frameTop, 32, 32 }, { "frameTopRight", &frameTopRight, 32, 32 },
    { "frameLeft", &frameLeft, 32, 32 }, { "frameCentre", &frameCentre, 32, 32 }, { "frameRight", &frameRight, 32, 32 },
    { "frameBottomLeft", &frameBottomLeft, 32, 32 }, { "frameBottom", &frameBottom, 32, 32 }, { "frameBottomRight", &frameBottomRight, 32, 32 },
};

// Mean hue family of a plate's opaque pixels.
juce::Colour meanOpaque (const juce::Image& image)
{
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Half-transparent pixels at the rounded or smoothed edges are left out, so that they
            // do not pull the mean away from the plate's own colour.
            if (c.getAlpha() == 255)
            {
                r += c.getRed();
                g += c.getGreen();
                b += c.getBlue();
                ++n;
            }
        }
    // An image without an opaque pixel gives a transparent colour instead of a division by zero.
    // The casts drop the fraction, so a mean of 200.9 becomes 200.
    return n == 0 ? juce::Colour() : juce::Colour ((juce::uint8) (r / n), (juce::uint8) (g / n), (juce::uint8) (b / n));
}
} // namespace

TEST (BrowserArt, EveryImageDecodesAtItsStatedSize)
{
    EXPECT_EQ (std::size (images), 32u);
    // The final check in the loop compares two juce::Image objects, which are equal only if they
    // share the same pixel data. Two separate decodes of one resource would therefore fail it,
    // even with identical pixels.
    for (const auto& e : images)
    {
        const auto image = decoded (*e.resource);
        ASSERT_TRUE (image.isValid()) << e.name;
        EXPECT_EQ (image.getWidth(), e.width) << e.name;
        EXPECT_EQ (image.getHeight(), e.height) << e.name;
        EXPECT_GT (countPixels (image, [] (juce::Colour c) { return c.getAlpha() > 0; }), 0) << e.name << " is not blank";
        // The browser loads them through the image cache, decoded once and shared.
        EXPECT_EQ (loadImage (*e.resource), loadImage (*e.resource)) << e.name;
    }
}

// Judges each plate by the mean of its opaque pixels, so lettering shifts the result a little, and
// the margins allow for that. The pressed plates must be darker by more than 0.1 on a brightness
// scale of 0 to 1.
TEST (BrowserArt, PlatesWearTheirColours)
{
    struct Case { const EmbeddedResource* plate; const char* family; };
    for (const auto& c : { Case { &toolbarSaveAsNormal, "green" }, Case { &toolbarSaveNormal, "green" }, Case { &saveNormal, "green" },
                           Case { &deleteNormal, "green" }, Case { &toolbarLoadNormal, "blue" }, Case { &toolbarExportNormal, "red" },
                           Case { &cancelNormal, "red" }, Case { &overwriteNormal, "yellow" }, Case { &toolbarSaveDisabled, "grey" },
                           Case { &saveDisabled, "grey" } })
    {
        // Each family is a rule on the three channel means. Yellow needs both red and green more
        // than 60 above blue. Grey allows neighbouring channels to differ by at most 5, so (100,
        // 104, 101) passes with differences of 4 and 3, while (100, 107, 101) does not.
        const auto m = meanOpaque (decoded (*c.plate));
        const int r = m.getRed(), g = m.getGreen(), b = m.getBlue();
        const std::string family = c.family;
        if (family == "green")
            EXPECT_TRUE (g > r + 30 && g > b + 30) << m.toString();
        else if (family == "blue")
            EXPECT_TRUE (b > r + 30 && b > g) << m.toString();
        else if (family == "red")
            EXPECT_TRUE (r > g + 40 && r > b + 40) << m.toString();
        else if (family == "yellow")
            EXPECT_TRUE (r > b + 60 && g > b + 60) << m.toString();
        else
            EXPECT_TRUE (std::abs (r - g) < 6 && std::abs (g - b) < 6) << m.toString();
    }
    // Pressed plates are darker than their normal ones.
    for (const auto& pair : { std::pair { &toolbarLoadNormal, &toolbarLoadPressed }, std::pair { &cancelNormal, &cancelPressed },
                              std::pair { &overwriteNormal, &overwritePressed }, std::pair { &deleteNormal, &deletePressed } })
        EXPECT_LT (meanOpaque (decoded (*pair.second)).getBrightness(), meanOpaque (decoded (*pair.first)).getBrightness() - 0.1f);
}

TEST (BrowserArt, BinsAreFaintAndBrightRed)
{
    const auto faint = decoded (binNormal), bright = decoded (binPressed);
    // Finds the most opaque pixel, so the smoothed edges of the drawing do not count. The search
    // starts from a fully transparent colour, and of equally opaque pixels the first one found is
    // kept.
    const auto strongest = [] (const juce::Image& image)
    {
        juce::Colour best;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                    best = image.getPixelAt (x, y);
        return best;
    };
    // The faint bin may not be nearly opaque anywhere, while the bright one must reach full
    // opacity.
    EXPECT_LT (strongest (faint).getAlpha(), 180);
    EXPECT_EQ (strongest (bright).getAlpha(), 255);
    EXPECT_GT (strongest (bright).getRed(), 0xe0);
    EXPECT_LT (strongest (bright).getGreen(), 0x70);
}

TEST (BrowserArt, CaptionsAreLightGreyOnTransparency)
{
    for (const auto* caption : { &presetNameCaption, &categoryCaption, &presetCaption })
    {
        const auto image = decoded (*caption);
        EXPECT_GT (countPixels (image, [] (juce::Colour c) { return c == juce::Colour (0xffbbbbbb); }), 20);
        // Counts the pixels that are at least half opaque but off the caption grey by more than
        // the tolerance. The opacity is set to 255 before comparing, so only the colour is judged.
        // Fainter pixels are skipped, as their stored colour is too coarse to compare.
        EXPECT_EQ (countPixels (image, [] (juce::Colour c) { return c.getAlpha() >= 128 && ! near (c.withAlpha ((juce::uint8) 255), juce::Colour (0xffbbbbbb), 8); }), 0);
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    }
}

TEST (BrowserArt, FrameEdgeLiesElevenUnitsInsideWithAShadowStrongestBelow)
{
    // The bottom and right slices mirror the top and left ones. Position p there corresponds to 31
    // - p, so the edge at 22 and 23 is found at 9 and 8, with the panel at 0 to 7 and the shadow
    // from 10 on.
    const auto top = decoded (frameTop), bottom = decoded (frameBottom), left = decoded (frameLeft), right = decoded (frameRight);
    const auto centre = decoded (frameCentre);
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j)
            ASSERT_EQ (centre.getPixelAt (i, j), juce::Colour (0xff202020));

    // In pixels of the slices, twice the drawn units: shadow 0..21, edge 22..23, panel beyond.
    for (int x : { 0, 15, 31 })
    {
        EXPECT_EQ (top.getPixelAt (x, 22), juce::Colour (0xff343434));
        EXPECT_EQ (top.getPixelAt (x, 23), juce::Colour (0xff343434));
        EXPECT_EQ (top.getPixelAt (x, 24), juce::Colour (0xff202020));
        EXPECT_EQ (bottom.getPixelAt (x, 9), juce::Colour (0xff343434));
        EXPECT_EQ (bottom.getPixelAt (x, 7), juce::Colour (0xff202020));
        // On the side slices the edge runs downwards, so the loop value serves as the y
        // coordinate.
        EXPECT_EQ (left.getPixelAt (22, x), juce::Colour (0xff343434));
        EXPECT_EQ (right.getPixelAt (9, x), juce::Colour (0xff343434));
    }
    const auto alpha = [] (const juce::Image& image, int x, int y) { return (int) image.getPixelAt (x, y).getAlpha(); };
    // Samples the first shadow pixel outside each edge. Expected opacities are 94 below, 59 at
    // both sides and 25 above, each with a small tolerance.
    EXPECT_NEAR (alpha (bottom, 16, 10), 0x5e, 8);
    EXPECT_NEAR (alpha (left, 21, 16), 0x3b, 6);
    EXPECT_NEAR (alpha (right, 10, 16), 0x3b, 6);
    EXPECT_NEAR (alpha (top, 16, 21), 0x19, 4);
    // Falling off outwards, to nothing at the view's edge.
    EXPECT_GT (alpha (bottom, 16, 14), alpha (bottom, 16, 24));
    EXPECT_LE (alpha (bottom, 16, 31), 2);
    EXPECT_LE (alpha (top, 16, 0), 2);
    EXPECT_EQ (bottom.getPixelAt (16, 20).getRed(), 0) << "the shadow is black";

    // Corners: rounded (the corner of the edge square is shadow, not panel), panel at their inner corner.
    const auto topLeft = decoded (frameTopLeft), bottomRight = decoded (frameBottomRight);
    // Pixel (22, 22) is where the top and left edges would meet in a square corner. It must not be
    // opaque if the corner is rounded, and (9, 9) is its mirror image at the bottom right.
    EXPECT_LT (alpha (topLeft, 22, 22), 255);
    EXPECT_EQ (topLeft.getPixelAt (31, 31), juce::Colour (0xff202020));
    EXPECT_EQ (bottomRight.getPixelAt (0, 0), juce::Colour (0xff202020));
    EXPECT_LT (alpha (bottomRight, 9, 9), 255);
}

TEST (BrowserArt, FontsAreOverpassRegularAndSemiBold)
{
    const auto regular = makeTypeface (overpassRegular), semiBold = makeTypeface (overpassSemiBold);
    // These stop the test before the pointers are used below.
    ASSERT_NE (regular, nullptr);
    ASSERT_NE (semiBold, nullptr);
    EXPECT_EQ (regular->getName(), "Overpass");
    EXPECT_EQ (semiBold->getName(), "Overpass");
    // Both weights carry the same family name, so only the style tells them apart.
    EXPECT_NE (regular->getStyle(), semiBold->getStyle());
    // A width above 20 shows that the font really has shapes for the brackets and capitals.
    EXPECT_GT (juce::Font (semiBold).withHeight (13.0f).getStringWidthFloat ("[EMPTY]"), 20.0f);

    juce::MemoryBlock onDisk;
    juce::File (SIVO_FONT_DIR).getChildFile ("Overpass-Regular.ttf").loadFileAsData (onDisk);
    EXPECT_EQ (onDisk, juce::MemoryBlock (overpassRegular.data, (size_t) overpassRegular.size)) << "the fetched font, unchanged";
}

TEST (BrowserArt, FrameDrawnThroughTheNineSliceHelperPutsThePanelEdgeElevenPixelsInside)
{
    // The width is that of the real browser. The height only has to leave room for the stretched
    // middle slices.
    constexpr int w = 322, h = 300;
    // The image starts out transparent, so any opacity measured outside the panel comes from the
    // frame's shadow alone.
    juce::Image view (juce::Image::ARGB, w, h, true);
    {
        juce::Graphics g (view);
        drawNineSlice (g, loadFrame(), { 0.0f, 0.0f, (float) w, (float) h }, frameSliceSize);
    }
    saveSnapshot (view, "browser-frame");
    // The edge starts 22 slice pixels in, which is 11 drawn ones. Counted from the far side, that
    // is x = 322 - 12 = 310, and the panel begins one pixel further inside, at 309.
    for (const auto& edge : { juce::Point<int> (11, 150), juce::Point<int> (w - 12, 150), juce::Point<int> (160, 11), juce::Point<int> (160, h - 12) })
        EXPECT_EQ (view.getPixelAt (edge.x, edge.y), juce::Colour (0xff343434)) << edge.toString();
    for (const auto& inside : { juce::Point<int> (12, 150), juce::Point<int> (w - 13, 150), juce::Point<int> (160, 12), juce::Point<int> (160, h - 13), juce::Point<int> (160, 150), juce::Point<int> (20, 20) })
        EXPECT_EQ (view.getPixelAt (inside.x, inside.y), juce::Colour (0xff202020)) << inside.toString();
    // Outside the edge only the soft shadow, stronger below than above.
    EXPECT_LT (view.getPixelAt (160, 10).getAlpha(), view.getPixelAt (160, h - 11).getAlpha());
    EXPECT_LT (view.getPixelAt (160, h - 11).getAlpha(), 0x70);
    EXPECT_LE (view.getPixelAt (0, 150).getAlpha(), 2);
    EXPECT_LT (view.getPixelAt (11, 11).getAlpha(), 255) << "rounded corners";
}
