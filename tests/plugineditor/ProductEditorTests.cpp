// Sivo's editor: one control per parameter, value texts, tooltip sizes and gaps.
#include "EditorTestSupport.h"

#include "ValueText.h"

#include <set>

namespace
{
// The parameters a control edits.
std::vector<int> indicesOf (QMParameterComponent* control)
{
    // A pad edits two parameters and any other control one. The x parameter comes first, which
    // need not be the lower index, so callers sort before comparing.
    if (auto* pad = dynamic_cast<LumeraXYPad*> (control))
        return { pad->xParameter, pad->yParameter };
    return { control->getParameterIndex() };
}

// Moves a control as a user would, through its mouse handlers.
void operate (QMParameterComponent* control)
{
    const auto centre = control->getLocalBounds().toFloat().getCentre();
    if (auto* group = dynamic_cast<QMRadioButtons*> (control))
    {
        // Pressing the button that is already selected would leave the value as it was, so the
        // first unselected one is clicked.
        for (int i = 0; i < group->usedButtons(); ++i)
            if (! group->entries[(size_t) i].button.selected)
            {
                MouseDriver (group->entries[(size_t) i].button).click ({ 2.0f, 2.0f });
                return;
            }
        return;
    }
    if (auto* checkbox = dynamic_cast<QMCheckbox*> (control))
    {
        MouseDriver (checkbox->switchButton).click ({ 16.0f, 16.0f });
        return;
    }
    if (auto* slider = dynamic_cast<QMSlider*> (control))
    {
        // The press has to start on the handle, so that the drag moves it by a known distance from
        // where it is.
        const auto handle = slider->getHandleBounds().getCentre();
        MouseDriver mouse (*slider);
        mouse.press (handle);
        mouse.drag (handle + juce::Point<float> (slider->horizontal ? 15.0f : 0.0f, slider->horizontal ? 0.0f : -15.0f));
        // The release is reported at the starting point without a drag back. The caller still
        // expects a changed value, so a mouse-up must not move the slider.
        mouse.release (handle);
        return;
    }
    MouseDriver mouse (*control);
    mouse.press (centre);
    // Knobs and pads end up here. The diagonal move, right and up, changes both axes of a pad in
    // one drag.
    mouse.drag (centre + juce::Point<float> (12.0f, -12.0f));
    mouse.release (centre + juce::Point<float> (12.0f, -12.0f));
}

float widthIn (const juce::Font& font, const juce::String& text)
{
    return font.getStringWidthFloat (text);
}
} // namespace

TEST_F (EditorFixture, EveryParameterHasExactlyOneControlThatMovesOnlyIt)
{
    auto& e = openEditor();
    // Values at half leave room to move either way, and the switches 12 to 14 start off so that a
    // click turns them on.
    for (int i = 0; i < 16; ++i)
        setParameter (i, i >= 12 && i <= 14 ? 0.0f : 0.5f);
    // The controls take over parameter values on this tick. Without it, operate() would act on
    // stale positions, such as an outdated selected button.
    e.timerCallback();

    // A multiset keeps duplicates, so a parameter bound to two controls fails the comparison just
    // as a missing one does.
    std::multiset<int> bound;
    const auto all = controls();
    for (auto* control : all)
        for (const int index : indicesOf (control))
            bound.insert (index);
    std::multiset<int> expected;
    for (int i = 0; i < 16; ++i)
        expected.insert (i);
    EXPECT_EQ (bound, expected);

    // Every page's controls, whichever layout; the full one shows all.
    for (auto* control : all)
    {
        const auto own = indicesOf (control);
        SCOPED_TRACE (own.front());
        // Made anew for each control, after the starting values are set, so it records only what
        // this one operation causes.
        HostRecorder host (*processor);
        std::vector<float> before;
        for (const int index : own)
            before.push_back (parameter (index).getValue());

        operate (control);

        // changedIndices() lists them in order of first change, so both sides are sorted. Equality
        // then shows that each own parameter moved and no other did.
        auto changed = host.changedIndices();
        std::sort (changed.begin(), changed.end());
        auto sortedOwn = own;
        std::sort (sortedOwn.begin(), sortedOwn.end());
        EXPECT_EQ (changed, sortedOwn);
        for (size_t k = 0; k < own.size(); ++k)
            EXPECT_NE (parameter (own[k]).getValue(), before[k]);
        // One gesture per parameter: a pad must begin and end two, any other control one.
        EXPECT_EQ (host.count ("begin"), (int) own.size());
        EXPECT_EQ (host.count ("end"), (int) own.size());
    }
}

TEST_F (EditorFixture, ValueTexts)
{
    auto& e = openEditor();
    struct Case { int index; float value; const char* text; };
    // The rows for parameter 7 fit 20000 times the value squared, held between 60 and 18000 Hz:
    // 0.5 gives 5000, while 0.054 gives 58.3 and reads 60.00 Hz. Those for 9 fit 2 s times the
    // value to the power 1.5, and those for 10 are linear up to 2.449 s.
    const Case cases[] = {
        { 7, 0.0f, "60.00 Hz" }, { 7, 0.5f, "5.00 kHz" }, { 7, 1.0f, "18.00 kHz" }, { 7, 0.054f, "60.00 Hz" },
        { 9, 1.0f, "2.000 s" }, { 9, 0.5f, "707 ms" }, { 9, 0.0f, "0.0 ms" },
        { 10, 1.0f, "2.449 s" }, { 10, 0.2f, "490 ms" },
        { 12, 0.0f, "0.00%" }, { 12, 1.0f, "100%" }, { 13, 1.0f, "100%" }, { 14, 0.0f, "0.00%" },
        { 0, 0.5f, "50%" }, { 3, 0.05f, "5.0%" }, { 8, 0.005f, "0.50%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (e.getParameterValueText (c.index, c.value), c.text) << c.index << " at " << c.value;

    e.chorusPad.setValueForParameter (15, 1.0f);
    e.chorusPad.setValueForParameter (11, 0.5f);
    e.gritPad.setValueForParameter (5, 0.15f);
    e.gritPad.setValueForParameter (6, 0.5f);
    // The pads' texts come from the pads, whatever value is passed.
    for (const float passed : { 0.0f, 0.9f })
    {
        EXPECT_EQ (e.getParameterValueText (15, passed), "4.00 Hz, 50%");
        EXPECT_EQ (e.getParameterValueText (11, passed), "4.00 Hz, 50%");
        EXPECT_EQ (e.getParameterValueText (5, passed), "15%, 50%");
        EXPECT_EQ (e.getParameterValueText (6, passed), "15%, 50%");
    }
    // A newly made pad that is not one of the editor's own has no text.
    EXPECT_EQ (e.getXYPadValueText (LumeraXYPad()), juce::String());

    // The text a host parameter reads as.
    setParameter (10, 0.2f);
    EXPECT_EQ (e.getParameterText (10), "490 ms");
}

TEST_F (EditorFixture, WaveButtonsChooseByTruncation)
{
    auto& e = openEditor();
    struct Case { float value; int selected; };
    // Six buttons span the range, so the index is the value times 5, cut off: 0.99 gives 4.95 and
    // selects 4, where rounding would select 5.
    for (const auto& c : { Case { 1.0f, 5 }, Case { 0.99f, 4 }, Case { 0.0f, 0 }, Case { 0.2f, 1 } })
    {
        setParameter (2, c.value);
        e.timerCallback();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (e.waveBButtons.entries[(size_t) i].button.selected, i == c.selected) << c.value;
    }
}

TEST_F (EditorFixture, LongestValueTextIsAtLeastAsWideAsAnyTextShown)
{
    auto& e = openEditor();
    // Widths are compared in the tooltip's own font, since the text with the most characters need
    // not be the widest.
    const auto font = e.getValueTooltip()->textFont;

    // Texts these mappings do show, wider than the short forms one might guess.
    struct Reachable { int index; float value; const char* text; };
    // These sit just below a change of unit or of decimals and round up to it. For parameter 10,
    // 0.4081462 is 999.75 ms, still under a second, so it reads 1000 ms and not 1.000 s.
    const Reachable wide[] = { { 9, 0.1356982f, "100.0 ms" }, { 10, 0.04081462f, "100.0 ms" }, { 9, 0.6298555f, "1000 ms" },
                               { 10, 0.4081462f, "1000 ms" }, { 10, 1.0f, "2.449 s" }, { 7, 0.2236065f, "1000.00 Hz" } };
    for (const auto& w : wide)
    {
        EXPECT_EQ (e.getParameterValueText (w.index, w.value), w.text);
        EXPECT_GE (widthIn (font, e.getLongestParameterValueText (w.index)), widthIn (font, w.text)) << w.text;
    }
    e.chorusPad.setValueForParameter (15, 1.0f);
    e.chorusPad.setValueForParameter (11, 0.0f);
    const auto chorusText = e.getParameterValueText (15, 0.0f);
    EXPECT_EQ (chorusText, "4.00 Hz, 0.00%");
    EXPECT_GE (widthIn (font, e.getLongestParameterValueText (15)), widthIn (font, chorusText));
    EXPECT_GE (widthIn (font, e.getLongestParameterValueText (11)), widthIn (font, chorusText));

    // A dense sweep of every single-value parameter.
    for (int index = 0; index < 16; ++index)
    {
        // These belong to the two pads, whose text ignores the value passed, so a sweep would
        // measure one text over and over. The grid below covers them.
        if (index == 5 || index == 6 || index == 11 || index == 15)
            continue;
        const float longest = widthIn (font, e.getLongestParameterValueText (index));
        for (int k = 0; k <= 20000; ++k)
        {
            const float v = (float) k / 20000.0f;
            const auto text = e.getParameterValueText (index, v);
            // A fatal check stops at the first text that is too wide instead of reporting
            // thousands.
            ASSERT_LE (widthIn (font, text), longest) << index << ": " << text;
        }
    }

    // The pads, over a grid of both axes.
    for (auto* pad : { &e.gritPad, &e.chorusPad })
    {
        const float longest = widthIn (font, e.getLongestParameterValueText (pad->xParameter));
        for (int i = 0; i <= 200; ++i)
            for (int j = 0; j <= 200; ++j)
            {
                // Both axes are set for each of the 201 by 201 points, because the text joins the
                // two values and its width depends on the pair.
                pad->setValueForParameter (pad->xParameter, (float) i / 200.0f);
                pad->setValueForParameter (pad->yParameter, (float) j / 200.0f);
                const auto text = e.getXYPadValueText (*pad);
                ASSERT_LE (widthIn (font, text), longest) << text;
            }
    }
}

TEST_F (EditorFixture, TooltipFitsTheValueItShows)
{
    auto& e = openEditor();
    auto* tooltip = e.getValueTooltip();
    struct Case { QMParameterComponent* widget; int index; float value; };
    const Case cases[] = { { &e.attackSlider, 9, 0.1356982f }, { &e.releaseSlider, 10, 1.0f }, { &e.filterFreqKnob, 7, 0.2236065f },
                           { &e.volumeKnob, 0, 0.0f }, { &e.filterVelModCheckbox, 13, 1.0f } };
    for (const auto& c : cases)
    {
        e.parameterGestureStarted (c.widget, c.index);
        e.parameterValueChanged (c.widget, c.index, c.value);
        // The box must be at least 4 pixels wider than its text, while the height stays at 36
        // whatever is shown.
        EXPECT_LE (tooltip->textFont.getStringWidthFloat (tooltip->text), (float) tooltip->getWidth() - 4.0f) << tooltip->text;
        EXPECT_EQ (tooltip->getHeight(), 36);
        e.parameterGestureEnded (c.widget, c.index);
    }
}

TEST_F (EditorFixture, TooltipGapIsNarrowOnlyForPadsInTheCompactLayout)
{
    auto& e = openEditor();
    struct Case { QMParameterComponent* widget; int width; float gap; };
    // The limit lies between 1000 and 1001 pixels of width. The height stays at 335 throughout, so
    // width alone decides, and sliders, knobs and switches keep 2.0 on the narrow side too.
    const Case cases[] = { { &e.gritPad, 1000, -8.0f }, { &e.chorusPad, 570, -8.0f }, { &e.gritPad, 1024, 2.0f },
                           { &e.chorusPad, 1001, 2.0f }, { &e.attackSlider, 1000, 2.0f }, { &e.wobbleKnob, 1000, 2.0f },
                           { &e.volumeVelModCheckbox, 1000, 2.0f } };
    for (const auto& c : cases)
    {
        e.setSize (c.width, 335);
        EXPECT_EQ (e.getValueTooltipGap (c.widget), c.gap) << c.width;
    }

    // Seen on screen: in the compact layout the box reaches 8 pixels into the pad.
    e.setSize (570, 177);
    e.getTabs().selectTab (2);
    MouseDriver mouse (e.chorusPad);
    mouse.press ({ 50.0f, 50.0f });
    const auto* tooltip = e.getValueTooltip();
    // A gap of -8 puts the bottom edge at the pad's top plus 8: with the pad at y 29, the box ends
    // at 37.
    EXPECT_EQ (tooltip->getBottom(), e.chorusPad.getY() + 8);
    mouse.release ({ 50.0f, 50.0f });
}
