/*
 * Draws a tooltip as a stretched box, an arrow at its lower edge and one line of text. The
 * constructor loads the images and the font and cuts the box once; paintBackground then
 * reassembles the pieces at the current size, so resizing needs no new cut.
 */
#include "LumeraTooltip.h"

#include "AssetPack.h"
#include "NineSlice.h"

LumeraTooltip::LumeraTooltip (AssetPack& pack)
{
    setBoxImage (loadImage (pack, "scale9_tooltip_box.png"));
    arrowImage = loadImage (pack, "scale9_tooltip_arrow.png");
    textFont = loadFont (pack, "fonts/overpass-regular.ttf");
    textFont.setHeight (14.0f);
}

void LumeraTooltip::setBoxImage (const juce::Image& boxImage)
{
    const auto cut = cutNineSlice (boxImage);
    sliceWidth = (float) cut.thirdWidth;
    sliceHeight = (float) cut.thirdHeight;
    topLeftCorner = cut.topLeft;
    leftEdge = cut.leftEdge;
    bottomLeftCorner = cut.bottomLeft;
    topEdge = cut.topEdge;
    bottomEdge = cut.bottomEdge;
    topRightCorner = cut.topRight;
    rightEdge = cut.rightEdge;
    bottomRightCorner = cut.bottomRight;
    centreColour = cut.centreColour;
}

void LumeraTooltip::paintBackground (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.setOpacity (1.0f);

    // box.centre stays a null image, which makes drawNineSlice fill the middle with centreColour.
    NineSlice box;
    box.topLeft = topLeftCorner;
    box.topEdge = topEdge;
    box.topRight = topRightCorner;
    box.rightEdge = rightEdge;
    box.bottomRight = bottomRightCorner;
    box.bottomEdge = bottomEdge;
    box.bottomLeft = bottomLeftCorner;
    box.leftEdge = leftEdge;
    box.centreColour = centreColour;
    drawNineSlice (g, box, { 0.0f, 0.0f, w, h }, sliceWidth);

    if (arrowShown && arrowImage.isValid())
    {
        // Filling the middle sets the context's colour, and its alpha would otherwise fade the
        // arrow too.
        g.setOpacity (1.0f);
        const auto aw = (float) arrowImage.getWidth(), ah = (float) arrowImage.getHeight();
        // The arrow's centre lies 2 above the bottom edge. With a 100 x 36 tooltip and a 20 x 12
        // image it is drawn at (45, 31), 10 wide and 6 high, so its centre is at (50, 34).
        const juce::Rectangle<float> arrow (w / 2 - aw / 4, h - ah / 4 - 2, aw / 2, ah / 2);
        if (arrow.getWidth() > 0 && arrow.getHeight() > 0)
            g.drawImage (arrowImage, arrow, juce::RectanglePlacement::stretchToFit);
    }
}

void LumeraTooltip::paintText (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff4a4a4a));
    g.setFont (textFont);
    g.drawText (text, getLocalBounds(), juce::Justification (justification), true);
}

void LumeraTooltip::show (juce::Component* target, int width, int height, LabelPosition position, float gap,
                          juce::Point<float> offset, int justificationFlags)
{
    arrowShown = true;
    QMTooltip::show (target, width + 5, 36, position, gap, offset, justificationFlags);
}
