// A relayout in the middle of a drag (the host resizes the editor, the layout moves and resizes
// the control under the held mouse) adds no travel: the value moves by the mouse's own travel,
// counted at the control's size when each event arrives. The mouse goes through a real window's
// peer, so JUCE computes each event's position from where the control is at that moment.
#include "WidgetTestSupport.h"

#include "../support/DisplayRequirement.h"
#include "../support/PeerMouse.h"

#include "LumeraKnob.h"
#include "LumeraSlider.h"
#include "LumeraXYPad.h"

namespace
{
// The value a control shows, as (x, y): a knob or slider has only x.
using Values = juce::Point<float>;

struct Subject
{
    const char* name;
    juce::Rectangle<int> bounds;
    std::function<std::unique_ptr<QMParameterComponent> (RecordingDelegate&, AssetPack&)> make;
    std::function<Values (const QMParameterComponent&)> read;
    // The change one mouse travel makes on a control of the given size.
    std::function<Values (juce::Point<float> travel, juce::Rectangle<int> size)> change;
};

std::vector<Subject> subjects()
{
    const auto single = [] (const QMParameterComponent& c) { return Values (c.getValue(), 0.0f); };
    const auto along = [] (float length) { return juce::jmax (60.0f, length); };

    return {
        { "knob", { 100, 80, 48, 48 },
          [] (RecordingDelegate& d, AssetPack&)
          {
              auto k = std::make_unique<QMImageKnob>();
              k->setParameterIndex (0);
              k->setParameterDelegate (&d);
              k->value = 0.5f;
              return std::unique_ptr<QMParameterComponent> (std::move (k));
          },
          single,
          [along] (juce::Point<float> t, juce::Rectangle<int> r) { return Values (-t.y * 0.45f / along ((float) r.getHeight()), 0.0f); } },
        { "vertical slider", { 100, 80, 32, 142 },
          [] (RecordingDelegate& d, AssetPack&)
          {
              auto s = std::make_unique<QMSlider>();
              s->setParameterIndex (3);
              s->setParameterDelegate (&d);
              s->value = 0.5f;
              return std::unique_ptr<QMParameterComponent> (std::move (s));
          },
          single,
          [along] (juce::Point<float> t, juce::Rectangle<int> r) { return Values (-t.y / along ((float) r.getHeight()), 0.0f); } },
        { "horizontal slider", { 100, 80, 174, 32 },
          [] (RecordingDelegate& d, AssetPack&)
          {
              auto s = std::make_unique<LumeraSlider>();
              s->horizontal = true;
              s->setParameterIndex (9);
              s->setParameterDelegate (&d);
              s->value = 0.5f;
              return std::unique_ptr<QMParameterComponent> (std::move (s));
          },
          single,
          [along] (juce::Point<float> t, juce::Rectangle<int> r) { return Values (t.x / along ((float) r.getWidth()), 0.0f); } },
        { "XY pad", { 100, 80, 206, 246 },
          [] (RecordingDelegate& d, AssetPack& pack)
          {
              d.current[5] = 0.5f;
              d.current[6] = 0.5f;
              auto p = std::make_unique<LumeraXYPad>();
              p->setup (5, 6, &d, pack, "NOISE", "GRAIN");
              return std::unique_ptr<QMParameterComponent> (std::move (p));
          },
          [] (const QMParameterComponent& c)
          {
              const auto& pad = dynamic_cast<const LumeraXYPad&> (c);
              return Values (pad.xValue, pad.yValue);
          },
          [] (juce::Point<float> t, juce::Rectangle<int> r) { return Values (t.x / (float) r.getWidth(), -t.y / (float) r.getHeight()); } },
    };
}

// How the layout changes the control's bounds between two drag events: moved by (dx, dy) and
// grown by (dw, dh).
struct Relayout
{
    const char* what;
    int dx, dy, dw, dh;
};

const Relayout relayouts[] = {
    { "moved down and right", 40, 30, 0, 0 },
    { "moved up and left", -60, -50, 0, 0 },
    { "grown about its top-left corner", 0, 0, 30, 40 },
    { "moved and shrunk", 25, -20, -16, -20 },
};
} // namespace

TEST (DragRelayout, TheControlsOwnMoveIsNoMouseTravel)
{
    SIVO_NEEDS_DISPLAY();

    auto pack = openMissingPack();
    for (const auto& s : subjects())
        for (const auto& r : relayouts)
        {
            RecordingDelegate delegate;
            juce::Component page;
            page.setBounds (0, 0, 500, 420);
            auto control = s.make (delegate, *pack);
            page.addAndMakeVisible (*control);
            control->setBounds (s.bounds);

            PeerMouse mouse (page);
            ASSERT_TRUE (mouse.hasPeer());
            const auto start = s.read (*control);
            const auto press = s.bounds.getCentre().toFloat();
            ASSERT_EQ (mouse.componentAt (press), control.get()) << s.name;

            const juce::Point<float> before (3.0f, -5.0f), after (4.0f, -6.0f);
            mouse.press (press);
            mouse.drag (press + before);
            const auto dragged = s.read (*control);
            const auto expectedDragged = start + s.change (before, s.bounds);
            EXPECT_NEAR (dragged.x, expectedDragged.x, 1e-5f) << s.name;
            EXPECT_NEAR (dragged.y, expectedDragged.y, 1e-5f) << s.name;

            const auto moved = juce::Rectangle<int> (s.bounds.getX() + r.dx, s.bounds.getY() + r.dy,
                                                     s.bounds.getWidth() + r.dw, s.bounds.getHeight() + r.dh);
            control->setBounds (moved);
            mouse.drag (press + before + after);
            mouse.release (press + before + after);
            const auto end = s.read (*control);
            const auto expectedEnd = expectedDragged + s.change (after, moved);
            EXPECT_NEAR (end.x, expectedEnd.x, 1e-5f) << s.name << ", " << r.what;
            EXPECT_NEAR (end.y, expectedEnd.y, 1e-5f) << s.name << ", " << r.what;
        }
}
