// Which widget a press or a hover reaches when JUCE itself dispatches the mouse: events go through
// a real window's peer, so hit tests, stacking and the inner components of a widget all count.
#include "WidgetTestSupport.h"

#include "../support/DisplayRequirement.h"
#include "../support/PeerMouse.h"

#include "LumeraCheckbox.h"
#include "LumeraRadioButtons.h"
#include "LumeraSlider.h"

namespace
{
std::unique_ptr<AssetPack> productPack()
{
    const juce::File file (SIVO_WIDGET_ASSET_PACK);
    return file.existsAsFile() ? std::make_unique<AssetPack> (file) : nullptr;
}

std::vector<RecordingDelegate::Call> withoutHover (const std::vector<RecordingDelegate::Call>& calls)
{
    std::vector<RecordingDelegate::Call> out;
    for (const auto& c : calls)
        if (c.kind.rfind ("hover", 0) != 0)
            out.push_back (c);
    return out;
}

Strings hoverKinds (const RecordingDelegate& d)
{
    Strings out;
    for (const auto& c : d.calls)
        if (c.kind.rfind ("hover", 0) == 0)
            out.push_back (c.kind + " " + std::to_string (c.index));
    return out;
}

// The attack row of the shape page as the full layout places it: the VEL MOD checkbox's 32 x 32
// box lies over the right end of the attack slider.
struct AttackRow
{
    explicit AttackRow (AssetPack& pack)
    {
        page.setBounds (0, 0, 700, 140);
        slider.setup (9, &delegate, pack, LabelPosition::left, "ATTACK", true);
        page.addAndMakeVisible (slider);
        slider.setBounds (481, 63, 174, 32);
        checkbox.setup (12, &delegate, pack, "VEL MOD", LabelPosition::left);
        page.addAndMakeVisible (checkbox);
        checkbox.placeAt (632, 49);
    }

    RecordingDelegate delegate;
    juce::Component page;
    LumeraSlider slider;
    LumeraCheckbox checkbox;
};
} // namespace

TEST (Dispatch, CheckboxTakesOnlyPressesOnItsBox)
{
    SIVO_NEEDS_DISPLAY();
    auto pack = productPack();
    if (pack == nullptr || ! pack->isOpen())
        GTEST_SKIP() << "the build has not made the asset pack";

    AttackRow row (*pack);
    PeerMouse mouse (row.page);
    ASSERT_TRUE (mouse.hasPeer());
    ASSERT_EQ (row.checkbox.getBounds(), juce::Rectangle<int> (624, 41, 32, 32));

    // The slider at 1: its handle (14 x 42, clipped to the slider's 32 rows) spans x 641 to 655.
    row.slider.setValueAndRepaint (1.0f);
    const auto boxArea = boundsOfPixels (render (row.checkbox), [] (juce::Colour c) { return c.getAlpha() > 0; });
    ASSERT_FALSE (boxArea.isEmpty()) << "the checkbox draws its box";
    EXPECT_TRUE (juce::Rectangle<int> (8, 8, 16, 16).contains (boxArea)) << boxArea.toString();

    struct Case { juce::Point<float> at; juce::Component* receiver; const char* what; };
    const Case cases[] = {
        { { 648.0f, 79.0f }, &row.slider, "centre of the handle" },
        { { 648.0f, 66.0f }, &row.slider, "handle under the checkbox's corner" },
        { { 653.0f, 72.0f }, &row.slider, "handle under the checkbox's lower edge" },
        { { 626.0f, 43.0f }, &row.page, "corner of the checkbox's box, outside its image" },
        { { 640.0f, 57.0f }, &row.checkbox.switchButton, "middle of the drawn box" },
        { { 632.0f, 49.0f }, &row.checkbox.switchButton, "top-left pixel of the drawn box" },
        { { 647.0f, 64.0f }, &row.checkbox.switchButton, "bottom-right pixel of the drawn box" },
        { { 648.0f, 64.0f }, &row.slider, "handle in the first column right of the drawn box" },
        { { 636.0f, 66.0f }, &row.slider, "slider below the drawn box, left of the handle" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (mouse.componentAt (c.at), c.receiver) << c.what;

    // A press on the handle where the box overlaps it drags the slider and leaves VEL MOD alone.
    mouse.press ({ 648.0f, 66.0f });
    mouse.drag ({ 638.0f, 66.0f });
    mouse.drag ({ 628.0f, 66.0f });
    mouse.release ({ 628.0f, 66.0f });
    const auto calls = withoutHover (row.delegate.calls);
    ASSERT_EQ (calls.size(), 4u);
    EXPECT_EQ (calls.front().kind, "start");
    EXPECT_EQ (calls.front().index, 9);
    EXPECT_EQ (calls.back().kind, "end");
    EXPECT_EQ (calls.back().index, 9);
    EXPECT_NEAR (row.slider.getValue(), 1.0f - 20.0f / 174.0f, 1e-5f);
    EXPECT_FALSE (row.checkbox.switchButton.switchedOn);

    // A click on the drawn box toggles VEL MOD as one gesture.
    row.delegate.clear();
    mouse.click ({ 640.0f, 57.0f });
    EXPECT_TRUE (row.checkbox.switchButton.switchedOn);
    const auto toggle = withoutHover (row.delegate.calls);
    ASSERT_EQ (toggle.size(), 3u);
    EXPECT_EQ (toggle[1].kind, "value");
    EXPECT_EQ (toggle[1].index, 12);
    EXPECT_EQ (toggle[1].value, 1.0f);
}

TEST (Dispatch, CheckboxHoverIsReportedOncePerVisit)
{
    SIVO_NEEDS_DISPLAY();
    auto pack = productPack();
    if (pack == nullptr || ! pack->isOpen())
        GTEST_SKIP() << "the build has not made the asset pack";

    AttackRow row (*pack);
    PeerMouse mouse (row.page);
    ASSERT_TRUE (mouse.hasPeer());

    mouse.move ({ 600.0f, 20.0f });
    mouse.move ({ 640.0f, 57.0f });
    mouse.move ({ 636.0f, 53.0f });
    EXPECT_EQ (hoverKinds (row.delegate), (Strings { "hoverStart 12" }));

    // A click does not end the hover; leaving the box does, and the slider below takes it over.
    mouse.click ({ 636.0f, 53.0f });
    EXPECT_EQ (hoverKinds (row.delegate), (Strings { "hoverStart 12" }));
    mouse.move ({ 600.0f, 80.0f });
    EXPECT_EQ (hoverKinds (row.delegate), (Strings { "hoverStart 12", "hoverEnd 12", "hoverStart 9" }));
    mouse.leave();
    EXPECT_EQ (hoverKinds (row.delegate), (Strings { "hoverStart 12", "hoverEnd 12", "hoverStart 9", "hoverEnd 9" }));
}

TEST (Dispatch, RadioGroupHoverCoversItsButtonsAndGaps)
{
    SIVO_NEEDS_DISPLAY();

    // Two rows of three 24 x 24 buttons, 4 apart, as the wave groups of the full layout.
    auto pack = openMissingPack();
    RecordingDelegate delegate;
    juce::Component page;
    page.setBounds (0, 0, 200, 120);
    LumeraRadioButtons group;
    group.indexMapping = QMRadioButtons::truncated;
    group.setParameterIndex (1);
    group.setParameterDelegate (&delegate);
    group.spacingX = 4.0f;
    group.spacingY = 4.0f;
    group.gridCount = 3;
    group.vertical = true;
    for (int i = 0; i < 6; ++i)
        group.addButton (*pack, solidImage (48, 48, juce::Colours::red), solidImage (48, 48, juce::Colours::blue), {}, "");
    page.addAndMakeVisible (group);
    group.setBounds (32, 47, 80, 52);
    group.setValueAndRepaint (0.0f);

    PeerMouse mouse (page);
    ASSERT_TRUE (mouse.hasPeer());
    EXPECT_EQ (mouse.componentAt ({ 32.0f + 28.0f + 12.0f, 47.0f + 12.0f }), &group.entries[1].button);

    // Outside, onto button 0, the gap, button 1, the next row's button 4, then out again.
    for (const auto p : { juce::Point<float> (10, 10), { 44, 59 }, { 58, 59 }, { 72, 59 }, { 72, 87 } })
        mouse.move (p);
    EXPECT_EQ (hoverKinds (delegate), (Strings { "hoverStart 1" }));
    EXPECT_TRUE (group.entries[4].button.hovered);
    EXPECT_FALSE (group.entries[1].button.hovered);

    mouse.move ({ 150.0f, 60.0f });
    EXPECT_EQ (hoverKinds (delegate), (Strings { "hoverStart 1", "hoverEnd 1" }));
    EXPECT_FALSE (group.entries[4].button.hovered);

    // A click on button 4 (second row, middle) selects it and sends 4 / 5 as one gesture.
    delegate.clear();
    mouse.click ({ 72.0f, 87.0f });
    EXPECT_TRUE (group.entries[4].button.selected);
    const auto calls = withoutHover (delegate.calls);
    ASSERT_EQ (calls.size(), 3u);
    EXPECT_EQ (calls[1].value, 0.8f);
    EXPECT_EQ (hoverKinds (delegate), (Strings { "hoverStart 1" }));
}
