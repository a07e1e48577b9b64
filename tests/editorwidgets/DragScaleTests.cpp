// On an editor the host scales for its display, the mouse arrives in whole window pixels, which
// are fractions of the controls' own. A drag one window pixel an event, out and back to the press
// point, leaves the value where it started, and the travel out moves it by the mouse's travel in
// the control's pixels. Every event goes through a real window's peer.
#include "DragSubjects.h"

#include "../support/DisplayRequirement.h"

#include <cmath>

namespace
{
using dragsubjects::PlacedSubject;
using dragsubjects::subjects;
using dragsubjects::Values;

constexpr int stepsOut = 20;

// Each axis both ways; a knob or slider reads only its own axis.
const juce::Point<float> directions[] = { { 1.0f, -1.0f }, { -1.0f, 1.0f }, { 1.0f, 1.0f }, { -1.0f, -1.0f } };

juce::String describe (const char* name, float scale, juce::Point<float> direction)
{
    return juce::String (name) + " at scale " + juce::String (scale) + ", one pixel an event by ("
           + juce::String (direction.x) + ", " + juce::String (direction.y) + ")";
}
} // namespace

TEST (DragAtScale, OutAndBackLeavesTheStartValueAndTravelIsTheMousesInControlPixels)
{
    SIVO_NEEDS_DISPLAY();

    auto pack = openMissingPack();
    for (const float scale : { 0.8f, 1.25f, 1.5f, 2.0f })
        for (const auto& s : subjects())
            for (const auto direction : directions)
            {
                const auto where = describe (s.name, scale, direction);
                PlacedSubject placed (s, scale, *pack);
                auto& control = *placed.control;
                auto& mouse = placed.mouse;
                const auto press = placed.press;
                ASSERT_TRUE (mouse.hasPeer());
                const auto start = s.read (control);
                ASSERT_EQ (mouse.componentAt (press), &control) << where;

                mouse.press (press);
                auto pointer = press;
                for (int i = 0; i < stepsOut; ++i)
                    mouse.drag (pointer += direction);

                // Within the change one of the control's pixels makes.
                const auto out = s.read (control);
                const auto expectedOut = start + s.change (placed.scaled.travelIn (control, press, pointer), s.bounds);
                const auto onePixel = s.change ({ 1.0f, 1.0f }, s.bounds);
                EXPECT_NEAR (out.x, expectedOut.x, std::abs (onePixel.x)) << where << ": out";
                EXPECT_NEAR (out.y, expectedOut.y, std::abs (onePixel.y)) << where << ": out";

                for (int i = 0; i < stepsOut; ++i)
                    mouse.drag (pointer -= direction);
                mouse.release (pointer);
                const auto back = s.read (control);
                EXPECT_NEAR (back.x, start.x, 1e-4f) << where << ": back at the press point";
                EXPECT_NEAR (back.y, start.y, 1e-4f) << where << ": back at the press point";
            }
}
