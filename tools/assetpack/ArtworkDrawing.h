#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Small drawing helpers shared by the artwork: everything is drawn by JUCE's software renderer
// into transparent ARGB images, so the output is the same on every build.
namespace ArtworkDrawing
{
juce::Image paintImage (int width, int height, const std::function<void (juce::Graphics&)>& painter);

// Text centred on its ink (not on the font's ascent box), so capitals sit optically centred.
void drawInkCentredText (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                         juce::Point<float> centre, juce::Colour colour);

// Text with its left edge at x and its baseline at y.
void drawTextAtBaseline (juce::Graphics& g, const juce::String& text, const juce::Font& font, float x,
                         float baseline, juce::Colour colour);

float textWidth (const juce::String& text, const juce::Font& font);

void softShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius, juce::Point<int> offset);

// Point at radius r and angle a (radians clockwise from 12 o'clock) around centre c.
juce::Point<float> polar (juce::Point<float> c, float r, float a);
} // namespace ArtworkDrawing
