/*
 * Moves a handle along one axis to set a normalised parameter value, with the same press, drag and
 * release sequence bracketing a gesture at the delegate. Dragging updates the stored value, and
 * painting derives the handle's place from it, so the two meet only in that one field. Values set
 * from outside are shown without being reported back.
 */
#include "QMSlider.h"

#include "ContinuousControlMouse.h"
#include "DragTravel.h"
#include "WidgetMath.h"

void QMSlider::mouseEnter (const juce::MouseEvent&)
{
    if (parameterDelegate != nullptr)
        parameterDelegate->parameterHoverStarted (this, parameterIndex);
    repaint();
}

void QMSlider::mouseExit (const juce::MouseEvent&)
{
    if (parameterDelegate != nullptr)
        parameterDelegate->parameterHoverEnded (this, parameterIndex);
    repaint();
}

void QMSlider::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    lastMousePosition = DragTravel::pressPosition (e);
    if (parameterDelegate != nullptr)
        parameterDelegate->parameterGestureStarted (this, parameterIndex);
}

void QMSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    const auto travel = DragTravel::take (lastMousePosition, e);
    const float fine = e.mods.isAltDown() ? 0.1f : 1.0f;
    // Starting from a finite number matters for infinity, which no travel could move.
    const float start = WidgetMath::finiteOrZero (value);
    float next = start;

    // With width 200, a travel of 50 to the right adds 0.25, or 0.025 with Alt held. Screen y
    // grows downwards, so the vertical case subtracts to make an upward drag raise the value.
    if (horizontal)
        next = start + travel.x * fine / juce::jmax (60.0f, (float) getWidth());
    else
        next = start - travel.y * fine / juce::jmax (60.0f, (float) getHeight());

    value = WidgetMath::clampUnit (next);

    if (parameterDelegate != nullptr)
        parameterDelegate->parameterValueChanged (this, parameterIndex, value);
    repaint();
}

void QMSlider::mouseUp (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    if (parameterDelegate != nullptr)
        parameterDelegate->parameterGestureEnded (this, parameterIndex);
}

void QMSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    ContinuousControlMouse::resetToDefault (*this);
}

void QMSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    ContinuousControlMouse::applyWheelTurn (*this, e, wheel);
}

juce::Rectangle<float> QMSlider::getHandleBounds() const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const float v = WidgetMath::finiteOrZero (value);

    // The handle's own size is taken off the range so that it stays inside at both ends: width 200
    // and handle 20 give a left edge of 0, 90 and 180 for 0, 0.5 and 1. The value is not clamped
    // here, so one outside 0..1 places the handle beyond the ends.
    if (horizontal)
        return { (w - handleWidth) * v, h / 2.0f - handleHeight / 2.0f, handleWidth, handleHeight };
    return { w / 2.0f - handleWidth / 2.0f, (h - handleHeight) * (1.0f - v), handleWidth, handleHeight };
}

juce::Rectangle<float> QMSlider::getTrackBounds (float thickness) const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (horizontal)
        return { handleWidth / 2.0f, h / 2.0f - thickness / 2.0f, w - handleWidth, thickness };
    return { w / 2.0f - thickness / 2.0f, handleHeight / 2.0f, thickness, h - handleHeight };
}

void QMSlider::paint (juce::Graphics& g)
{
    // The handle image alone selects the drawing mode; without it the track image is ignored too.
    if (! handleImage.isValid())
    {
        paintFallback (g);
        return;
    }

    if (showTrackImage)
        g.drawImage (trackImage, getTrackBounds (trackWidth), juce::RectanglePlacement::stretchToFit);

    // Drawn after the track so that the handle covers it.
    g.drawImage (handleImage, getHandleBounds(), juce::RectanglePlacement::stretchToFit);
}

void QMSlider::paintFallback (juce::Graphics& g)
{
    // One colour serves track and handle, and its default is fully transparent, so the fallback
    // stays invisible until a colour is set.
    g.setColour (juce::Colour (trackColour));
    g.fillRect (getTrackBounds (2.0f));
    g.fillRoundedRectangle (getHandleBounds(), 3.0f);
}

void QMSlider::setValueAndRepaint (float newValue)
{
    value = newValue;
    repaint();
}

void QMSlider::setValueForParameter (int, float newValue)
{
    setValueAndRepaint (newValue);
}
