/*
 * Cuts an image into nine pieces and puts them together again at another size. Corners are drawn
 * at a fixed side s, while the edge strips and the middle take up the remaining width and height.
 * Pieces that cannot be drawn are left out one by one, so an incomplete set of slices still draws
 * the rest.
 */
#include "NineSlice.h"

#include <cmath>

namespace
{
bool drawable (juce::Rectangle<float> area)
{
    // Empty or non-finite rectangles would mirror or break the placement transform.
    return area.getWidth() > 0 && area.getHeight() > 0 && std::isfinite (area.getX()) && std::isfinite (area.getY())
        && std::isfinite (area.getRight()) && std::isfinite (area.getBottom());
}

void drawPiece (juce::Graphics& g, const juce::Image& piece, juce::Rectangle<float> area)
{
    if (piece.isValid() && drawable (area))
        g.drawImage (piece, area, juce::RectanglePlacement::stretchToFit);
}
} // namespace

NineSlice cutNineSlice (const juce::Image& image)
{
    const int w = image.getWidth(), h = image.getHeight();
    // Integer division: a 30 x 30 image gives thirds of 10, right corners starting at column 20
    // and a top strip from columns 14 and 15.
    const int a = w / 3, c = h / 3, hw = w / 2, hh = h / 2;
    // Clipped images refer to the source's pixels instead of copying them.
    const auto cut = [&image] (int x, int y, int pw, int ph) { return image.getClippedImage ({ x, y, pw, ph }); };

    NineSlice slices;
    slices.thirdWidth = a;
    slices.thirdHeight = c;
    slices.topLeft = cut (0, 0, a, c);
    slices.topRight = cut (2 * a, 0, a, c);
    slices.bottomLeft = cut (0, 2 * c, a, c);
    slices.bottomRight = cut (2 * a, 2 * c, a, c);
    slices.topEdge = cut (hw - 1, 0, 2, c);
    slices.bottomEdge = cut (hw - 1, 2 * c, 2, c);
    slices.leftEdge = cut (0, hh - 2, a, 2);
    slices.rightEdge = cut (2 * a, hh - 1, a, 2);
    // The test fails for a null image, whose sides are 0, so no pixel is read and the colour is
    // transparent.
    slices.centreColour = (hw < w && hh < h) ? image.getPixelAt (hw, hh).getARGB() : 0;
    return slices;
}

void drawNineSlice (juce::Graphics& g, const NineSlice& slices, juce::Rectangle<float> bounds, float s)
{
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    drawPiece (g, slices.topLeft, { x, y, s, s });
    // Bounds narrower than two corners give a negative width here, for example 15 - 20 = -5, and
    // drawPiece skips the strip.
    drawPiece (g, slices.topEdge, { x + s, y, w - 2 * s, s });
    drawPiece (g, slices.topRight, { x + w - s, y, s, s });
    drawPiece (g, slices.rightEdge, { x + w - s, y + s, s, h - 2 * s });
    drawPiece (g, slices.bottomRight, { x + w - s, y + h - s, s, s });
    drawPiece (g, slices.bottomEdge, { x + s, y + h - s, w - 2 * s, s });
    drawPiece (g, slices.bottomLeft, { x, y + h - s, s, s });
    drawPiece (g, slices.leftEdge, { x, y + s, s, h - 2 * s });

    const juce::Rectangle<float> middle (x + s, y + s, w - 2 * s, h - 2 * s);
    if (slices.centre.isValid())
    {
        drawPiece (g, slices.centre, middle);
    }
    else if (drawable (middle))
    {
        g.setColour (juce::Colour (slices.centreColour));
        g.fillRect (middle);
    }
}
