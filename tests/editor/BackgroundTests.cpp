/*
 * Renders component trees into in-memory images and reads the pixels back, so no window is needed.
 * QMBackground makes a composite at twice the design size and walks the visible components below
 * the root, calling renderInto on the elements it meets with their offsets in composite pixels.
 * The probes note each call and pass it on to the base, so the real drawing still happens. Bounds
 * are set in design units and checked in composite pixels, which is why expected positions are
 * doubled. The later tests use QMDynamicImage and drawRotatedImage directly.
 */
#include "QMBackground.h"

#include "../support/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
juce::Image solidImage (int w, int h, juce::Colour colour)
{
    // Created uncleared, since clear then overwrites every pixel.
    juce::Image image (juce::Image::ARGB, w, h, false);
    image.clear (image.getBounds(), colour);
    return image;
}

// An element that records where it was asked to draw, and draws its image like any element.
struct ProbeElement : juce::Component, QMBackgroundElement
{
    // One offset per call in composite pixels, so the size also tells how often the walk reached
    // this element.
    std::vector<juce::Point<float>> offsets;
    void renderInto (juce::Component& owner, float x, float y, QMDynamicImage& target) override
    {
        offsets.push_back ({ x, y });
        // Without this call the image and label tests would find nothing drawn.
        QMBackgroundElement::renderInto (owner, x, y, target);
    }
};

// Differs from ProbeElement in its QMBackgroundLayer base, which makes the walk draw it but not
// enter its children.
struct ProbeLayer : juce::Component, QMBackgroundElement, QMBackgroundLayer
{
    int rendered = 0;
    void renderInto (juce::Component& owner, float x, float y, QMDynamicImage& target) override
    {
        ++rendered;
        QMBackgroundElement::renderInto (owner, x, y, target);
    }
};

// Keeps the size it was told and paints one small square, so a test can check both the units it is
// given and the scale it paints at.
struct RecordingDelegate : QMBackground::Delegate
{
    float width = 0, height = 0;
    void paintOnBackground (juce::Graphics& g, float w, float h) override
    {
        width = w;
        height = h;
        g.setColour (juce::Colours::blue);
        g.fillRect (10.0f, 10.0f, 1.0f, 1.0f); // one design unit: 2 x 2 composite pixels
    }
};

juce::uint32 argbAt (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getARGB(); }
} // namespace

TEST (QMBackground, CompositeIsTwiceTheDesignSize)
{
    QMBackground background;
    juce::Component root;
    EXPECT_TRUE (background.getImage().isNull()) << "nothing before the first render";

    background.colour = 0xffd3e6f2;
    RecordingDelegate delegate;
    // Only the address is handed over, so the delegate has to live until the last render.
    background.delegate = &delegate;
    background.render (root, 1024.0f, 335.0f);

    const auto image = background.getImage();
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 2048);
    EXPECT_EQ (image.getHeight(), 670);
    EXPECT_EQ (argbAt (image, 0, 0), 0xffd3e6f2u);
    EXPECT_EQ (delegate.width, 1024.0f);
    EXPECT_EQ (delegate.height, 335.0f);
    // The design square from 10 to 11 becomes 20 to 22 in the composite: pixels 20 and 21 are
    // blue, and 22 has the fill colour again.
    EXPECT_EQ (argbAt (image, 20, 20), 0xff0000ffu) << "the delegate paints in design units";
    EXPECT_EQ (argbAt (image, 21, 21), 0xff0000ffu);
    EXPECT_EQ (argbAt (image, 22, 22), 0xffd3e6f2u);
}

TEST (QMBackground, BaseImageIsStretchedOverTheFill)
{
    QMBackground background;
    juce::Component root;
    // Four by two pixels have to cover a composite of 100 x 40. (99, 39) is its last pixel, far
    // outside the image's own size.
    background.baseImage = solidImage (4, 2, juce::Colour (0xff102030));
    background.render (root, 50.0f, 20.0f);
    EXPECT_EQ (argbAt (background.getImage(), 0, 0), 0xff102030u);
    EXPECT_EQ (argbAt (background.getImage(), 99, 39), 0xff102030u);
}

TEST (QMBackground, DesignSizesWithoutPixelsLeaveNoComposite)
{
    QMBackground background;
    juce::Component root;
    // A valid composite comes first, so the first bad size also has to drop an existing one.
    background.render (root, 10.0f, 10.0f);
    ASSERT_TRUE (background.getImage().isValid());

    // 0.4 doubles to 0.8, less than a whole pixel. NaN fails every ordered comparison, so a check
    // such as "size <= 0" would let it pass, and neither NaN nor infinity has a defined conversion
    // to int.
    for (auto size : { std::pair (0.0f, 335.0f), std::pair (1024.0f, 0.0f), std::pair (0.4f, 10.0f), std::pair (-5.0f, 10.0f),
                       std::pair (std::numeric_limits<float>::quiet_NaN(), 10.0f), std::pair (std::numeric_limits<float>::infinity(), 10.0f) })
    {
        background.render (root, size.first, size.second);
        EXPECT_TRUE (background.getImage().isNull()) << size.first << " x " << size.second;
    }
}

TEST (QMBackground, WalkDrawsVisibleElementsAtTheirCompositeOffsets)
{
    QMBackground background;
    juce::Component root, plain, hidden;
    ProbeElement nested, direct, inHidden, insideElement;

    // addAndMakeVisible takes no ownership; the components are locals and leave their parents when
    // destroyed.
    root.addAndMakeVisible (plain);
    // plain is no element and draws nothing, but its position still counts for what lies inside
    // it.
    plain.setBounds (5, 5, 100, 100);
    plain.addAndMakeVisible (nested);
    nested.setBounds (10, 20, 8, 8);
    root.addAndMakeVisible (direct);
    direct.setBounds (1, 2, 10, 10);
    direct.addAndMakeVisible (insideElement); // an element inside an element is drawn after it
    insideElement.setBounds (3, 3, 2, 2);
    root.addAndMakeVisible (hidden);
    hidden.setVisible (false);
    hidden.addAndMakeVisible (inHidden);

    background.render (root, 200.0f, 200.0f);

    ASSERT_EQ (nested.offsets.size(), 1u);
    // (5 + 10, 5 + 20) = (15, 25), doubled.
    EXPECT_EQ (nested.offsets[0], juce::Point<float> (30.0f, 50.0f));
    ASSERT_EQ (direct.offsets.size(), 1u);
    EXPECT_EQ (direct.offsets[0], juce::Point<float> (2.0f, 4.0f));
    ASSERT_EQ (insideElement.offsets.size(), 1u);
    // (1 + 3, 2 + 3) = (4, 5), doubled: the offset adds up through the enclosing element.
    EXPECT_EQ (insideElement.offsets[0], juce::Point<float> (8.0f, 10.0f));
    EXPECT_TRUE (inHidden.offsets.empty()) << "a hidden component hides its subtree";

    hidden.setVisible (true);
    EXPECT_TRUE (inHidden.offsets.empty()) << "visibility counts only at the next render";
    background.render (root, 200.0f, 200.0f);
    // Neither hidden nor inHidden was given bounds, so an empty area does not keep an element out
    // of the walk.
    EXPECT_EQ (inHidden.offsets.size(), 1u);
}

TEST (QMBackground, LayerIsDrawnButKeepsItsSubtreeOut)
{
    QMBackground background;
    juce::Component root;
    ProbeLayer layer;
    ProbeElement inside;
    root.addAndMakeVisible (layer);
    layer.setBounds (0, 0, 50, 50);
    layer.addAndMakeVisible (inside);

    background.render (root, 100.0f, 100.0f);
    EXPECT_EQ (layer.rendered, 1);
    // inside is visible itself, so it is the layer above it that keeps it out.
    EXPECT_TRUE (inside.offsets.empty());
}

TEST (QMBackgroundElement, ImageIsCentredAtItsPixelSize)
{
    QMBackground background;
    background.colour = 0xff000000;
    juce::Component root;
    ProbeElement element;
    root.addAndMakeVisible (element);
    element.setBounds (10, 10, 20, 20); // composite (20, 20, 40, 40)
    // Image pixels are composite pixels: the 10 x 6 image is drawn at that size, while the bounds
    // are doubled.
    element.setImage (solidImage (10, 6, juce::Colours::white));
    EXPECT_EQ (element.imageWidth, 10.0f);
    EXPECT_EQ (element.imageHeight, 6.0f);

    background.render (root, 100.0f, 100.0f);
    const auto image = background.getImage();
    // Centred on (40, 40): x 35..44, y 37..42.
    EXPECT_EQ (argbAt (image, 35, 37), 0xffffffffu);
    EXPECT_EQ (argbAt (image, 44, 42), 0xffffffffu);
    // One pixel beyond each edge in turn: left, right, top and bottom.
    EXPECT_EQ (argbAt (image, 34, 40), 0xff000000u);
    EXPECT_EQ (argbAt (image, 45, 40), 0xff000000u);
    EXPECT_EQ (argbAt (image, 40, 36), 0xff000000u);
    EXPECT_EQ (argbAt (image, 40, 43), 0xff000000u);

    // A null image also resets the stored size, so no old width is left behind.
    element.setImage (juce::Image());
    EXPECT_EQ (element.imageWidth, 0.0f);
}

TEST (QMBackgroundElement, LabelBounds)
{
    ProbeElement element;
    const juce::Font font (juce::Font::getDefaultSansSerifFontName(), 18.0f, juce::Font::plain);
    element.setImageAndLabel ({}, "", LabelStyle (0xff000000, 18.0f, font, LabelPosition::right));
    // No text gives an empty rectangle at the origin, not a box of zero width beside the widget.
    EXPECT_EQ (element.getLabelBounds ({ 0, 0, 100, 80 }, { 7, 9 }), juce::Rectangle<float>()) << "empty label";

    element.label = "GAIN";
    // Measured with the element's own font, so the expectations hold for whichever sans-serif the
    // machine supplies.
    const float tw = element.labelStyle.font.getStringWidthFloat ("GAIN");
    const juce::Rectangle<float> bounds (0, 0, 100, 80); // a widget 40 units high
    const juce::Point<float> o (7, 9);

    const auto right = element.getLabelBounds (bounds, o);
    // A font height of 18 gives a label 23 high here. Beside the widget it is centred vertically,
    // so its top is 9 + 40 - 11.5 = 37.5, and its left edge touches the widget at 7 + 100 = 107.
    EXPECT_FLOAT_EQ (right.getHeight(), 23.0f);
    EXPECT_FLOAT_EQ (right.getY(), o.y + 40.0f - 11.5f);
    EXPECT_FLOAT_EQ (right.getX(), o.x + 100.0f);
    EXPECT_FLOAT_EQ (right.getWidth(), tw);

    // Expected top-left corners before the style's own offset is added.
    struct Expected { LabelPosition position; float x, y; };
    const float lh = 23.0f;
    // The eight positions other than right, which was checked above. For above, y is 9 - 23 = -14:
    // a label may reach negative coordinates.
    const Expected table[] = {
        { LabelPosition::above, o.x + 50 - tw / 2, o.y - lh },
        { LabelPosition::below, o.x + 50 - tw / 2, o.y + 80 },
        { LabelPosition::left, o.x - tw, o.y + 40 - lh / 2 },
        { LabelPosition::aboveLeft, o.x, o.y - lh },
        { LabelPosition::aboveRight, o.x + 100 - tw, o.y - lh },
        { LabelPosition::belowLeft, o.x, o.y + 80 },
        { LabelPosition::belowRight, o.x + 100 - tw, o.y + 80 },
        { LabelPosition::centred, o.x + 50 - tw / 2, o.y + 40 - lh / 2 },
    };
    for (const auto& e : table)
    {
        element.labelStyle.position = e.position;
        element.labelStyle.offsetX = 3.0f;
        // The style's offset is added last, whatever the position: below gives y = 9 + 80 - 2 =
        // 87.
        element.labelStyle.offsetY = -2.0f;
        const auto r = element.getLabelBounds (bounds, o);
        EXPECT_FLOAT_EQ (r.getX(), e.x + 3.0f) << toInt (e.position);
        EXPECT_FLOAT_EQ (r.getY(), e.y - 2.0f) << toInt (e.position);
    }
}

TEST (QMBackgroundElement, DefaultStyleAndJustifications)
{
    ProbeElement element;
    EXPECT_EQ (element.labelStyle.colour, 0xff020202u);
    EXPECT_EQ (element.labelStyle.fontHeight, 18.0f);
    EXPECT_EQ (element.labelStyle.position, LabelPosition::below);
    EXPECT_EQ (element.labelStyle.offsetX, 0.0f);

    // The text keeps to the side of its box that faces the widget: a label above sits at the
    // bottom, one to the right starts at the left and one below starts at the top.
    EXPECT_EQ (getLabelJustification (LabelPosition::above), juce::Justification (juce::Justification::centredBottom));
    EXPECT_EQ (getLabelJustification (LabelPosition::right), juce::Justification (juce::Justification::centredLeft));
    EXPECT_EQ (getLabelJustification (LabelPosition::belowRight), juce::Justification (juce::Justification::topRight));
    // 42 names no position; the conversion still gives a value that can be used, and it justifies
    // as centred.
    EXPECT_EQ (getLabelJustification (labelPositionFromInt (42)), juce::Justification (juce::Justification::centred));

    // Past the limit the two heights differ, so code that needs the drawn size has to ask the
    // font, not fontHeight.
    const LabelStyle huge (0xff000000, 50000.0f, juce::Font(), LabelPosition::above);
    EXPECT_EQ (huge.fontHeight, 50000.0f) << "the style keeps the height it was given";
    EXPECT_LE (huge.font.getHeight(), 10000.0f) << "the font is held within JUCE's limits";
}

TEST (QMBackgroundElement, LabelIsDrawnOnlyWhenSet)
{
    QMBackground background;
    background.colour = 0xffffffff;
    juce::Component root;
    ProbeElement element;
    root.addAndMakeVisible (element);
    element.setBounds (10, 10, 40, 10);
    background.render (root, 60.0f, 60.0f);
    // Copies of a juce::Image share their pixels, so a real copy keeps the blank picture apart
    // from whatever the next render does.
    const auto blank = background.getImage().createCopy();

    element.setImageAndLabel ({}, "LABEL", LabelStyle (0xff000000, 24.0f, juce::Font(), LabelPosition::below));
    background.render (root, 60.0f, 60.0f);
    const auto image = background.getImage();
    int dark = 0;
    // The element covers x 20..99 and y 20..39 in the composite, so this scans the 30 rows right
    // below it. Counting dark pixels instead of checking fixed ones allows for other fonts and
    // antialiasing.
    for (int y = 40; y < 70; ++y)
        for (int x = 20; x < 100; ++x)
            dark += image.getPixelAt (x, y).getBrightness() < 0.5f ? 1 : 0;
    EXPECT_GT (dark, 30) << "text below the widget";
    EXPECT_EQ (argbAt (blank, 50, 55), 0xffffffffu);
}

TEST (QMDynamicImage, PixelsAreLimitedToTheImage)
{
    // Valid positions are x 0..7 and y 0..3.
    QMDynamicImage image (8, 4);
    EXPECT_EQ (image.getPixel (0, 0), 0u) << "cleared to transparent";

    // x = 8 is held to 7. The word is stored as given, without premultiplying: a blue of 0x44
    // under an alpha of 0x11 comes back unchanged.
    image.setPixel (8, 2, 0x11223344);
    EXPECT_EQ (image.getPixel (7, 2), 0x11223344u) << "x = width writes the last pixel of the row";
    image.setPixel (3, 4, 0x55667788);
    EXPECT_EQ (image.getPixel (3, 3), 0x55667788u) << "y = height writes the last row";

    image.setColour (0x80ff4000);
    EXPECT_EQ (image.getColour(), 0x80ff4000u);
    // Alpha 0x80 is 128, so red is 255 * 128 / 255 = 128 (0x80) and green 64 * 128 / 255 = 32
    // (0x20). drawPixel writes this form, while getColour keeps the plain one.
    EXPECT_EQ (image.getPremultipliedColour(), 0x80802000u);
    image.drawPixel (1, 1);
    EXPECT_EQ (image.getPixel (1, 1), 0x80802000u);

    image.clear();
    EXPECT_EQ (image.getPixel (7, 2), 0u);
    EXPECT_EQ (image.getPixel (-1, 0), 0u) << "outside reads as transparent";
}

TEST (QMDynamicImage, FadeLowersEveryByteToZero)
{
    QMDynamicImage image (2, 1);
    image.setPixel (0, 0, 0x051e1e1e);
    image.setPixel (1, 0, 0xff805010);
    // Alpha loses 10 and each colour byte 20, every byte stopping at 0 on its own. In the second
    // pixel 255 - 10 = 245 (0xf5), 128 - 20 = 108 (0x6c), 80 - 20 = 60 (0x3c), and 16 - 20 gives 0
    // without borrowing from its neighbour.
    image.fade (10, 20);
    EXPECT_EQ (image.getPixel (0, 0), 0x000a0a0au);
    EXPECT_EQ (image.getPixel (1, 0), 0xf56c3c00u);
}

TEST (QMDynamicImage, FilterDecidesWhatIsWritten)
{
    struct Inverting : QMPixelFilter
    {
        // Gets the destination word and the new value, and alone decides what is stored.
        void writePixel (std::uint32_t* d, std::uint32_t v) override { *d = ~v; }
    };
    QMDynamicImage image (2, 2);
    image.setPixelFilter (new Inverting());
    image.setPixel (0, 0, 0x0f0f0f0f);
    // Inverted once, so the filter runs on writing and not on reading; a second pass would bring
    // back 0x0f0f0f0f.
    EXPECT_EQ (image.getPixel (0, 0), 0xf0f0f0f0u);
}

TEST (DrawRotatedImage, AngleZeroDrawsUnscaledAtTheTargetCorner)
{
    juce::Image source (juce::Image::ARGB, 6, 4, true);
    source.clear (source.getBounds(), juce::Colours::red);

    juce::Image canvas (juce::Image::ARGB, 20, 20, true);
    {
        // The inner scope ends the Graphics before the pixels are read, so drawing it may still
        // hold has reached the image.
        juce::Graphics g (canvas);
        // The target is as wide as the source, so the scale is 1 and the image covers x 5..10 and
        // y 7..10.
        drawRotatedImage (g, source, { 5.0f, 7.0f, 6.0f, 100.0f }, 1.0f, 0.0f);
    }
    EXPECT_EQ (canvas.getPixelAt (5, 7).getARGB(), 0xffff0000u);
    EXPECT_EQ (canvas.getPixelAt (10, 10).getARGB(), 0xffff0000u);
    EXPECT_EQ (canvas.getPixelAt (11, 10).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (10, 11).getAlpha(), 0) << "the target's height plays no part";
    EXPECT_EQ (canvas.getPixelAt (4, 7).getAlpha(), 0);
}

TEST (DrawRotatedImage, QuarterTurnAndScale)
{
    // A 4 x 2 image whose left half is red: turned a quarter clockwise, red is on top.
    juce::Image source (juce::Image::ARGB, 4, 2, true);
    source.clear ({ 0, 0, 2, 2 }, juce::Colours::red);
    source.clear ({ 2, 0, 2, 2 }, juce::Colours::blue);

    juce::Image canvas (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (canvas);
        // The scale is target width over source width, 8 / 4. The turn is about the centre of the
        // scaled image placed at the target's corner, (10 + 2 * 2, 10 + 1 * 2), so the result
        // reaches above the target's top edge.
        drawRotatedImage (g, source, { 10.0f, 10.0f, 8.0f, 8.0f }, 1.0f, juce::MathConstants<float>::halfPi);
    }
    // k = 2; centre (2, 1) maps to (14, 12); the rotated image spans x 12..16, y 8..16.
    EXPECT_EQ (canvas.getPixelAt (14, 9).getARGB(), 0xffff0000u);
    EXPECT_EQ (canvas.getPixelAt (14, 15).getARGB(), 0xff0000ffu);
    // Without the turn the 8 x 4 image would cover this pixel, so its being transparent shows the
    // rotation.
    EXPECT_EQ (canvas.getPixelAt (11, 12).getAlpha(), 0);
}

TEST (DrawRotatedImage, NothingForNullImagesOrNonFiniteAngles)
{
    juce::Image source (juce::Image::ARGB, 4, 4, true);
    // Opaque, so any drawing at all would leave alpha in the cleared canvas.
    source.clear (source.getBounds(), juce::Colours::red);
    juce::Image canvas (juce::Image::ARGB, 10, 10, true);
    {
        juce::Graphics g (canvas);
        drawRotatedImage (g, juce::Image(), { 0, 0, 4, 4 }, 1.0f, 0.0f);
        drawRotatedImage (g, source, { 0, 0, 4, 4 }, 1.0f, std::numeric_limits<float>::quiet_NaN());
        drawRotatedImage (g, source, { std::numeric_limits<float>::infinity(), 0, 4, 4 }, 1.0f, 0.0f);
    }
    // ASSERT ends the test at the first stray pixel instead of reporting up to 100 of them.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ (canvas.getPixelAt (x, y).getAlpha(), 0);
}
