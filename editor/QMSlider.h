#pragma once

#include "QMBackgroundElement.h"
#include "QMParameterComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A linear control: a handle moves along the axis with the value (left to right, or bottom to top).
// Drags, wheel turns and double-clicks reach the host through the parameter delegate.
class QMSlider : public QMParameterComponent,
                 public QMBackgroundElement
{
public:
    QMSlider() = default;
    ~QMSlider() override = default;

    virtual void paintFallback (juce::Graphics&);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    void setValueAndRepaint (float newValue) override;
    void setValueForParameter (int index, float newValue) override;

    // Where the handle is drawn for the current value; a value that is not finite is drawn at 0.
    juce::Rectangle<float> getHandleBounds() const;

    // The thin line between the centres of the handle's two end positions, thickness across the axis.
    juce::Rectangle<float> getTrackBounds (float thickness) const;

    juce::Point<float> lastMousePosition; // on the screen, unrounded: see DragTravel
    juce::Image handleImage;
    bool horizontal = false;
    float handleHeight = 0.0f;
    float handleWidth = 0.0f;
    bool showTrackImage = false;
    juce::Image trackImage;
    float trackWidth = 0.0f;
    juce::uint32 trackColour = 0x00000000;

private:
    JUCE_DECLARE_NON_COPYABLE (QMSlider)
};
