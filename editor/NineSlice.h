#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// A panel stretched to any size from nine pieces: four corners, four edge strips and a middle
// that is either an image or one colour. The plate, the tooltip and the browser's frame draw
// through it.
struct NineSlice
{
    juce::Image topLeft, topEdge, topRight, rightEdge, bottomRight, bottomEdge, bottomLeft, leftEdge;
    juce::Image centre;             // stretched over the middle when not null
    std::uint32_t centreColour = 0; // filled into the middle otherwise
    int thirdWidth = 0, thirdHeight = 0;
};

// Corners are the image's corner thirds; the edges are strips 2 pixels thick through its middle
// (the left strip one row higher than the right); the centre colour is the middle pixel's, or 0.
NineSlice cutNineSlice (const juce::Image& image);

// Draws in this order: top-left, top, top-right, right, bottom-right, bottom, bottom-left, left,
// middle; corners are s x s squares, edges s thick. Null pieces and empty or non-finite
// rectangles are skipped.
void drawNineSlice (juce::Graphics& g, const NineSlice& slices, juce::Rectangle<float> bounds, float s);
