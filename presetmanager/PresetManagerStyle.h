#pragma once

#include <juce_graphics/juce_graphics.h>

// The preset bar's look: font, text colours, an optional background and the arrow images. A value
// type; copies share the typeface and images by reference counting.
struct PresetManagerStyle
{
    PresetManagerStyle (const juce::Font& font, float fontHeight, const juce::Image& background,
                        juce::Colour validColour, juce::Colour invalidColour,
                        const juce::Image& previousNormal, const juce::Image& previousPressed, const juce::Image& previousDisabled,
                        const juce::Image& nextNormal, const juce::Image& nextPressed, const juce::Image& nextDisabled,
                        float arrowImageWidth, float arrowImageHeight);

    juce::Font font;
    float fontHeight;
    juce::Image background;       // stretched behind the text; may be null
    juce::Colour validColour;     // text while the shown preset is valid
    juce::Colour invalidColour;   // text while it is not (unsaved or imported state)
    juce::Image previousNormal, previousPressed, previousDisabled;
    juce::Image nextNormal, nextPressed, nextDisabled;
    float arrowImageWidth, arrowImageHeight;
    bool arrowsShown = true;
};
