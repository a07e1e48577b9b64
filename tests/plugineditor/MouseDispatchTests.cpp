// Which control receives a press or a hover at points over both layouts, sent through JUCE's real
// mouse dispatch: the editor in a desktop window, events given to its peer, the component found by
// getComponentAt. Needs the test command's display.
#include "EditorTestSupport.h"
#include "../support/DisplayRequirement.h"

#include <set>

namespace
{
// Sivo's editor that records the hover reports its widgets make.
struct HoverRecordingEditor : SivoAudioProcessorEditor
{
    using SivoAudioProcessorEditor::SivoAudioProcessorEditor;
    void parameterHoverStarted (QMParameterComponent*, int index) override { hovered.insert (index); }
    std::set<int> hovered;
};

// The component each press went to, as the desktop delivered it.
struct PressRecorder : juce::MouseListener
{
    void mouseDown (const juce::MouseEvent& e) override { pressed = e.eventComponent; }
    juce::Component* pressed = nullptr;
};

enum class Aim
{
    point,          // the point given
    handleCentre,   // centre of the slider's handle
    handleTop       // 4 pixels below the top of the slider's handle, where the slider shows it
};

struct Row
{
    const char* what;
    int tab;                       // -1: full layout; else the compact layout's tab
    Aim aim;
    juce::Point<int> point;        // editor coordinates (Aim::point)
    std::set<int> changes;         // parameters a press and a small drag change
    std::set<int> hovers;          // parameters whose control reports the hover
};

class MouseDispatch : public EditorFixture
{
protected:
    void SetUp() override
    {
        SIVO_NEEDS_DISPLAY();
        EditorFixture::SetUp();
        auto* e = new HoverRecordingEditor (*processor);
        editor.reset (e);
        recording = e;
        e->setTopLeftPosition (30, 30);
        e->addToDesktop (0);
        e->setVisible (true);
        peer = e->getPeer();
        ASSERT_NE (peer, nullptr);
        juce::Desktop::getInstance().addGlobalMouseListener (&presses);
    }

    void TearDown() override
    {
        juce::Desktop::getInstance().removeGlobalMouseListener (&presses);
        EditorFixture::TearDown();
    }

    void send (juce::Point<float> p, bool buttonDown, juce::int64 advance)
    {
        time += advance;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p,
                                buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

    void click (juce::Point<float> p)
    {
        send (p, false, 1000);
        send (p, true, 20);
        send (p, false, 20);
    }

    juce::Point<float> aimAt (const Row& row)
    {
        auto& e = *recording;
        if (row.aim == Aim::point)
            return row.point.toFloat();
        auto& slider = row.changes.count (10) ? e.releaseSlider : row.changes.count (3) ? e.morphSlider : e.attackSlider;
        const auto handle = slider.getHandleBounds();
        const auto inEditor = e.getLocalPoint (&slider, handle.getCentre());
        if (row.aim == Aim::handleCentre)
            return inEditor;
        // The handle is taller than its slider, which clips it: aim inside what is drawn.
        const auto shown = handle.getIntersection (slider.getLocalBounds().toFloat());
        return { inEditor.x, e.getLocalPoint (&slider, shown.getPosition()).y + 4.0f };
    }

    // The pages' starting values: everything at half, the switches off, the attack at its top.
    void resetParameters()
    {
        for (int i = 0; i < 16; ++i)
            setParameter (i, 0.5f);
        for (const int i : { 1, 2, 12, 13, 14 })
            setParameter (i, 0.0f);
        setParameter (9, 1.0f);
        recording->timerCallback();
    }

    // Hover, then press, drag a little and release: what the hover reported and what changed.
    void run (const Row& row, std::set<int>& hovered, std::set<int>& changed, juce::Component*& pressed)
    {
        auto& e = *recording;
        resetParameters();
        const auto p = aimAt (row);

        send ({ 2.0f, (float) e.getHeight() - 2.0f }, false, 1000); // park the mouse on the bare background
        e.hovered.clear();
        send (p, false, 50);
        hovered = e.hovered;

        HostRecorder host (*processor);
        presses.pressed = nullptr;
        send (p, true, 50);
        send (p + juce::Point<float> (-6.0f, 6.0f), true, 30);
        send (p + juce::Point<float> (-6.0f, 6.0f), false, 30);
        pressed = presses.pressed;
        const auto indices = host.changedIndices();
        changed = std::set<int> (indices.begin(), indices.end());
    }

    void showLayout (int tab)
    {
        auto& e = *recording;
        if (tab < 0)
        {
            e.setSize (1024, 335);
            return;
        }
        e.setSize (570, 177);
        if (e.getTabs().selectedTab != tab)
        {
            // Tabs are chosen by pressing them, through the same dispatch.
            const auto* button = e.getTabs().entries[(size_t) tab].button.get();
            click (e.getLocalPoint (button, button->getLocalBounds().getCentre()).toFloat());
        }
        ASSERT_EQ (e.getTabs().selectedTab, tab);
    }

    std::string describe (juce::Component* c)
    {
        for (; c != nullptr; c = c->getParentComponent())
            if (auto* control = dynamic_cast<QMParameterComponent*> (c))
                return "control of " + std::to_string (control->getParameterIndex());
        return "no control";
    }

    HoverRecordingEditor* recording = nullptr;
    juce::ComponentPeer* peer = nullptr;
    PressRecorder presses;
    juce::int64 time = 1000000;
};

const Row rows[] = {
    // Full layout.
    { "wave A", -1, Aim::point, { 72, 59 }, { 1 }, { 1 } },
    { "wave B", -1, Aim::point, { 72, 271 }, { 2 }, { 2 } },
    { "morph handle", -1, Aim::handleCentre, {}, { 3 }, { 3 } },
    { "wobble", -1, Aim::point, { 140, 159 }, { 4 }, { 4 } },
    { "grit pad", -1, Aim::point, { 328, 179 }, { 5, 6 }, { 5, 6 } },
    { "attack handle centre at 1", -1, Aim::handleCentre, {}, { 9 }, { 9 } },
    { "attack handle top at 1", -1, Aim::handleTop, {}, { 9 }, { 9 } },
    { "release handle", -1, Aim::handleCentre, {}, { 10 }, { 10 } },
    { "attack vel mod box", -1, Aim::point, { 640, 57 }, { 12 }, { 12 } },
    { "freq knob", -1, Aim::point, { 500, 226 }, { 7 }, { 7 } },
    { "reso knob", -1, Aim::point, { 574, 236 }, { 8 }, { 8 } },
    { "filter vel mod box", -1, Aim::point, { 552, 206 }, { 13 }, { 13 } },
    { "chorus pad", -1, Aim::point, { 760, 179 }, { 11, 15 }, { 11, 15 } },
    { "volume knob", -1, Aim::point, { 932, 240 }, { 0 }, { 0 } },
    { "volume vel mod box", -1, Aim::point, { 944, 201 }, { 14 }, { 14 } },
    { "meters", -1, Aim::point, { 1002, 200 }, {}, {} },
    { "bare background", -1, Aim::point, { 180, 30 }, {}, {} },
    // Compact layout, page by page.
    { "wave A", 0, Aim::point, { 72, 76 }, { 1 }, { 1 } },
    { "wave B", 0, Aim::point, { 364, 76 }, { 2 }, { 2 } },
    { "morph handle", 0, Aim::handleCentre, {}, { 3 }, { 3 } },
    { "wobble", 0, Aim::point, { 460, 92 }, { 4 }, { 4 } },
    { "grit pad", 1, Aim::point, { 124, 103 }, { 5, 6 }, { 5, 6 } },
    { "attack handle centre at 1", 1, Aim::handleCentre, {}, { 9 }, { 9 } },
    { "attack handle top at 1", 1, Aim::handleTop, {}, { 9 }, { 9 } },
    { "release handle", 1, Aim::handleCentre, {}, { 10 }, { 10 } },
    { "attack vel mod box", 1, Aim::point, { 476, 54 }, { 12 }, { 12 } },
    { "freq knob", 2, Aim::point, { 52, 87 }, { 7 }, { 7 } },
    { "reso knob", 2, Aim::point, { 142, 103 }, { 8 }, { 8 } },
    { "filter vel mod box", 2, Aim::point, { 114, 71 }, { 13 }, { 13 } },
    { "chorus pad", 2, Aim::point, { 292, 103 }, { 11, 15 }, { 11, 15 } },
    { "volume knob", 2, Aim::point, { 440, 99 }, { 0 }, { 0 } },
    { "volume vel mod box", 2, Aim::point, { 452, 63 }, { 14 }, { 14 } },
};

std::string listed (const std::set<int>& s)
{
    std::string out;
    for (const int i : s)
        out += std::to_string (i) + " ";
    return out;
}
} // namespace

TEST_F (MouseDispatch, PressesAndHoversReachTheControlUnderThePoint)
{
    for (const auto& row : rows)
    {
        showLayout (row.tab);
        std::set<int> hovered, changed;
        juce::Component* pressed = nullptr;
        run (row, hovered, changed, pressed);

        const std::string where = std::string (row.what) + (row.tab < 0 ? " (full)" : " (compact)");
        EXPECT_EQ (changed, row.changes) << where << ": changed " << listed (changed) << "(press went to " << describe (pressed) << ")";
        EXPECT_EQ (hovered, row.hovers) << where << ": hover reported " << listed (hovered);
    }
}
