#pragma once

#include "QMBackgroundElement.h"
#include "QMParameterComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A rotary control: a front image turned by the value, from -rotationRange (0) to +rotationRange (1),
// with 0 radians pointing straight up. Vertical drags, wheel turns and double-clicks reach the host
// through the parameter delegate.
class QMImageKnob : public QMParameterComponent,
                    public QMBackgroundElement
{
public:
    QMImageKnob() = default;
    ~QMImageKnob() override = default;

    virtual float valueToAngle (float normalisedValue) const;
    virtual void paintFallback (juce::Graphics&, float t);
    virtual float getRotationRange() const { return rotationRange; }
    virtual void setRotationRange (float newRange) { rotationRange = newRange; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    void setValue (float newValue, bool repaintNow) override;
    void setValueAndRepaint (float newValue) override;
    void setValueForParameter (int index, float newValue) override;

    juce::Image frontImage;
    juce::Point<float> lastMousePosition; // on the screen, unrounded: see DragTravel
    float rotationRange = juce::MathConstants<float>::pi * 0.75f;
    float sensitivity = 0.45f;

private:
    JUCE_DECLARE_NON_COPYABLE (QMImageKnob)
};
