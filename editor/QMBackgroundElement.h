#pragma once

#include "DrawRotatedImage.h"
#include "LabelStyle.h"
#include "QMDynamicImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What a widget bakes into the composite background: a static image centred on it at its pixel size,
// and a label. Widgets derive from juce::Component first, then from this. Bounds and offsets are in
// composite pixels (twice the design size); offset is the owner's top-left corner in the composite.
class QMBackgroundElement
{
public:
    QMBackgroundElement();
    virtual ~QMBackgroundElement() = default;

    virtual void paintImage (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> offset);
    virtual void paintLabel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> offset);
    virtual void paintDecoration (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> offset) {}
    virtual void renderInto (juce::Component& owner, float x, float y, QMDynamicImage& target);
    virtual juce::Rectangle<float> getLabelBounds (juce::Rectangle<float> bounds, juce::Point<float> offset);
    virtual void setImageAndLabel (const juce::Image& newImage, const juce::String& newLabel, const LabelStyle& newStyle);
    virtual void setImage (const juce::Image& newImage);

    LabelStyle labelStyle;
    juce::Image image;
    juce::String label;
    float imageWidth = 0.0f;
    float imageHeight = 0.0f;
};
