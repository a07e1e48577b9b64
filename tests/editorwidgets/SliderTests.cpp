/*
 * Checks where the sliders paint their handle and track, and how far a drag moves the value.
 * PackWithHandles supplies red handle images, so a test can set slider.value, paint, and look up
 * the red area's exact rectangle. Painting is measured twice where the handle is wider than the
 * slider: through paintUnclipped() for its true place, and through render() for what stays
 * visible. The drag test uses a plain QMSlider with a recording delegate, as no images are needed
 * there.
 */
#include "WidgetTestSupport.h"

#include "LumeraSlider.h"

#include <limits>

namespace
{
    const auto handleColour = juce::Colour (0xffff0000);
    const auto trackGrey = juce::Colour (0xff868a8d);

    // Images have twice the handle's size: 28 x 84 gives a 14 x 42 handle, 76 x 36 gives 38 x 18.
    // The pack is declared after data so that it is destroyed first.
    struct PackWithHandles
    {
        PackWithHandles()
        {
            data.addImage ("fader_handle_horizontal.png", solidImage (28, 84, handleColour));
            data.addImage ("fader_handle_vertical.png", solidImage (76, 36, handleColour));
            data.addProductFonts();
            pack = data.open();
        }
        TestPack data;
        std::unique_ptr<AssetPack> pack;
    };

    // The slider's own paint, unclipped, on a canvas with a 20-pixel margin all round.
    juce::Image paintUnclipped (juce::Component& c)
    {
        juce::Image image (juce::Image::ARGB, c.getWidth() + 40, c.getHeight() + 40, true);
        juce::Graphics g (image);
        // Shifts the slider's origin to (20, 20) on the canvas, so a handle starting at x -3 shows
        // up at 17. Calling paint() directly avoids the clipping to the component's bounds.
        g.setOrigin (20, 20);
        c.paint (g);
        return image;
    }
}

TEST (Slider, VerticalHandleFollowsTheValue)
{
    PackWithHandles p;
    LumeraSlider slider;
    slider.setup (3, nullptr, *p.pack, LabelPosition::below, "MORPH", false);
    slider.setBounds (0, 0, 32, 130);

    // The handle travels 130 - 18 = 112 pixels, and value 1 is at the top: 0.5 gives 112 x (1 -
    // 0.5) = 56. NaN is drawn like 0, at the bottom.
    struct Case { float value; int top; };
    for (const auto& c : { Case { 1.0f, 0 }, Case { 0.5f, 56 }, Case { 0.0f, 112 },
                           Case { std::numeric_limits<float>::quiet_NaN(), 112 } })
    {
        slider.value = c.value;
        // Wider than the slider: 38 pixels centred from x = -3, clipped by the slider's bounds.
        EXPECT_EQ (boundsOfColour (paintUnclipped (slider), handleColour), juce::Rectangle<int> (17, 20 + c.top, 38, 18))
            << "value " << c.value;
        EXPECT_EQ (boundsOfColour (render (slider), handleColour), juce::Rectangle<int> (0, c.top, 32, 18));
    }
}

TEST (Slider, HorizontalHandleFollowsTheValue)
{
    PackWithHandles p;
    LumeraSlider slider;
    slider.setup (9, nullptr, *p.pack, LabelPosition::left, "ATTACK", true);
    slider.setBounds (0, 0, 200, 32);

    for (float v : { 0.0f, 0.5f, 1.0f })
    {
        slider.value = v;
        // The travel is 200 - 14 = 186 pixels, with value 0 at the left, so 0.5 puts the handle at
        // 93.
        const int left = (int) (186.0f * v);
        // 42 pixels high, centred from y = -5 on a 32-pixel slider.
        EXPECT_EQ (boundsOfColour (paintUnclipped (slider), handleColour), juce::Rectangle<int> (20 + left, 15, 14, 42));
        EXPECT_EQ (boundsOfColour (render (slider), handleColour), juce::Rectangle<int> (left, 0, 14, 32));
    }
}

TEST (Slider, DragStepsAlongItsAxis)
{
    // A drag changes the value by distance / length, with the length taken as at least 60: 13 /
    // 130 = 0.1, but 30 / 60 = 0.5 on a 40-pixel slider. The whole length counts, not the handle's
    // shorter travel. Moving up or right raises the value, and alt divides the step by ten.
    struct Case { bool horizontal; int length; juce::Point<float> move; bool alt; float start, expected; };
    const Case cases[] = {
        { false, 130, { 0.0f, -13.0f }, false, 0.5f, 0.6f },
        { false, 130, { 0.0f, -13.0f }, true, 0.5f, 0.51f },
        { false, 130, { 0.0f, 13.0f }, false, 0.5f, 0.4f },
        { true, 200, { 20.0f, 0.0f }, false, 0.5f, 0.6f },
        { true, 200, { 20.0f, 0.0f }, true, 0.5f, 0.51f },
        { true, 200, { 0.0f, -50.0f }, false, 0.5f, 0.5f }, // across the axis: nothing
        { false, 40, { 0.0f, -60.0f }, false, 0.0f, 1.0f }, // shorter than 60: 60 pixels span the range
        { true, 40, { 30.0f, 0.0f }, false, 0.0f, 0.5f },
    };

    for (const auto& c : cases)
    {
        RecordingDelegate delegate;
        QMSlider slider;
        slider.horizontal = c.horizontal;
        slider.setParameterIndex (3);
        slider.setParameterDelegate (&delegate);
        slider.setBounds (0, 0, c.horizontal ? c.length : 32, c.horizontal ? 32 : c.length);
        slider.value = c.start;

        const auto mods = c.alt ? MouseDriver::alt() : juce::ModifierKeys();
        MouseDriver mouse (slider);
        const juce::Point<float> from (10.0f, 10.0f);
        mouse.press (from, mods);
        mouse.drag (from + c.move, mods);
        mouse.release (from + c.move, mods);

        // One drag sends one value, even when it runs across the axis and leaves the value as it
        // was.
        EXPECT_EQ (delegate.kinds(), (Strings { "start 3", "value 3", "end 3" }));
        EXPECT_NEAR (slider.getValue(), c.expected, 1e-5f)
            << (c.horizontal ? "horizontal " : "vertical ") << c.length << (c.alt ? " alt" : "");
    }
}

TEST (Slider, WithoutAHandleImageOnlyTheTrackIsDrawn)
{
    auto pack = openMissingPack();
    LumeraSlider slider;
    slider.setup (3, nullptr, *pack, LabelPosition::below, "MORPH", false);
    slider.setBounds (0, 0, 32, 130);
    // Without a delegate to supply a value, setup leaves the slider in the middle.
    EXPECT_EQ (slider.getValue(), 0.5f);

    const auto image = render (slider);
    // The track runs between the centres of the handle's end positions: 2 wide, from 9 to 121.
    EXPECT_EQ (boundsOfPixels (image, [] (juce::Colour c) { return c.getAlpha() > 0; }), juce::Rectangle<int> (15, 9, 2, 112));
    EXPECT_TRUE (near (image.getPixelAt (15, 60), trackGrey, 2));
}

TEST (Slider, ToolkitFallbackDrawsTrackAndHandle)
{
    QMSlider slider;
    slider.horizontal = true;
    slider.handleWidth = 14.0f;
    slider.handleHeight = 24.0f;
    slider.trackColour = 0xff333333;
    slider.setBounds (0, 0, 200, 32);
    slider.value = 0.5f;

    const auto image = render (slider);
    const auto ink = [] (juce::Colour c) { return c.getAlpha() > 200; };
    // The width comes from the track, which runs from 14 / 2 = 7 to 200 - 7 = 193. The height
    // comes from the handle, 24 pixels centred from y = (32 - 24) / 2 = 4.
    EXPECT_EQ (boundsOfPixels (image, ink), juce::Rectangle<int> (7, 4, 186, 24));
    // Handle at 93..107 over the full 24 pixels; the track beside it is 2 pixels thin.
    EXPECT_TRUE (near (image.getPixelAt (100, 6), juce::Colour (0xff333333), 2));
    // Above the thin track and left of the handle, so it has to stay clear.
    EXPECT_EQ (image.getPixelAt (50, 10).getAlpha(), 0);
    EXPECT_TRUE (near (image.getPixelAt (50, 15), juce::Colour (0xff333333), 2));
}

TEST (Slider, SetupAndOrientationSwitch)
{
    PackWithHandles p;
    RecordingDelegate delegate;
    LumeraSlider slider;
    slider.setup (3, &delegate, *p.pack, LabelPosition::below, "MORPH", false);

    EXPECT_EQ (slider.getParameterIndex(), 3);
    EXPECT_EQ (slider.parameterDelegate, &delegate);
    EXPECT_FALSE (slider.horizontal);
    // The handle's size is half the image's pixels, while handleImage keeps its full 76-pixel
    // width.
    EXPECT_EQ (slider.handleWidth, 38.0f);
    EXPECT_EQ (slider.handleHeight, 18.0f);
    EXPECT_EQ (slider.handleImage.getWidth(), 76);
    EXPECT_EQ (slider.trackWidth, 2.0f);
    EXPECT_EQ (slider.label, "MORPH");
    EXPECT_EQ (slider.labelStyle.fontHeight, 24.0f);
    EXPECT_EQ (slider.labelStyle.font.getTypefaceName(), "Overpass");
    EXPECT_FALSE (slider.image.isValid());

    // Switching takes no pack, yet it must change the image as well as the size. With only the
    // size swapped, the vertical picture would be squeezed into a 14 x 42 handle.
    slider.setOrientation (true);
    EXPECT_TRUE (slider.horizontal);
    EXPECT_EQ (slider.handleWidth, 14.0f);
    EXPECT_EQ (slider.handleHeight, 42.0f);
    EXPECT_EQ (slider.handleImage.getWidth(), 28);
}
