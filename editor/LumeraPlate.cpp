/*
 * Cuts a panel image into corners, edges and a centre colour, then assembles them at whatever size
 * the background asks for. The pieces must be set before the background is rendered, and later
 * changes show at its next render.
 */
#include "LumeraPlate.h"

#include "AssetPack.h"
#include "NineSlice.h"

#include <cmath>


void LumeraPlate::setup (AssetPack& pack)
{
    // Both flags are false so that neither the plate nor its children take clicks meant for
    // components behind it.
    setInterceptsMouseClicks (false, false);
    setPanelImage (loadImage (pack, "scale9_panel.png"));
}

void LumeraPlate::setPanelImage (const juce::Image& panelImage)
{
    const auto cut = cutNineSlice (panelImage);
    sliceSize = (float) cut.thirdWidth;
    topLeft = cut.topLeft;
    topRight = cut.topRight;
    bottomLeft = cut.bottomLeft;
    bottomRight = cut.bottomRight;
    topEdge = cut.topEdge;
    bottomEdge = cut.bottomEdge;
    leftEdge = cut.leftEdge;
    rightEdge = cut.rightEdge;
    centreColour = cut.centreColour;
}

void LumeraPlate::paintImage (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float>)
{
    // Infinite or NaN bounds are rejected before they reach the drawing code.
    if (! showPanel || ! (std::isfinite (bounds.getX()) && std::isfinite (bounds.getY()) && std::isfinite (bounds.getWidth()) && std::isfinite (bounds.getHeight())))
        return;

    // Opacity left over from earlier drawing would also fade the images.
    g.setOpacity (1.0f);
    NineSlice slices;
    slices.topLeft = topLeft;
    slices.topEdge = topEdge;
    slices.topRight = topRight;
    slices.rightEdge = rightEdge;
    slices.bottomRight = bottomRight;
    slices.bottomEdge = bottomEdge;
    slices.bottomLeft = bottomLeft;
    slices.leftEdge = leftEdge;
    slices.centreColour = centreColour;
    drawNineSlice (g, slices, bounds, sliceSize);
}

void LumeraPlate::paintLabel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> offset)
{
    if (showLabel)
        QMBackgroundElement::paintLabel (g, bounds, offset);
}
