/*
 * Measures drag travel in a control's own pixels: take converts the stored screen point through
 * the control's present bounds, subtracts it, then stores the new one.
 */
#include "DragTravel.h"

namespace DragTravel
{
juce::Point<float> pressPosition (const juce::MouseEvent& e)
{
    return e.eventComponent->localPointToGlobal (e.mouseDownPosition);
}

juce::Point<float> take (juce::Point<float>& lastScreenPosition, const juce::MouseEvent& e)
{
    const auto travel = e.position - e.eventComponent->getLocalPoint (nullptr, lastScreenPosition);
    lastScreenPosition = e.eventComponent->localPointToGlobal (e.position);
    return travel;
}
} // namespace DragTravel
