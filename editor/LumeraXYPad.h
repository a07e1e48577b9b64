#pragma once

#include "LumeraPlate.h"
#include "QMBackgroundElement.h"
#include "QMParameterComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class AssetPack;

// A two-dimensional control: the handle's horizontal position is one parameter, its vertical
// position another. The crosshair and handle are painted live; the panel, both axis labels and the
// title are baked into the background.
class LumeraXYPad : public QMParameterComponent,
                    public QMBackgroundElement
{
public:
    // Stored as the component's own parameter index: bound (so synchronisation visits the pad) but
    // never passed to the delegate, which always receives one of the two axis indices.
    static constexpr int twoAxisIndex = -2;

    LumeraXYPad();
    ~LumeraXYPad() override = default;

    void setup (int xParameterIndex, int yParameterIndex, QMParameterDelegate* delegate, AssetPack& pack,
                juce::String xLabel, juce::String yLabel);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    void setValueForParameter (int index, float newValue) override;
    bool syncFromDelegate (bool notify) override;

    void paintDecoration (juce::Graphics&, juce::Rectangle<float> bounds, juce::Point<float> offset) override;

    // Where the handle is drawn for the current values; values that are not finite are drawn at 0.
    juce::Rectangle<float> getHandleBounds() const;

    LabelStyle axisLabelStyle;
    juce::Point<float> lastMousePosition; // on the screen, unrounded: see DragTravel
    bool pressed = false;
    int xParameter = -1;
    int yParameter = -1;
    float xValue = 0.0f;
    float yValue = 0.0f;
    float handleWidth = 0.0f;
    float handleHeight = 0.0f;
    juce::Image activeImage;
    juce::Image defaultImage;
    juce::String xAxisLabel;
    juce::String yAxisLabel;
    LumeraPlate plate;

private:
    JUCE_DECLARE_NON_COPYABLE (LumeraXYPad)
};
