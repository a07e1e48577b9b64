/*
 * Tests LumeraXYPad, which controls two parameters with one handle: where the handle and crosshair
 * are painted, and which delegate calls a mouse gesture causes. A Pad fixture builds a small asset
 * pack with a red active and a blue idle handle, so the handle's place and state can be read back
 * from the rendered pixels. The x axis is parameter 5 and the y axis parameter 6, with x reported
 * first. Most cases use a pad of 200 by 150, on which 20 pixels across or 15 pixels up equal a
 * change of 0.1.
 */
#include "WidgetTestSupport.h"

#include "LumeraXYPad.h"

#include <limits>

namespace
{
    const auto activeColour = juce::Colour (0xffff0000);
    const auto idleColour = juce::Colour (0xff0000ff);

    struct Pad
    {
        explicit Pad (float x = 0.5f, float y = 0.5f, int w = 200, int h = 150)
        {
            data.addImage ("xy_active.png", solidImage (40, 40, activeColour));
            data.addImage ("xy_default.png", solidImage (40, 40, idleColour));
            data.addProductFonts();
            pack = data.open();
            // Stored before setup, because the pad takes its starting values from the delegate.
            delegate.current[5] = x;
            delegate.current[6] = y;
            pad.setup (5, 6, &delegate, *pack, "NOISE", "GRAIN");
            parent.addAndMakeVisible (pad);
            pad.setBounds (0, 0, w, h);
        }

        // Paints the pad afresh on every call, so it reflects fields changed directly, without a
        // repaint.
        juce::Rectangle<int> paintedHandle (juce::Colour colour = idleColour) { return boundsOfColour (render (pad), colour); }

        // data comes first so that its temporary file outlives the pack read from it. The pad
        // comes last and is destroyed before the parent, delegate and pack that it was given.
        TestPack data;
        std::unique_ptr<AssetPack> pack;
        RecordingDelegate delegate;
        juce::Component parent;
        LumeraXYPad pad;
    };
}

TEST (XYPad, HandleStaysEightPixelsInside)
{
    Pad p;
    // The 40-pixel handle image is shown at half its size.
    EXPECT_EQ (p.pad.handleWidth, 20.0f);
    struct Case { float x, y; juce::Rectangle<int> handle; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The handle has 200 - 20 - 2 x 8 = 164 pixels to travel across and 114 down. So 0.5 gives x =
    // 8 + 82 = 90 and y = 8 + 57 = 65. y grows upwards, so 1 is at the top, and NaN is painted
    // like 0.
    for (const auto& c : { Case { 0.0f, 1.0f, { 8, 8, 20, 20 } }, Case { 1.0f, 0.0f, { 172, 122, 20, 20 } },
                           Case { 0.0f, 0.0f, { 8, 122, 20, 20 } }, Case { 1.0f, 1.0f, { 172, 8, 20, 20 } },
                           Case { 0.5f, 0.5f, { 90, 65, 20, 20 } }, Case { nan, nan, { 8, 122, 20, 20 } } })
    {
        p.pad.xValue = c.x;
        p.pad.yValue = c.y;
        EXPECT_EQ (p.paintedHandle(), c.handle) << c.x << ", " << c.y;
    }
}

TEST (XYPad, CrosshairCrossesAtTheHandleCentre)
{
    Pad p (0.25f, 0.75f);
    auto image = render (p.pad);
    // Measured from the picture instead of calculated: y = 0.75 puts the handle's top at 8 + 0.25
    // x 114 = 36.5, between two pixels.
    const auto handle = boundsOfColour (image, idleColour);
    const auto centre = handle.getCentre();

    // Leaves out clear pixels and the handle itself, whose blue is above the limit.
    const auto dash = [] (juce::Colour c) { return c.getAlpha() > 0 && c.getBlue() < 200 && c.getRed() < 200; };
    int vertical = 0, horizontal = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        vertical += dash (image.getPixelAt (centre.x, y)) ? 1 : 0;
    for (int x = 0; x < image.getWidth(); ++x)
        horizontal += dash (image.getPixelAt (x, centre.y)) ? 1 : 0;
    // Dashed: about half of the line's length, outside the handle.
    EXPECT_GT (vertical, 40);
    // Outside the handle the vertical line has 150 - 20 = 130 pixels and the horizontal one 180,
    // so about 65 and 90 dash pixels are expected. The wide limits leave room for where the dashes
    // happen to fall.
    EXPECT_LT (vertical, 80);
    EXPECT_GT (horizontal, 60);
    EXPECT_LT (horizontal, 110);
}

TEST (XYPad, DragMovesBothAxesXFirst)
{
    struct Case { bool alt; float raised; };
    // Moving 20 of 200 pixels right and 15 of 150 up raises both values by 0.1. With Alt held the
    // same movement counts a tenth of that, 0.01.
    for (const auto& c : { Case { false, 0.1f }, Case { true, 0.01f } })
    {
        Pad p (0.5f, 0.5f);
        const auto mods = c.alt ? MouseDriver::alt() : juce::ModifierKeys();
        MouseDriver mouse (p.pad);
        mouse.press ({ 100.0f, 75.0f }, mods);
        mouse.drag ({ 120.0f, 60.0f }, mods);
        mouse.release ({ 120.0f, 60.0f }, mods);

        // Both gestures open before the first value and close after the last one, so each change
        // lies inside the gesture of its own parameter.
        EXPECT_EQ (p.delegate.kinds(), (Strings { "start 5", "start 6", "value 5", "value 6", "end 5", "end 6" }));
        const auto v = p.delegate.values();
        ASSERT_EQ (v.size(), 2u);
        EXPECT_NEAR (v[0], 0.5f + c.raised, 1e-6f);
        EXPECT_NEAR (v[1], 0.5f + c.raised, 1e-6f);
        EXPECT_EQ (p.pad.xValue, v[0]);
        EXPECT_EQ (p.pad.yValue, v[1]);
    }
}

TEST (XYPad, AxesClampIndependently)
{
    Pad p (0.9f, 0.2f);
    MouseDriver mouse (p.pad);
    mouse.press ({ 100.0f, 75.0f });
    // Each drag counts from the previous mouse position and the already clamped value. x stops at
    // 1 and falls to 0.9 after 20 pixels back, and y leaves 0 by 0.1 after 15 pixels up. Counted
    // from the press, both would still be stuck at their limits.
    mouse.drag ({ 300.0f, 80.0f });  // far right, a little down
    mouse.drag ({ 280.0f, 400.0f }); // back a little, far down
    mouse.drag ({ 280.0f, 385.0f }); // 15 up: y leaves 0 at once
    const auto v = p.delegate.values();
    ASSERT_EQ (v.size(), 6u);
    EXPECT_EQ (v[0], 1.0f);
    EXPECT_NEAR (v[1], 0.2f - 5.0f / 150.0f, 1e-6f);
    EXPECT_NEAR (v[2], 0.9f, 1e-6f);
    EXPECT_EQ (v[3], 0.0f);
    EXPECT_NEAR (v[5], 0.1f, 1e-6f);
}

TEST (XYPad, PressAndReleaseWithoutMovement)
{
    Pad p;
    MouseDriver mouse (p.pad);
    mouse.press ({ 50.0f, 50.0f });
    EXPECT_TRUE (p.pad.pressed);
    // Without a drag the gestures open and close but no value is sent.
    mouse.release ({ 50.0f, 50.0f });
    EXPECT_FALSE (p.pad.pressed);
    EXPECT_EQ (p.delegate.kinds(), (Strings { "start 5", "start 6", "end 5", "end 6" }));
}

TEST (XYPad, HandleShowsTheActiveImageWhilePressed)
{
    Pad p;
    MouseDriver mouse (p.pad);
    mouse.press ({ 100.0f, 75.0f });
    mouse.drag ({ 110.0f, 75.0f });
    EXPECT_FALSE (p.paintedHandle (activeColour).isEmpty());
    EXPECT_TRUE (p.paintedHandle (idleColour).isEmpty());
    mouse.release ({ 110.0f, 75.0f });
    EXPECT_TRUE (p.paintedHandle (activeColour).isEmpty());
    EXPECT_FALSE (p.paintedHandle (idleColour).isEmpty());
}

TEST (XYPad, PadWithoutAreaChangesNothing)
{
    // With no width or height there is nothing to divide the movement by. Even the axis that still
    // has a length must stay put, while the gestures are opened and closed as usual.
    for (auto size : { juce::Point<int> (0, 150), juce::Point<int> (200, 0), juce::Point<int> (0, 0) })
    {
        Pad p (0.3f, 0.7f, size.x, size.y);
        MouseDriver mouse (p.pad);
        mouse.press ({ 0.0f, 0.0f });
        mouse.drag ({ 20.0f, -15.0f });
        mouse.release ({ 20.0f, -15.0f });
        EXPECT_EQ (p.delegate.kinds(), (Strings { "start 5", "start 6", "end 5", "end 6" }));
        EXPECT_EQ (p.pad.xValue, 0.3f);
        EXPECT_EQ (p.pad.yValue, 0.7f);
    }
}

TEST (XYPad, DragFromNonFiniteValuesStartsFromZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both starting values are unusable for arithmetic, one NaN and one infinite. Each counts as
    // 0, so the drag ends at 0 + 0.1 instead of spreading the bad value.
    Pad p (nan, std::numeric_limits<float>::infinity());
    MouseDriver mouse (p.pad);
    mouse.press ({ 100.0f, 75.0f });
    mouse.drag ({ 120.0f, 60.0f });
    const auto v = p.delegate.values();
    ASSERT_EQ (v.size(), 2u);
    EXPECT_NEAR (v[0], 0.1f, 1e-6f);
    EXPECT_NEAR (v[1], 0.1f, 1e-6f);
}

TEST (XYPad, DisabledIgnoresAllButHover)
{
    // A JUCE component also counts as disabled when its parent is, so both ways are tried.
    // MouseDriver calls the handlers directly, so the pad has to ignore the press itself.
    for (bool disableParent : { false, true })
    {
        Pad p;
        (disableParent ? p.parent : static_cast<juce::Component&> (p.pad)).setEnabled (false);
        MouseDriver mouse (p.pad);
        mouse.enter();
        mouse.press ({ 100.0f, 75.0f });
        mouse.drag ({ 150.0f, 20.0f });
        mouse.release ({ 150.0f, 20.0f });
        mouse.exit();
        EXPECT_EQ (p.delegate.kinds(), (Strings { "hoverStart 5", "hoverStart 6", "hoverEnd 5", "hoverEnd 6" }));
        EXPECT_FALSE (p.pad.pressed);
        EXPECT_EQ (p.pad.xValue, 0.5f);
    }
}

TEST (XYPad, ValuesFollowTheirAxis)
{
    Pad p (0.2f, 0.4f);
    // The pad has two parameters, so this single index names neither of them.
    EXPECT_EQ (p.pad.getParameterIndex(), -2);
    EXPECT_EQ (p.pad.xValue, 0.2f);
    EXPECT_EQ (p.pad.yValue, 0.4f);

    // Parameter 7 belongs to neither axis, so nothing may change.
    p.pad.setValueForParameter (7, 0.9f);
    EXPECT_EQ (p.pad.xValue, 0.2f);
    EXPECT_EQ (p.pad.yValue, 0.4f);
    p.pad.setValueForParameter (6, 0.8f);
    EXPECT_EQ (p.pad.yValue, 0.8f);

    // Only the y parameter moved on the host's side.
    p.delegate.current[6] = 0.65f;
    EXPECT_TRUE (p.pad.syncFromDelegate (false));
    EXPECT_EQ (p.pad.xValue, 0.2f);
    EXPECT_EQ (p.pad.yValue, 0.65f);
    // The values already agree after the first sync, so the result is false and, even with true
    // passed, no call is made.
    EXPECT_FALSE (p.pad.syncFromDelegate (true));
    EXPECT_TRUE (p.delegate.calls.empty());

    p.delegate.current[5] = 0.3f;
    // Passing true also reports the change to the delegate, but just for the axis that moved.
    EXPECT_TRUE (p.pad.syncFromDelegate (true));
    EXPECT_EQ (p.delegate.kinds(), (Strings { "value 5" }));
}

TEST (XYPad, WithoutImagesOnlyTheCrosshairFollows)
{
    auto pack = openMissingPack();
    LumeraXYPad pad;
    // Also shows that the pad can be set up and painted without a delegate.
    pad.setup (5, 6, nullptr, *pack, "NOISE", "GRAIN");
    pad.setBounds (0, 0, 200, 150);
    EXPECT_EQ (pad.handleWidth, 0.0f);
    // With a handle width of 0, just the 8-pixel margin remains: x = 1 lies at 200 - 8 = 192 and y
    // = 0 at 150 - 8 = 142.
    pad.xValue = 1.0f;
    pad.yValue = 0.0f;
    const auto image = render (pad);
    const auto ink = boundsOfPixels (image, [] (juce::Colour c) { return c.getAlpha() > 0; });
    // The lines run the pad's full size (to within their last gap) and cross at (192, 142).
    EXPECT_EQ (ink.getX(), 0);
    EXPECT_EQ (ink.getY(), 0);
    EXPECT_GE (ink.getRight(), 197);
    EXPECT_GE (ink.getBottom(), 147);
    // One pixel could fall into a gap between dashes, so three along the line are added up and it
    // is enough if one has ink.
    EXPECT_GT (image.getPixelAt (192, 5).getAlpha() + image.getPixelAt (192, 8).getAlpha() + image.getPixelAt (192, 11).getAlpha(), 0);
}
