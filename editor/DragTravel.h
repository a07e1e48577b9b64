#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Drags move a value by the mouse's travel since the previous event. The previous position is
// kept on the screen, so a relayout that moves or resizes the control in the middle of a drag is
// no travel.
namespace DragTravel
{
// The press position, rounded to whole pixels, on the screen.
juce::Point<int> pressPosition (const juce::MouseEvent& e);

// The travel from lastScreenPosition to this drag event in the control's own pixels; then
// lastScreenPosition becomes this event's.
juce::Point<int> take (juce::Point<int>& lastScreenPosition, const juce::MouseEvent& e);
} // namespace DragTravel
