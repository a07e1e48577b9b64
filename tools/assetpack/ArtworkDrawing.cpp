/*
 * Paints through a callback into a new image, and draws text by turning it into an outline, moving
 * that outline and filling it. The outline is built with its baseline starting at (0, 0), so both
 * text functions need just one translation to place it.
 */
#include "ArtworkDrawing.h"

#include <cmath>

namespace ArtworkDrawing
{
juce::Image paintImage (int width, int height, const std::function<void (juce::Graphics&)>& painter)
{
    // The true argument clears the pixels first, so whatever the painter leaves alone stays
    // transparent.
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    painter (g);
    return image;
}

static juce::Path textPath (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

void drawInkCentredText (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                         juce::Point<float> centre, juce::Colour colour)
{
    auto path = textPath (text, font);
    const auto bounds = path.getBounds();
    // An outline spanning x = 2 to 12 has its middle at 7, so for centre.x = 50 it moves right by
    // 43.
    path.applyTransform (juce::AffineTransform::translation (centre.x - bounds.getCentreX(), centre.y - bounds.getCentreY()));
    g.setColour (colour);
    g.fillPath (path);
}

void drawTextAtBaseline (juce::Graphics& g, const juce::String& text, const juce::Font& font, float x,
                         float baseline, juce::Colour colour)
{
    auto path = textPath (text, font);
    path.applyTransform (juce::AffineTransform::translation (x, baseline));
    g.setColour (colour);
    g.fillPath (path);
}

float textWidth (const juce::String& text, const juce::Font& font)
{
    return font.getStringWidthFloat (text);
}

void softShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius, juce::Point<int> offset)
{
    juce::DropShadow (colour, radius, offset).drawForPath (g, shape);
}

juce::Point<float> polar (juce::Point<float> c, float r, float a)
{
    // Screen y grows downwards, hence the minus: a = 0 gives (c.x, c.y - r) and a quarter turn
    // gives (c.x + r, c.y).
    return { c.x + r * std::sin (a), c.y - r * std::cos (a) };
}
} // namespace ArtworkDrawing
