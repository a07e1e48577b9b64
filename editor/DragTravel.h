#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Drags move a value by the mouse's travel since the previous event. The previous position is
// kept on the screen, so a relayout that moves or resizes the control in the middle of a drag is
// no travel. It is kept unrounded: on an editor the host scales for its display, a whole screen
// pixel is a fraction of the control's own, and rounding every event would lose or gain up to a
// pixel each time, all in one direction.
namespace DragTravel
{
// The press position on the screen.
juce::Point<float> pressPosition (const juce::MouseEvent& e);

// The travel from lastScreenPosition to this drag event in the control's own pixels; then
// lastScreenPosition becomes this event's.
juce::Point<float> take (juce::Point<float>& lastScreenPosition, const juce::MouseEvent& e);
} // namespace DragTravel
