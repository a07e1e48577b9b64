#pragma once

#include "QMBackgroundElement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class AssetPack;

// The framework's panel: a nine-slice plate cut from "scale9_panel.png", baked into the composite
// background with its label; it paints nothing on screen and lets clicks through.
class LumeraPlate : public juce::Component,
                    public QMBackgroundElement
{
public:
    LumeraPlate() = default;
    ~LumeraPlate() override = default;

    void setup (AssetPack& pack);
    void setPanelImage (const juce::Image& panelImage);

    void paintImage (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> offset) override;
    void paintLabel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> offset) override;

    std::uint32_t centreColour = 0;
    juce::Image topEdge, leftEdge, rightEdge, bottomEdge;
    juce::Image topLeft, topRight, bottomLeft, bottomRight;
    float sliceSize = 0.0f;
    bool showPanel = true;
    bool showLabel = true;

private:
    JUCE_DECLARE_NON_COPYABLE (LumeraPlate)
};
