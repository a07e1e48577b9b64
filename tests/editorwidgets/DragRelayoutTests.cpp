// A relayout in the middle of a drag (the host resizes the editor, the layout moves and resizes
// the control under the held mouse) adds no travel: the value moves by the mouse's own travel,
// counted at the control's size when each event arrives. The mouse goes through a real window's
// peer, so JUCE computes each event's position from where the control is at that moment; also on
// an editor the host scales for its display.
#include "DragSubjects.h"

#include "../support/DisplayRequirement.h"

namespace
{
using dragsubjects::PlacedSubject;
using dragsubjects::subjects;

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
    for (const float scale : { 1.0f, 1.25f, 1.5f })
        for (const auto& s : subjects())
            for (const auto& r : relayouts)
            {
                const auto where = s.name + juce::String (" at scale ") + juce::String (scale) + ", " + r.what;
                PlacedSubject placed (s, scale, *pack);
                auto& control = *placed.control;
                auto& mouse = placed.mouse;
                const auto press = placed.press;
                ASSERT_TRUE (mouse.hasPeer());
                const auto start = s.read (control);
                ASSERT_EQ (mouse.componentAt (press), &control) << where;

                const juce::Point<float> before (3.0f, -5.0f), after (4.0f, -6.0f);
                mouse.press (press);
                mouse.drag (press + before);
                const auto dragged = s.read (control);
                const auto expectedDragged = start + s.change (placed.scaled.travelIn (control, press, press + before), s.bounds);
                EXPECT_NEAR (dragged.x, expectedDragged.x, 1e-5f) << where;
                EXPECT_NEAR (dragged.y, expectedDragged.y, 1e-5f) << where;

                const auto moved = juce::Rectangle<int> (s.bounds.getX() + r.dx, s.bounds.getY() + r.dy,
                                                         s.bounds.getWidth() + r.dw, s.bounds.getHeight() + r.dh);
                control.setBounds (moved);
                mouse.drag (press + before + after);
                mouse.release (press + before + after);
                const auto end = s.read (control);
                const auto expectedEnd = expectedDragged + s.change (after / scale, moved);
                EXPECT_NEAR (end.x, expectedEnd.x, 1e-5f) << where;
                EXPECT_NEAR (end.y, expectedEnd.y, 1e-5f) << where;
            }
}
