#pragma once

#include <juce_graphics/juce_graphics.h>

// Draws image rotated by angle (radians, clockwise on screen) about its centre, scaled to target's
// width (proportions kept) and moved to target's top-left corner, at the given opacity (which stays
// set on g). A null image, a non-finite angle or target, or a zero-width image draws nothing.
void drawRotatedImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> target, float opacity, float angle);
