/*
 * Copies the caller's fonts, colours and images into a style value without checking them.
 */
#include "PresetManagerStyle.h"

// The font keeps its own height here; PMRevealButton applies fontHeight to its copy. arrowsShown
// is not a parameter and starts as true, so a caller that wants no arrows clears it afterwards.
PresetManagerStyle::PresetManagerStyle (const juce::Font& f, float height, const juce::Image& backgroundImage,
                                        juce::Colour valid, juce::Colour invalid,
                                        const juce::Image& prevNormal, const juce::Image& prevPressed, const juce::Image& prevDisabled,
                                        const juce::Image& nxtNormal, const juce::Image& nxtPressed, const juce::Image& nxtDisabled,
                                        float arrowWidth, float arrowHeight)
    : font (f), fontHeight (height), background (backgroundImage), validColour (valid), invalidColour (invalid),
      previousNormal (prevNormal), previousPressed (prevPressed), previousDisabled (prevDisabled),
      nextNormal (nxtNormal), nextPressed (nxtPressed), nextDisabled (nxtDisabled),
      arrowImageWidth (arrowWidth), arrowImageHeight (arrowHeight)
{
}
