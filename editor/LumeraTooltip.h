#pragma once

#include "QMTooltip.h"

#include <cstdint>

class AssetPack;

// The framework's value tooltip: a nine-slice box from "scale9_tooltip_box.png" drawn at its pixel
// size, an arrow below it at half size, dark Overpass text; always 5 wider than asked and 36 high.
class LumeraTooltip : public QMTooltip
{
public:
    explicit LumeraTooltip (AssetPack& pack);
    ~LumeraTooltip() override = default;

    void setBoxImage (const juce::Image& boxImage);

    void paintBackground (juce::Graphics& g) override;
    void paintText (juce::Graphics& g) override;
    void show (juce::Component* target, int width, int height, LabelPosition position, float gap,
               juce::Point<float> offset, int justificationFlags) override;

    std::uint32_t centreColour = 0;
    juce::Image topEdge, leftEdge, rightEdge, bottomEdge;
    juce::Image topLeftCorner, topRightCorner, bottomLeftCorner, bottomRightCorner;
    bool arrowShown = false;
    juce::Image arrowImage;
    float sliceWidth = 0.0f;
    float sliceHeight = 0.0f;
    juce::Font textFont;

private:
    JUCE_DECLARE_NON_COPYABLE (LumeraTooltip)
};
