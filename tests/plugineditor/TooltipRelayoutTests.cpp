// The value tooltip during a drag in which the host resizes the editor and its layout changes: at
// once after the relayout, and at the next move, it stands above its control where the control now
// is, or is hidden when the layout no longer shows the control. The editor is a desktop window and
// the mouse goes through its peer. Needs the test command's display.
#include "EditorTestSupport.h"
#include "../support/DisplayRequirement.h"

#include <functional>

namespace
{
struct Case
{
    const char* what;
    std::function<QMParameterComponent& (SivoAudioProcessorEditor&)> control;
    juce::Point<int> from, to; // editor sizes before and after the relayout
    bool shownAfter;           // whether the layout after shows the control
};

const juce::Point<int> full { 1024, 335 }, grown { 1100, 400 }, compact { 570, 177 };

const Case cases[] = {
    { "wobble knob, full to compact", [] (SivoAudioProcessorEditor& e) -> QMParameterComponent& { return e.wobbleKnob; }, full, compact, true },
    { "wobble knob, compact to full", [] (SivoAudioProcessorEditor& e) -> QMParameterComponent& { return e.wobbleKnob; }, compact, full, true },
    { "wobble knob, full to grown", [] (SivoAudioProcessorEditor& e) -> QMParameterComponent& { return e.wobbleKnob; }, full, grown, true },
    { "morph slider, full to compact", [] (SivoAudioProcessorEditor& e) -> QMParameterComponent& { return e.morphSlider; }, full, compact, true },
    { "volume knob, full to compact, whose page is not shown", [] (SivoAudioProcessorEditor& e) -> QMParameterComponent& { return e.volumeKnob; }, full, compact, false },
    { "grit pad, full to grown", [] (SivoAudioProcessorEditor& e) -> QMParameterComponent& { return e.gritPad; }, full, grown, true },
};

class TooltipRelayout : public EditorFixture
{
protected:
    void SetUp() override
    {
        SIVO_NEEDS_DISPLAY();
        EditorFixture::SetUp();
        auto& e = openEditor();
        e.setTopLeftPosition (30, 30);
        e.addToDesktop (0);
        e.setVisible (true);
        peer = e.getPeer();
        ASSERT_NE (peer, nullptr);
    }

    void send (juce::Point<float> p, bool buttonDown)
    {
        time += 30;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p,
                                buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

    // The tooltip's fade, run as its timer would while it is held visible.
    void fadeIn()
    {
        for (int i = 0; i < 20; ++i)
            editor->getValueTooltip()->timerCallback();
    }

    bool tooltipHidden() const
    {
        const auto* tip = editor->getValueTooltip();
        return ! tip->isVisible() || tip->getAlpha() == 0.0f;
    }

    // Empty when the tooltip stands above the control as it is laid out now: centred on it, its
    // bottom edge the editor's gap above the control's top (within the pixel that placement truncates).
    std::string misplacement (QMParameterComponent& control)
    {
        const auto* tip = editor->getValueTooltip();
        const auto target = editor->getContent().getLocalArea (&control, control.getLocalBounds()).toFloat();
        const auto box = tip->getBounds().toFloat();
        const float gap = editor->getValueTooltipGap (&control);
        if (tip->getParentComponent() == &editor->getContent() && std::abs (box.getCentreX() - target.getCentreX()) <= 1.0f
            && std::abs (box.getBottom() - (target.getY() - gap)) <= 1.0f)
            return {};
        return "tooltip at " + box.toString().toStdString() + ", control at " + target.toString().toStdString();
    }

    juce::ComponentPeer* peer = nullptr;
    juce::int64 time = 2000000;
};
} // namespace

TEST_F (TooltipRelayout, StandsByItsControlOrHidesAfterALayoutChangeMidDrag)
{
    auto& e = *editor;
    for (const auto& c : cases)
    {
        e.setSize (c.from.x, c.from.y);
        for (int i = 0; i < 16; ++i)
            setParameter (i, 0.5f);
        e.timerCallback();

        auto& control = c.control (e);
        ASSERT_TRUE (control.isShowing()) << c.what;
        const auto press = e.getLocalPoint (&control, control.getLocalBounds().getCentre()).toFloat();

        send (press, false);
        send (press, true);
        send (press + juce::Point<float> (0.0f, -3.0f), true);
        fadeIn();
        ASSERT_EQ (misplacement (control), "") << c.what << ", before the relayout";
        const auto text = e.getValueTooltip()->text;
        ASSERT_TRUE (text.isNotEmpty()) << c.what;

        e.setSize (c.to.x, c.to.y);
        if (c.shownAfter)
        {
            EXPECT_EQ (misplacement (control), "") << c.what << ", at once after the relayout";
            EXPECT_FALSE (tooltipHidden()) << c.what;
            EXPECT_EQ (e.getValueTooltip()->text, text) << c.what;
        }
        else
        {
            EXPECT_FALSE (control.isShowing()) << c.what;
            EXPECT_TRUE (tooltipHidden()) << c.what << ", at once after the relayout";
        }

        send (press + juce::Point<float> (0.0f, -6.0f), true);
        fadeIn();
        if (c.shownAfter)
            EXPECT_EQ (misplacement (control), "") << c.what << ", at the next move";
        else
            EXPECT_TRUE (tooltipHidden()) << c.what << ", at the next move";

        send (press + juce::Point<float> (0.0f, -6.0f), false);
        for (int i = 0; i < 40; ++i)
            e.getValueTooltip()->timerCallback();
        EXPECT_TRUE (tooltipHidden()) << c.what << ", after the release";
    }
}
