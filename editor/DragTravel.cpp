#include "DragTravel.h"

namespace DragTravel
{
juce::Point<int> pressPosition (const juce::MouseEvent& e)
{
    return e.eventComponent->localPointToGlobal (e.getMouseDownPosition());
}

juce::Point<int> take (juce::Point<int>& lastScreenPosition, const juce::MouseEvent& e)
{
    const auto travel = e.getPosition() - e.eventComponent->getLocalPoint (nullptr, lastScreenPosition);
    lastScreenPosition = e.eventComponent->localPointToGlobal (e.getPosition());
    return travel;
}
} // namespace DragTravel
