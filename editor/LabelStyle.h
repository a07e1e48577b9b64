#pragma once

#include "LabelPosition.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// Look and placement of a background label; lengths are composite pixels (twice the design size).
struct LabelStyle
{
    // The background element's default: colour 0xff020202, height 18, default font, below.
    LabelStyle();
    LabelStyle (std::uint32_t colourToUse, float fontHeightToUse, const juce::Font& fontToUse, LabelPosition positionToUse);

    LabelPosition position;
    std::uint32_t colour;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    juce::Font font;      // its height is fontHeight, within JUCE's limits
    float fontHeight;     // as given; the label box is fontHeight + 5 high
};
