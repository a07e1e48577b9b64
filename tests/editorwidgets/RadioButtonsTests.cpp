/*
 * Checks how a radio group turns a parameter value into a selected button and a click back into a
 * value, and how it lays out and paints its buttons. Most tests build a Group, which binds
 * solid-coloured buttons to a recording delegate, then drive it through setValueAndRepaint(),
 * syncFromDelegate() or a MouseDriver. They read the result from the buttons' flags, the recorded
 * calls or rendered pixels. The three index mappings run through the value and click tests, since
 * each one needs its own arithmetic in both directions. A click on the selected button sends
 * nothing, so the click tests first make sure another button, or none, is selected.
 */
#include "WidgetTestSupport.h"

#include "LumeraRadioButtons.h"

#include <cmath>
#include <limits>

namespace
{
    // Red stands for selected, blue for normal and green for pressed, so one pixel is enough to
    // tell which image a button painted.
    const auto red = juce::Colour (0xffff0000);
    const auto blue = juce::Colour (0xff0000ff);
    const auto green = juce::Colour (0xff00ff00);

    // A group of n buttons, 24 x 24 each (images 48 x 48), bound to parameter 1.
    struct Group
    {
        // The buttons member is declared last and so destroyed first, while the delegate it points
        // to is still alive.
        explicit Group (int n, QMRadioButtons::IndexMapping mapping, bool withPressedImage = false)
        {
            pack = openMissingPack();
            buttons.indexMapping = mapping;
            buttons.setParameterIndex (1);
            buttons.setParameterDelegate (&delegate);
            buttons.spacingX = 4.0f;
            buttons.spacingY = 4.0f;
            buttons.gridCount = 1;
            for (int i = 0; i < n; ++i)
                buttons.addButton (*pack, solidImage (48, 48, red), solidImage (48, 48, blue),
                                   withPressedImage ? solidImage (48, 48, green) : juce::Image(), "");
            // Sized after the buttons are added, so that the resized() this triggers places them.
            buttons.setBounds (0, 0, 200, 200);
        }

        // Returns -1 when no button is selected. If several are, the test fails and the last one
        // is returned.
        int selectedIndex() const
        {
            int found = -1;
            for (int i = 0; i < buttons.count; ++i)
                if (buttons.entries[(size_t) i].button.selected)
                {
                    EXPECT_EQ (found, -1) << "more than one button selected";
                    found = i;
                }
            return found;
        }

        QMRadioButtons::RadioButton& button (int i) { return buttons.entries[(size_t) i].button; }

        std::unique_ptr<AssetPack> pack;
        RecordingDelegate delegate;
        LumeraRadioButtons buttons;
    };
}

TEST (RadioButtons, ValuesSelectTheMappedButton)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { QMRadioButtons::IndexMapping mapping; float value; int expected; };
    // With six buttons, truncated takes the whole part of value x 5, so 0.19 gives 0.95 and button
    // 0. Rounded takes the nearest whole number of value x 5, so 0.5 gives 2.5 and button 3.
    // Bucketed takes the whole part of value x 6, so 0.5 gives 3, while 1.0 gives 6 and has to be
    // held at 5. The value 1.0e30 does not fit an int, and converting it unchecked would be
    // undefined behaviour.
    const Case cases[] = {
        { QMRadioButtons::truncated, 0.0f, 0 }, { QMRadioButtons::truncated, 0.2f, 1 },
        { QMRadioButtons::truncated, 0.4f, 2 }, { QMRadioButtons::truncated, 0.6f, 3 },
        { QMRadioButtons::truncated, 0.8f, 4 }, { QMRadioButtons::truncated, 1.0f, 5 },
        { QMRadioButtons::truncated, 0.19f, 0 }, { QMRadioButtons::truncated, 0.99f, 4 },
        { QMRadioButtons::rounded, 0.5f, 3 }, { QMRadioButtons::rounded, 0.49f, 2 },
        { QMRadioButtons::bucketed, 0.5f, 3 }, { QMRadioButtons::bucketed, 1.0f, 5 },
        { QMRadioButtons::bucketed, 0.0f, 0 },
        // Outside the buttons, or not a number at all: nothing is selected.
        { QMRadioButtons::truncated, 1.5f, -1 }, { QMRadioButtons::rounded, -0.5f, -1 },
        { QMRadioButtons::truncated, nan, -1 }, { QMRadioButtons::rounded, inf, -1 },
        { QMRadioButtons::bucketed, -inf, -1 }, { QMRadioButtons::truncated, 1.0e30f, -1 },
    };

    for (const auto& c : cases)
    {
        Group group (6, c.mapping);
        // Selects button 0 first, so an expected -1 proves that the old selection was cleared and
        // not merely that none was made.
        group.buttons.setValueAndRepaint (0.0f);
        group.buttons.setValueAndRepaint (c.value);
        EXPECT_EQ (group.selectedIndex(), c.expected) << "mapping " << c.mapping << " value " << c.value;
        // Setting the value from code must not report back to the delegate.
        EXPECT_TRUE (group.delegate.calls.empty());
    }
}

TEST (RadioButtons, AClickIsOneCompleteGesture)
{
    struct Case { QMRadioButtons::IndexMapping mapping; int clicked; float sent; };
    // Truncated and rounded send index / 5, bucketed sends index / 6. The last bucketed button
    // therefore sends 5/6 and not 1, and 5/6 x 6 = 5 leads back to the same button.
    const Case cases[] = {
        { QMRadioButtons::truncated, 3, 0.6f },
        { QMRadioButtons::rounded, 5, 1.0f },
        { QMRadioButtons::bucketed, 3, 0.5f },
        { QMRadioButtons::bucketed, 5, 5.0f / 6.0f },
    };

    for (const auto& c : cases)
    {
        Group group (6, c.mapping);
        // Button 0 is selected beforehand, so the clicked button is never the selected one.
        group.buttons.setValueAndRepaint (0.0f);
        MouseDriver (group.button (c.clicked)).click ({ 5.0f, 5.0f });

        EXPECT_EQ (group.delegate.kinds(), (Strings { "start 1", "value 1", "end 1" }));
        ASSERT_EQ (group.delegate.values().size(), 1u);
        EXPECT_FLOAT_EQ (group.delegate.values()[0], c.sent);
        EXPECT_EQ (group.selectedIndex(), c.clicked);
        EXPECT_FLOAT_EQ (group.buttons.getValue(), c.sent);
    }
}

TEST (RadioButtons, SelectedButtonOrReleaseOutsideSendsNothing)
{
    Group group (6, QMRadioButtons::truncated);
    // 0.6 x 5 = 3, so button 3 is the selected one.
    group.buttons.setValueAndRepaint (0.6f);

    MouseDriver (group.button (3)).click ({ 5.0f, 5.0f });
    EXPECT_TRUE (group.delegate.calls.empty());

    // Pressed on button 1, released beyond each of its edges.
    for (auto outside : { juce::Point<float> (24.0f, 5.0f), juce::Point<float> (5.0f, 24.0f),
                          juce::Point<float> (-1.0f, 5.0f), juce::Point<float> (5.0f, -1.0f) })
    {
        // A 24-pixel button covers coordinates from 0 up to but not including 24, so a release at
        // exactly 24 already counts as outside.
        MouseDriver mouse (group.button (1));
        mouse.press ({ 5.0f, 5.0f });
        EXPECT_TRUE (group.button (1).pressed);
        mouse.release (outside);
        // The pressed flag has to clear even though the press was abandoned, or the button would
        // go on painting its pressed state.
        EXPECT_FALSE (group.button (1).pressed);
    }
    EXPECT_TRUE (group.delegate.calls.empty());
    EXPECT_EQ (group.selectedIndex(), 3);
}

TEST (RadioButtons, OneButtonGroupSendsZero)
{
    // With one button, index / (count - 1) would be 0 / 0, which is NaN in floating point. The
    // group has to send a plain 0 instead, and the exact comparison below fails on NaN. No value
    // is set first, as that could select the only button and make the click silent.
    for (auto mapping : { QMRadioButtons::rounded, QMRadioButtons::bucketed, QMRadioButtons::truncated })
    {
        Group group (1, mapping);
        MouseDriver (group.button (0)).click ({ 5.0f, 5.0f });
        EXPECT_EQ (group.delegate.kinds(), (Strings { "start 1", "value 1", "end 1" }));
        ASSERT_EQ (group.delegate.values().size(), 1u);
        EXPECT_EQ (group.delegate.values()[0], 0.0f);
        EXPECT_EQ (group.selectedIndex(), 0);
    }
}

TEST (RadioButtons, EleventhButtonIsRefused)
{
    Group group (10, QMRadioButtons::truncated);
    EXPECT_EQ (group.buttons.count, 10);
    // A full group reports the refusal through the return value and leaves both the count and the
    // child components as they were.
    EXPECT_FALSE (group.buttons.addButton (*group.pack, solidImage (48, 48, red), {}, {}, "K"));
    EXPECT_EQ (group.buttons.count, 10);
    EXPECT_EQ (group.buttons.getNumChildComponents(), 10);

    // 1.0 x (10 - 1) = 9, the last accepted button. Had the count grown to 11, the same value
    // would give 10.
    group.buttons.setValueAndRepaint (1.0f);
    EXPECT_EQ (group.selectedIndex(), 9);
}

TEST (RadioButtons, PaintsTheImageOfItsState)
{
    for (bool withPressedImage : { false, true })
    {
        Group group (2, QMRadioButtons::truncated, withPressedImage);
        group.buttons.resized();
        // Selects button 0, which leaves button 1 in its normal state.
        group.buttons.setValueAndRepaint (0.0f);
        auto& idle = group.button (1);

        EXPECT_TRUE (near (render (idle).getPixelAt (12, 12), blue));
        EXPECT_TRUE (near (render (group.button (0)).getPixelAt (12, 12), red));

        MouseDriver mouse (idle);
        mouse.press ({ 5.0f, 5.0f });
        // Without a pressed image a pressed button shows its selected image.
        EXPECT_TRUE (near (render (idle).getPixelAt (12, 12), withPressedImage ? green : red));
        // Released outside the 24-pixel button, so the press selects nothing and the normal image
        // returns.
        mouse.release ({ 50.0f, 50.0f });
        EXPECT_TRUE (near (render (idle).getPixelAt (12, 12), blue));
    }
}

TEST (RadioButtons, FallbackUsesTheGroupsColours)
{
    QMRadioButtons buttons;
    // The entries are filled by hand because addButton() is not used here, so count must be set to
    // match before the group is sized.
    buttons.count = 3;
    for (int i = 0; i < 3; ++i)
    {
        auto& e = buttons.entries[(size_t) i];
        e.width = 30.0f;
        e.height = 30.0f;
        e.spacing = 4.0f;
        e.button.setup ({}, {}, {}, &buttons, i);
        buttons.addAndMakeVisible (e.button);
    }
    buttons.setBounds (0, 0, 98, 30);
    // 0.5 selects the middle button under any of the mappings: 0.5 x 2 = 1, and 0.5 x 3 = 1.5
    // truncates to 1.
    buttons.setValueAndRepaint (0.5f);

    // Hovering the last button puts the three states side by side: normal at x 0, selected at x
    // 34, hovered at x 68.
    MouseDriver (buttons.entries[2].button).enter();

    auto image = render (buttons);
    // This opaque copy only feeds the snapshot. The checks below read the transparent image, so
    // the backdrop colour cannot affect them.
    juce::Image onBlack (juce::Image::RGB, image.getWidth(), image.getHeight(), true);
    {
        juce::Graphics g (onBlack);
        g.fillAll (juce::Colour (0xffd3e6f2));
        g.drawImageAt (image, 0, 0);
    }
    saveSnapshot (onBlack, "radio_fallback");

    // A corner pixel carries each state's fill; the letters carry the state's text colour.
    EXPECT_TRUE (near (image.getPixelAt (1, 1), juce::Colour (buttons.normalFillColour), 2));
    EXPECT_TRUE (near (image.getPixelAt (35, 1), juce::Colour (buttons.selectedFillColour), 2));
    EXPECT_TRUE (near (image.getPixelAt (69, 1), juce::Colour (buttons.hoverFillColour), 2));
    EXPECT_EQ (image.getPixelAt (32, 15).getAlpha(), 0); // the gap between buttons stays clear

    for (int i = 0; i < 3; ++i)
    {
        const auto cell = image.getClippedImage ({ 34 * i, 0, 30, 30 });
        const auto fill = cell.getPixelAt (1, 1);
        // Letter pixels are those clearly brighter than the button's own fill, which leaves the
        // fill itself out of the bounds.
        const auto letter = boundsOfPixels (cell, [&] (juce::Colour c) { return c.getBrightness() > fill.getBrightness() + 0.3f; });
        EXPECT_FALSE (letter.isEmpty()) << "button " << i << " shows no letter";
        EXPECT_TRUE (juce::Rectangle<int> (5, 5, 20, 20).contains (letter)) << "letter off centre in button " << i;
    }
}

TEST (RadioButtons, GridPlacesRowsAndColumns)
{
    using R = juce::Rectangle<int>;
    // With vertical set, grid is the number of columns, otherwise the number of rows. The other
    // dimension is 6 / grid in whole numbers, so grid 4 leaves one row or column and places only
    // four buttons. Either way the buttons fill row by row, 24 + 4 = 28 pixels apart.
    struct Case { int grid; bool vertical; std::vector<R> expected; };
    const Case cases[] = {
        { 2, true, { R (0, 0, 24, 24), R (28, 0, 24, 24), R (0, 28, 24, 24), R (28, 28, 24, 24), R (0, 56, 24, 24), R (28, 56, 24, 24) } },
        { 2, false, { R (0, 0, 24, 24), R (28, 0, 24, 24), R (56, 0, 24, 24), R (0, 28, 24, 24), R (28, 28, 24, 24), R (56, 28, 24, 24) } },
        { 3, true, { R (0, 0, 24, 24), R (28, 0, 24, 24), R (56, 0, 24, 24), R (0, 28, 24, 24), R (28, 28, 24, 24), R (56, 28, 24, 24) } },
        { 3, false, { R (0, 0, 24, 24), R (28, 0, 24, 24), R (0, 28, 24, 24), R (28, 28, 24, 24), R (0, 56, 24, 24), R (28, 56, 24, 24) } },
        // Buttons beyond rows x columns keep where they were.
        { 4, true, { R (0, 0, 24, 24), R (28, 0, 24, 24), R (56, 0, 24, 24), R (84, 0, 24, 24), R (1, 2, 3, 4), R (1, 2, 3, 4) } },
        { 4, false, { R (0, 0, 24, 24), R (0, 28, 24, 24), R (0, 56, 24, 24), R (0, 84, 24, 24), R (1, 2, 3, 4), R (1, 2, 3, 4) } },
    };

    for (const auto& c : cases)
    {
        Group group (6, QMRadioButtons::truncated);
        group.buttons.gridCount = c.grid;
        group.buttons.vertical = c.vertical;
        for (int i = 0; i < 6; ++i)
            group.button (i).setBounds (1, 2, 3, 4);
        // Called directly because changing gridCount and vertical does not resize the group, so
        // nothing else would lay it out again.
        group.buttons.resized();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (group.button (i).getBounds(), c.expected[(size_t) i])
                << "grid " << c.grid << (c.vertical ? " vertical" : "") << " button " << i;
    }
}

TEST (RadioButtons, MissingImagesGiveAnEmptyButton)
{
    auto pack = openMissingPack();
    LumeraRadioButtons buttons;
    // Missing images are not a reason to refuse a button: it is added with its label but has no
    // size.
    EXPECT_TRUE (buttons.addButton (*pack, {}, {}, {}, "A"));
    buttons.resized();
    EXPECT_EQ (buttons.entries[0].button.getBounds(), juce::Rectangle<int>());
    EXPECT_EQ (buttons.entries[0].button.label, "A");
}

TEST (RadioButtons, SyncFollowsTheDelegate)
{
    Group group (6, QMRadioButtons::truncated);
    group.delegate.current[1] = 0.0f;
    // The group starts at 0, so an equal value from the delegate is no change and returns false.
    EXPECT_FALSE (group.buttons.syncFromDelegate (false));

    group.delegate.current[1] = 0.4f;
    EXPECT_TRUE (group.buttons.syncFromDelegate (false));
    EXPECT_EQ (group.selectedIndex(), 2);
    // The flag asks for the delegate to be notified, but an unchanged value sends nothing even
    // then.
    EXPECT_FALSE (group.buttons.syncFromDelegate (true));
    EXPECT_TRUE (group.delegate.calls.empty());

    group.delegate.current[1] = 1.0f;
    EXPECT_TRUE (group.buttons.syncFromDelegate (true));
    // A notified sync sends the bare value, without the start and end calls of a click.
    EXPECT_EQ (group.delegate.kinds(), (Strings { "value 1" }));
    EXPECT_EQ (group.selectedIndex(), 5);

    // NaN always differs and selects nothing.
    group.delegate.current[1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE (group.buttons.syncFromDelegate (false));
    EXPECT_TRUE (group.buttons.syncFromDelegate (false));
    EXPECT_EQ (group.selectedIndex(), -1);
}

TEST (RadioButtons, HoverReports)
{
    Group group (2, QMRadioButtons::truncated);
    MouseDriver mouse (group.buttons);
    // Entering the group is what reaches the delegate. The button keeps its own hovered flag,
    // checked separately below.
    mouse.enter();
    mouse.exit();
    EXPECT_EQ (group.delegate.kinds(), (Strings { "hoverStart 1", "hoverEnd 1" }));

    MouseDriver buttonMouse (group.button (1));
    buttonMouse.enter();
    EXPECT_TRUE (group.button (1).hovered);
    buttonMouse.exit();
    EXPECT_FALSE (group.button (1).hovered);
}

TEST (RadioButtons, SetupTakesLabelStyle)
{
    TestPack packData;
    packData.addProductFonts();
    auto pack = packData.open();
    LumeraRadioButtons buttons;
    buttons.addButton (*pack, solidImage (48, 40, red), {}, {}, "WAVE");
    const auto& style = buttons.entries[0].button.labelStyle;
    EXPECT_EQ (style.colour, 0xff4a4a4au);
    EXPECT_EQ (style.fontHeight, 24.0f);
    EXPECT_EQ (style.position, LabelPosition::below);
    EXPECT_EQ (style.offsetY, -2.0f);
    EXPECT_EQ (style.font.getTypefaceName(), "Overpass");
    // Half of the 48 x 40 image. It is the only image given, so it alone decides the button's
    // size.
    EXPECT_EQ (buttons.entries[0].width, 24.0f);
    EXPECT_EQ (buttons.entries[0].height, 20.0f);
    EXPECT_FALSE (buttons.entries[0].button.image.isValid());
}
