/*
 * Checks the knobs in two ways: by rendering them and measuring the picture, and by sending mouse
 * drags and reading what the delegate recorded. The helpers form a chain: frontImage() draws a red
 * pointer, PackWithKnobs serves it through an asset pack, and paintedPointerAngle() finds the red
 * pixels in the rendered knob and turns their centre into an angle. The painting tests write
 * knob.value directly, so they do not depend on dragging. LumeraKnob is tested with images,
 * without them and as a vector drawing, while QMImageKnob covers dragging and the fallback dot.
 */
#include "WidgetTestSupport.h"

#include "LumeraKnob.h"

#include <cmath>
#include <limits>

namespace
{
    const auto pointerColour = juce::Colour (0xffff0000);

    // An 80 x 80 front image: a grey disc with a red pointer pointing straight up.
    juce::Image frontImage (int size = 80)
    {
        juce::Image image (juce::Image::ARGB, size, size, true);
        juce::Graphics g (image);
        g.setColour (juce::Colour (0xff606060));
        g.fillEllipse (4.0f, 4.0f, (float) size - 8.0f, (float) size - 8.0f);
        g.setColour (pointerColour);
        // At size 80 this covers x 36 to 44 and y 6 to 30. Its centroid is (40, 18), straight
        // above the centre at (40, 40), so an unturned image measures 0 degrees.
        g.fillRect ((float) size / 2.0f - 4.0f, 6.0f, 8.0f, (float) size * 0.3f);
        return image;
    }

    // Clockwise angle from straight up, in degrees, of the painted pointer about the knob's centre.
    float paintedPointerAngle (juce::Component& knob, juce::Colour colour)
    {
        const auto image = render (knob);
        const auto c = centroidOfPixels (image, [&] (juce::Colour p) { return near (p, colour, 40); });
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros only work in functions
        // that return void.
        EXPECT_GE (c.x, 0.0f) << "no pointer painted";
        const float dx = c.x - (float) knob.getWidth() / 2.0f;
        const float dy = c.y - (float) knob.getHeight() / 2.0f;
        // Image y grows downwards, so dy is negated, and passing dx first measures from straight
        // up instead of from the x axis. A pointer to the right, with dx 10 and dy 0, gives atan2
        // (10, 0), which is 90 degrees.
        return juce::radiansToDegrees (std::atan2 (dx, -dy));
    }

    // Front images are twice the knob's size on screen: 64 pixels for the 32-pixel knob, 80 for
    // the 40-pixel one. The pack member comes after data so that it is destroyed first, while the
    // data it was opened from still exists.
    struct PackWithKnobs
    {
        PackWithKnobs()
        {
            data.addImage ("knob_S_front.png", frontImage (64));
            data.addImage ("knob_S_marks_range.png", solidImage (90, 90, juce::Colours::green));
            data.addImage ("knob_M_front.png", frontImage (80));
            data.addImage ("knob_M_marks_range.png", solidImage (110, 110, juce::Colours::green));
            data.addProductFonts();
            pack = data.open();
        }
        TestPack data;
        std::unique_ptr<AssetPack> pack;
    };
}

TEST (Knob, PointerFollowsTheValue)
{
    PackWithKnobs p;
    RecordingDelegate delegate;
    LumeraKnob knob;
    knob.setup (4, &delegate, *p.pack, 2, "WOBBLE");
    knob.placeAt (0.0f, 0.0f);
    ASSERT_EQ (knob.getBounds(), juce::Rectangle<int> (0, 0, 40, 40));

    // The range 0 to 1 sweeps 270 degrees around straight up, so 0.25 gives -135 + 0.25 x 270 =
    // -67.5. Infinity must land at the low end too, not be clamped to 1.
    struct Case { float value, degrees; };
    const Case cases[] = { { 0.0f, -135.0f }, { 0.25f, -67.5f }, { 0.5f, 0.0f }, { 1.0f, 135.0f },
                           // Not a number: drawn as 0.
                           { std::numeric_limits<float>::quiet_NaN(), -135.0f },
                           { std::numeric_limits<float>::infinity(), -135.0f } };
    for (const auto& c : cases)
    {
        knob.value = c.value;
        EXPECT_NEAR (paintedPointerAngle (knob, pointerColour), c.degrees, 3.0f) << "value " << c.value;
    }

    EXPECT_FLOAT_EQ (knob.valueToAngle (0.0f), -juce::MathConstants<float>::pi * 0.75f);
    EXPECT_FLOAT_EQ (knob.valueToAngle (1.0f), juce::MathConstants<float>::pi * 0.75f);
}

TEST (Knob, DragOfAHundredPixels)
{
    // Ten steps of 10 pixels move the mouse up by 100. The expected rise is 0.45 x 100 / height
    // with the height taken as at least 60: 0.75 for both 40 and 60, 0.375 for 120. Alt divides it
    // by ten. Starting at 0.1 keeps the results below 1, where clamping would hide a wrong step.
    struct Case { int height; bool alt; float raised; };
    const Case cases[] = { { 60, false, 0.75f }, { 40, false, 0.75f }, { 60, true, 0.075f }, { 120, false, 0.375f } };
    for (const auto& c : cases)
    {
        RecordingDelegate delegate;
        QMImageKnob knob;
        knob.setParameterIndex (4);
        knob.setParameterDelegate (&delegate);
        knob.setBounds (0, 0, c.height, c.height);
        knob.value = 0.1f;

        const auto mods = c.alt ? MouseDriver::alt() : juce::ModifierKeys();
        MouseDriver mouse (knob);
        mouse.press ({ 10.0f, 110.0f }, mods);
        for (int y = 100; y >= 10; y -= 10)
            mouse.drag ({ 10.0f, (float) y }, mods);
        mouse.release ({ 10.0f, 10.0f }, mods);

        EXPECT_NEAR (knob.getValue(), 0.1f + c.raised, 1e-5f) << "height " << c.height << (c.alt ? " alt" : "");
        EXPECT_EQ (delegate.kinds().front(), "start 4");
        EXPECT_EQ (delegate.kinds().back(), "end 4");
        EXPECT_EQ (delegate.values().size(), 10u);
    }
}

TEST (Knob, SetupLoadsItsSize)
{
    PackWithKnobs p;
    RecordingDelegate delegate;
    struct Case { int size; int width; const char* style; float fontHeight; int scaleWidth; };
    // The front image counts at half its pixel width, but imageWidth is the full pixel width of
    // the marks image, 90 or 110.
    const Case cases[] = { { 1, 32, "Regular", 24.0f, 90 }, { 2, 40, "SemiBold", 30.0f, 110 } };
    for (const auto& c : cases)
    {
        LumeraKnob knob;
        knob.setup (8, &delegate, *p.pack, c.size, "RESO");
        EXPECT_EQ (knob.knobSize, c.size);
        EXPECT_EQ (knob.getParameterIndex(), 8);
        EXPECT_EQ (knob.parameterDelegate, &delegate);
        EXPECT_EQ (knob.imageWidth, (float) c.scaleWidth);
        EXPECT_EQ (knob.label, "RESO");
        EXPECT_EQ (knob.labelStyle.fontHeight, c.fontHeight);
        EXPECT_EQ (knob.labelStyle.font.getTypefaceStyle(), c.style);
        EXPECT_EQ (knob.labelStyle.position, LabelPosition::below);
        EXPECT_EQ (knob.labelStyle.offsetY, 10.0f);
        EXPECT_EQ (knob.labelStyle.colour, 0xff4a4a4au);

        // Fractions are dropped, not rounded: 120.7 becomes 120.
        knob.placeAt (120.7f, 139.2f);
        EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (120, 139, c.width, c.width));
    }
}

// Setup accepts a null delegate and a pack without images. The label is still stored, and only the
// size falls to zero.
TEST (Knob, WithoutItsFrontImageItHasNoSize)
{
    auto pack = openMissingPack();
    LumeraKnob knob;
    knob.setup (4, nullptr, *pack, 2, "WOBBLE");
    knob.placeAt (120.0f, 139.0f);
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (120, 139, 0, 0));
    EXPECT_EQ (knob.label, "WOBBLE");
}

TEST (Knob, FallbackDotMovesClockwiseOnAnInnerEllipse)
{
    QMImageKnob knob;
    knob.setBounds (0, 0, 40, 40);
    const auto dot = juce::Colour (0xfff0f0f0);

    struct Case { float value, degrees; };
    for (const auto& c : { Case { 0.5f, 0.0f }, Case { 0.0f, -135.0f }, Case { 1.0f, 135.0f },
                           Case { std::numeric_limits<float>::quiet_NaN(), -135.0f } })
    {
        knob.value = c.value;
        EXPECT_NEAR (paintedPointerAngle (knob, dot), c.degrees, 2.0f) << "value " << c.value;
    }

    knob.value = 0.5f;
    const auto image = render (knob);
    const auto centre = centroidOfPixels (image, [&] (juce::Colour c) { return c.getBrightness() > 0.5f; });
    EXPECT_NEAR (centre.x, 20.0f, 0.5f);
    EXPECT_NEAR (centre.y, 5.0f, 0.5f); // 5 pixels inside the edge: on the ellipse of radius 15
    // A pixel in the bottom left corner, outside the ellipse, shows that the backdrop fills the
    // whole square.
    EXPECT_TRUE (near (image.getPixelAt (2, 38), juce::Colour (0xa0222222), 2));
}

TEST (Knob, VectorKnobOfSizeZero)
{
    LumeraKnob knob;
    knob.knobSize = 0;
    knob.setBounds (0, 0, 60, 60);

    const auto ink = juce::Colour (0xff4a4a4a);
    for (float v : { 0.0f, 0.5f, 1.0f })
    {
        knob.value = v;
        const auto image = render (knob);
        EXPECT_TRUE (near (image.getPixelAt (30, 30), juce::Colour (0xfffafafa), 1));

        // The ring's gap sits at the pointer: no ink just beside the dot along the ring.
        const float a = knob.valueToAngle (v);
        // The dot sits 28 pixels from the centre. At value 0 the angle is -135 degrees, so x = 30
        // - 19.8 and y = 30 + 19.8, which reads pixel (10, 49).
        const float x = 30.0f + std::sin (a) * 28.0f, y = 30.0f - std::cos (a) * 28.0f;
        EXPECT_TRUE (near (image.getPixelAt ((int) x, (int) y), ink, 60)) << "no dot at value " << v;

        // The same point mirrored through the centre: pixel (49, 10) at value 0.
        const float o = 30.0f - std::sin (a) * 28.0f, p = 30.0f + std::cos (a) * 28.0f;
        EXPECT_LT (image.getPixelAt ((int) o, (int) p).getBrightness(), 0.9f) << "no ring opposite the dot at value " << v;
    }
}
