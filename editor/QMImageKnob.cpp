/*
 * Turns mouse input into a normalised value for one parameter and draws that value as a rotated
 * image, or as a small orbiting square when the front image is not valid. A press stores the
 * pointer position and opens a gesture, drags work from that stored position and report each new
 * value, and the release closes the gesture. The value setters change what is shown without
 * telling the delegate.
 */
#include "QMImageKnob.h"

#include "ContinuousControlMouse.h"
#include "DragTravel.h"
#include "WidgetMath.h"

float QMImageKnob::valueToAngle (float normalisedValue) const
{
    return rotationRange * 2.0f * normalisedValue - rotationRange;
}

void QMImageKnob::mouseEnter (const juce::MouseEvent&)
{
    if (parameterDelegate != nullptr)
        parameterDelegate->parameterHoverStarted (this, parameterIndex);
    repaint();
}

void QMImageKnob::mouseExit (const juce::MouseEvent&)
{
    if (parameterDelegate != nullptr)
        parameterDelegate->parameterHoverEnded (this, parameterIndex);
    repaint();
}

void QMImageKnob::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    lastMousePosition = DragTravel::pressPosition (e);
    if (parameterDelegate != nullptr)
        parameterDelegate->parameterGestureStarted (this, parameterIndex);
}

void QMImageKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    float d = DragTravel::take (lastMousePosition, e).y * sensitivity;
    if (e.mods.isAltDown())
        d *= 0.1f;

    // At height 100 and sensitivity 0.45, a travel of -50 (upwards) adds 22.5 / 100 = 0.225, or
    // 0.0225 with Alt held. The floor of 60 keeps a very small knob from racing.
    const float travel = juce::jmax (60.0f, (float) getHeight());
    // An infinite value restarts from 0 here; clamping alone would send positive infinity to 1.
    value = WidgetMath::clampUnit (WidgetMath::finiteOrZero (value) - d / travel);

    if (parameterDelegate != nullptr)
        parameterDelegate->parameterValueChanged (this, parameterIndex, value);
    repaint();
}

void QMImageKnob::mouseUp (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    if (parameterDelegate != nullptr)
        parameterDelegate->parameterGestureEnded (this, parameterIndex);
}

void QMImageKnob::mouseDoubleClick (const juce::MouseEvent&)
{
    ContinuousControlMouse::resetToDefault (*this);
}

void QMImageKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    ContinuousControlMouse::applyWheelTurn (*this, e, wheel);
}

void QMImageKnob::paint (juce::Graphics& g)
{
    const float angle = valueToAngle (WidgetMath::finiteOrZero (value));

    if (frontImage.isValid())
        drawRotatedImage (g, frontImage, getLocalBounds().toFloat(), 1.0f, angle);
    else
        paintFallback (g, (float) (juce::MathConstants<double>::pi - (double) angle));
}

void QMImageKnob::paintFallback (juce::Graphics& g, float t)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (juce::Colour (0xa0222222));
    g.fillRect (0.0f, 0.0f, w, h);

    g.setColour (juce::Colour (0xfff0f0f0));
    const float d = w * 0.5f - 5.0f;
    const float e = h * 0.5f - 5.0f;
    // Angle 0 arrives as t = pi: sine 0 and cosine -1 give x = w / 2 - 2.5 and y = 2.5, the top
    // centre.
    g.fillRect (std::sin (t) * d + d + 2.5f, std::cos (t) * e + e + 2.5f, 5.0f, 5.0f);
}

void QMImageKnob::setValue (float newValue, bool repaintNow)
{
    // NaN differs even from itself, so it is stored again on every call.
    if (newValue != value)
    {
        value = newValue;
        if (repaintNow)
            repaint();
    }
}

void QMImageKnob::setValueAndRepaint (float newValue)
{
    if (newValue != value)
    {
        value = newValue;
        repaint();
    }
}

void QMImageKnob::setValueForParameter (int, float newValue)
{
    setValueAndRepaint (newValue);
}
