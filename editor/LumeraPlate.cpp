#include "LumeraPlate.h"

#include "AssetPack.h"

#include <cmath>

namespace
{
void drawSlice (juce::Graphics& g, const juce::Image& slice, juce::Rectangle<float> area)
{
    // Empty or non-finite rectangles would mirror or break the placement transform.
    if (slice.isValid() && area.getWidth() > 0 && area.getHeight() > 0 && std::isfinite (area.getRight()) && std::isfinite (area.getBottom()))
        g.drawImage (slice, area, juce::RectanglePlacement::stretchToFit);
}
} // namespace

void LumeraPlate::setup (AssetPack& pack)
{
    setInterceptsMouseClicks (false, false);
    setPanelImage (loadImage (pack, "scale9_panel.png"));
}

void LumeraPlate::setPanelImage (const juce::Image& panelImage)
{
    const int w = panelImage.getWidth(), h = panelImage.getHeight();
    const int a = w / 3, c = h / 3, hw = w / 2, hh = h / 2;

    sliceSize = (float) a;
    const auto cut = [&panelImage] (int x, int y, int cw, int ch) { return panelImage.getClippedImage ({ x, y, cw, ch }); };
    topLeft = cut (0, 0, a, c);
    topRight = cut (2 * a, 0, a, c);
    bottomLeft = cut (0, 2 * c, a, c);
    bottomRight = cut (2 * a, 2 * c, a, c);
    topEdge = cut (hw - 1, 0, 2, c);
    bottomEdge = cut (hw - 1, 2 * c, 2, c);
    leftEdge = cut (0, hh - 2, a, 2);
    rightEdge = cut (2 * a, hh - 1, a, 2);

    centreColour = (hw < w && hh < h) ? panelImage.getPixelAt (hw, hh).getARGB() : 0;
}

void LumeraPlate::paintImage (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float>)
{
    if (! showPanel || ! (std::isfinite (bounds.getX()) && std::isfinite (bounds.getY()) && std::isfinite (bounds.getWidth()) && std::isfinite (bounds.getHeight())))
        return;

    g.setOpacity (1.0f);
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight(), s = sliceSize;
    drawSlice (g, topLeft, { x, y, s, s });
    drawSlice (g, topEdge, { x + s, y, w - 2 * s, s });
    drawSlice (g, topRight, { x + w - s, y, s, s });
    drawSlice (g, rightEdge, { x + w - s, y + s, s, h - 2 * s });
    drawSlice (g, bottomRight, { x + w - s, y + h - s, s, s });
    drawSlice (g, bottomEdge, { x + s, y + h - s, w - 2 * s, s });
    drawSlice (g, bottomLeft, { x, y + h - s, s, s });
    drawSlice (g, leftEdge, { x, y + s, s, h - 2 * s });

    const juce::Rectangle<float> centre (x + s, y + s, w - 2 * s, h - 2 * s);
    if (centre.getWidth() > 0 && centre.getHeight() > 0 && std::isfinite (centre.getRight()) && std::isfinite (centre.getBottom()))
    {
        g.setColour (juce::Colour (centreColour));
        g.fillRect (centre);
    }
}

void LumeraPlate::paintLabel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> offset)
{
    if (showLabel)
        QMBackgroundElement::paintLabel (g, bounds, offset);
}
