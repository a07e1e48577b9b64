/*
 * Clicks, places and paints a checkbox, then judges it by the calls its delegate recorded and by
 * the colour of its middle pixel. The control has two layers: the switchButton child takes the
 * clicks and holds the on/off state, while the box around it holds the value, the parameter index
 * and the label. State and value can differ, and some tests set them apart on purpose. Setup has
 * to come before placement, because it sets the label offset that placement then shifts.
 */
#include "WidgetTestSupport.h"

#include "LumeraCheckbox.h"

#include <limits>

namespace
{
    // Three clearly different colours, so one pixel is enough to tell which image was drawn.
    const auto onColour = juce::Colour (0xff00c000);
    const auto offColour = juce::Colour (0xff808080);
    const auto downColour = juce::Colour (0xff0000ff);

    // Leaving out the mousedown image selects the dimmed drawing of a pressed box. The pack is
    // declared after the data it was opened from, so it is destroyed first.
    struct CheckboxPack
    {
        explicit CheckboxPack (bool withMousedown = true)
        {
            data.addImage ("checkbox_on.png", solidImage (40, 40, onColour));
            data.addImage ("checkbox_off.png", solidImage (40, 40, offColour));
            if (withMousedown)
                data.addImage ("checkbox_mousedown.png", solidImage (40, 40, downColour));
            data.addProductFonts();
            pack = data.open();
        }
        TestPack data;
        std::unique_ptr<AssetPack> pack;
    };

    // Member order matters: the checkbox is given the pack and a pointer to the delegate, so it
    // comes last and is destroyed before them.
    struct Box
    {
        explicit Box (bool withMousedown = true, float initial = 0.0f)
            : images (withMousedown)
        {
            // Must be set before setup, which reads the parameter's current value to choose the
            // starting state.
            delegate.current[12] = initial;
            box.setup (12, &delegate, *images.pack, "VEL MOD", LabelPosition::left);
            box.placeAt (100, 50);
        }

        // (16, 16) is the middle of the 32 x 32 box.
        juce::Colour centre() { return render (box).getPixelAt (16, 16); }

        CheckboxPack images;
        RecordingDelegate delegate;
        LumeraCheckbox box;
    };
}

TEST (Checkbox, AClickTogglesAsOneGesture)
{
    Box b;
    EXPECT_FALSE (b.box.switchButton.switchedOn);
    // The mouse goes to the child button, since a click is handled there and not by the box.
    MouseDriver mouse (b.box.switchButton);

    mouse.click ({ 16.0f, 16.0f });
    EXPECT_TRUE (b.box.switchButton.switchedOn);
    // The host sees a complete gesture, with the value between its start and its end.
    EXPECT_EQ (b.delegate.kinds(), (Strings { "start 12", "value 12", "end 12" }));
    EXPECT_EQ (b.delegate.values(), (std::vector<float> { 1.0f }));
    EXPECT_EQ (b.box.getValue(), 1.0f);
    EXPECT_TRUE (near (b.centre(), onColour));

    // The button's own callback follows the checkbox's report.
    b.delegate.clear();
    // The callback writes into the delegate's own list, so one sequence shows that it runs after
    // "end".
    b.box.switchButton.onToggle = [&] (QMSwitchButton& button, bool on) {
        EXPECT_EQ (&button, &b.box.switchButton);
        b.delegate.calls.push_back ({ "toggled", on ? 1 : 0, 0.0f });
    };
    mouse.click ({ 16.0f, 16.0f });
    EXPECT_EQ (b.delegate.kinds(), (Strings { "start 12", "value 12", "end 12", "toggled 0" }));
    EXPECT_EQ (b.delegate.values(), (std::vector<float> { 0.0f }));
    EXPECT_TRUE (near (b.centre(), offColour));
}

// The far edges count as inside: 32.0 toggles and 32.5 does not. juce::Rectangle::contains
// excludes its right and bottom edges, so a plain swap to it would change this.
TEST (Checkbox, ReleaseDecidesByTheBoxIncludingItsFarEdges)
{
    struct Case { juce::Point<float> release; bool toggles; };
    const Case cases[] = {
        { { 32.0f, 16.0f }, true }, { { 16.0f, 32.0f }, true }, { { 32.0f, 32.0f }, true }, { { 0.0f, 0.0f }, true },
        { { 33.0f, 16.0f }, false }, { { 16.0f, 32.5f }, false }, { { -1.0f, 16.0f }, false }, { { 16.0f, -0.5f }, false },
    };
    for (const auto& c : cases)
    {
        Box b;
        MouseDriver mouse (b.box.switchButton);
        mouse.press ({ 16.0f, 16.0f });
        EXPECT_TRUE (b.box.switchButton.pressed);
        EXPECT_TRUE (near (b.centre(), downColour));
        mouse.release (c.release);

        EXPECT_FALSE (b.box.switchButton.pressed);
        EXPECT_EQ (b.box.switchButton.switchedOn, c.toggles) << c.release.toString();
        // A toggle makes three calls: start, value and end. A release outside makes none, so the
        // press itself must not report a start, or the host would be left with a gesture for a
        // cancelled click.
        EXPECT_EQ (b.delegate.calls.size(), c.toggles ? 3u : 0u) << c.release.toString();
        EXPECT_TRUE (near (b.centre(), c.toggles ? onColour : offColour));
    }
}

TEST (Checkbox, PressedWithoutMousedownImageDimsTheState)
{
    Box b (false);
    MouseDriver mouse (b.box.switchButton);
    mouse.press ({ 16.0f, 16.0f });
    const auto pressed = b.centre();
    // 204 is 80% of 255. The next check restores full alpha so that it compares the colour alone.
    EXPECT_NEAR (pressed.getAlpha(), 204, 2);
    EXPECT_TRUE (near (pressed.withAlpha ((juce::uint8) 255), offColour));
}

TEST (Checkbox, HostValueSetsTheState)
{
    Box b;
    struct Case { float value; bool on; };
    // On begins at exactly 0.5. NaN fails any such comparison and counts as off.
    for (const auto& c : { Case { 0.5f, true }, Case { 0.49f, false }, Case { 1.0f, true }, Case { 0.0f, false },
                           Case { std::numeric_limits<float>::quiet_NaN(), false } })
    {
        b.box.setValueAndRepaint (c.value);
        EXPECT_EQ (b.box.switchButton.switchedOn, c.on) << c.value;
        EXPECT_TRUE (near (b.centre(), c.on ? onColour : offColour));
    }

    // setValue without update stores the value and leaves the state.
    b.box.setValueAndRepaint (0.0f);
    // Value and state now disagree: value 1, switch off. The next step relies on this.
    b.box.setValue (1.0f, false);
    EXPECT_EQ (b.box.getValue(), 1.0f);
    EXPECT_FALSE (b.box.switchButton.switchedOn);

    // The value it already has changes nothing, not even a state that drifted.
    b.box.switchButton.switchedOn = false;
    // The stored value is already 1, so the call ends without bringing the switch into line.
    b.box.setValueAndRepaint (1.0f);
    EXPECT_FALSE (b.box.switchButton.switchedOn);
    // Values coming from the host are not reported back to it, which would otherwise echo its own
    // changes.
    EXPECT_TRUE (b.delegate.calls.empty());

    // The index 99 isn't the box's own 12, yet the values are applied: the index doesn't filter
    // here.
    b.box.setValueForParameter (99, 0.0f);
    b.box.setValueForParameter (99, 0.7f);
    EXPECT_TRUE (b.box.switchButton.switchedOn);
}

// With 0.8 as the current value, the switch starts on but getValue still returns 0.
TEST (Checkbox, SetupReadsTheCurrentStateButNotTheValue)
{
    Box b (true, 0.8f);
    EXPECT_TRUE (b.box.switchButton.switchedOn);
    EXPECT_EQ (b.box.getValue(), 0.0f);
    EXPECT_EQ (b.box.getParameterIndex(), 12);
    EXPECT_EQ (b.box.switchButton.getParentComponent(), &b.box);
    EXPECT_EQ (b.box.switchButton.getBounds(), juce::Rectangle<int> (0, 0, 32, 32));
    EXPECT_EQ (b.box.label, "VEL MOD");
    EXPECT_EQ (b.box.labelStyle.fontHeight, 24.0f);
}

TEST (Checkbox, PlaceAtCentresTheBoxAndShiftsTheLabelOnce)
{
    Box b;
    // The box starts 8 left of and 8 above the given point: 100 - 8 = 92 and 50 - 8 = 42.
    EXPECT_EQ (b.box.getBounds(), juce::Rectangle<int> (92, 42, 32, 32));

    // Placement moves the label 16 towards the box on the axes its position uses. For right, 10 -
    // 16 = -6; for left, -10 + 16 = 6; corners shift on both axes and centred on neither.
    struct Case { LabelPosition position; juce::Point<float> setupOffset, placed; };
    const Case cases[] = {
        { LabelPosition::right, { 10.0f, 0.0f }, { -6.0f, 0.0f } },
        { LabelPosition::left, { -10.0f, 0.0f }, { 6.0f, 0.0f } },
        { LabelPosition::below, { 0.0f, 0.0f }, { 0.0f, -16.0f } },
        { LabelPosition::above, { 0.0f, 0.0f }, { 0.0f, 16.0f } },
        { LabelPosition::aboveLeft, { 0.0f, 0.0f }, { 16.0f, 16.0f } },
        { LabelPosition::aboveRight, { 0.0f, 0.0f }, { -16.0f, 16.0f } },
        { LabelPosition::belowLeft, { 0.0f, 0.0f }, { 16.0f, -16.0f } },
        { LabelPosition::belowRight, { 0.0f, 0.0f }, { -16.0f, -16.0f } },
        { LabelPosition::centred, { 0.0f, 0.0f }, { 0.0f, 0.0f } },
    };

    CheckboxPack images;
    auto& pack = images.pack;
    for (const auto& c : cases)
    {
        LumeraCheckbox box;
        box.setup (13, nullptr, *pack, "VEL MOD", c.position);
        EXPECT_EQ (juce::Point<float> (box.labelStyle.offsetX, box.labelStyle.offsetY), c.setupOffset);
        // Repeated placement, as on a resize, must not add the shift again. Four shifts would take
        // right from 10 to -54.
        for (int pass = 0; pass < 4; ++pass)
        {
            box.placeAt (pass * 10, 50);
            EXPECT_EQ (juce::Point<float> (box.labelStyle.offsetX, box.labelStyle.offsetY), c.placed)
                << "position " << (int) c.position << " pass " << pass;
        }
    }
}

TEST (Checkbox, LabelWithoutAShiftKeepsItsOwnOffset)
{
    CheckboxPack images;
    auto& pack = images.pack;
    for (int position : { 8, 9, -1 })
    {
        LumeraCheckbox box;
        box.setup (13, nullptr, *pack, "VEL MOD", labelPositionFromInt (position));
        // Set after setup, so that the values under test aren't the ones setup chose.
        box.labelStyle.offsetX = 5.0f;
        box.labelStyle.offsetY = -3.0f;
        box.placeAt (100, 50);
        box.placeAt (100, 50);
        EXPECT_EQ (juce::Point<float> (box.labelStyle.offsetX, box.labelStyle.offsetY), juce::Point<float> (5.0f, -3.0f))
            << "position " << position;
    }
}

TEST (Checkbox, NewStyleGetsAFreshShift)
{
    Box b; // left: (-10, 0) became (6, 0)
    // The new position adds its own shift to the offset as it stands. The x of 6 from the earlier
    // left placement stays, and y becomes 0 - 16 = -16.
    b.box.labelStyle.position = LabelPosition::below;
    b.box.placeAt (100, 50);
    EXPECT_EQ (juce::Point<float> (b.box.labelStyle.offsetX, b.box.labelStyle.offsetY), juce::Point<float> (6.0f, -16.0f));

    // Changed offsets also count as a new style: 4 - 16 = -12. The second placement leaves that
    // alone.
    b.box.labelStyle.offsetX = 0.0f;
    b.box.labelStyle.offsetY = 4.0f;
    b.box.placeAt (100, 50);
    b.box.placeAt (100, 50);
    EXPECT_EQ (juce::Point<float> (b.box.labelStyle.offsetX, b.box.labelStyle.offsetY), juce::Point<float> (0.0f, -12.0f));
}

TEST (Checkbox, FallbackShowsItsState)
{
    // With no images to draw, the box paints its state as text on a dark fill.
    auto pack = openMissingPack();
    RecordingDelegate delegate;
    LumeraCheckbox box;
    box.setup (14, &delegate, *pack, "VEL MOD", LabelPosition::left);
    box.placeAt (8, 8);

    const auto off = render (box);
    MouseDriver (box.switchButton).click ({ 16.0f, 16.0f });
    const auto on = render (box);
    EXPECT_EQ (delegate.values(), (std::vector<float> { 1.0f }));

    // The fill is far darker than 0.6, so this picks out the lettering alone.
    const auto text = [] (juce::Colour c) { return c.getBrightness() > 0.6f; };
    const auto offText = boundsOfPixels (off, text);
    const auto onText = boundsOfPixels (on, text);
    EXPECT_FALSE (offText.isEmpty());
    EXPECT_FALSE (onText.isEmpty());
    EXPECT_LT (onText.getWidth(), offText.getWidth()); // "On" is shorter than "Off"
    // A point near the left edge, beside the text, shows the translucent fill.
    EXPECT_TRUE (near (off.getPixelAt (3, 16), juce::Colour (0xa0222222), 2));
    EXPECT_TRUE (juce::Rectangle<int> (2, 2, 28, 28).contains (offText));
}

// Sent to the box and not to its button, so hover is reported by the outer component too.
TEST (Checkbox, HoverOnTheBoxItself)
{
    Box b;
    MouseDriver mouse (b.box);
    mouse.enter();
    mouse.exit();
    EXPECT_EQ (b.delegate.kinds(), (Strings { "hoverStart 12", "hoverEnd 12" }));
}
