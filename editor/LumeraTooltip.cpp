#include "LumeraTooltip.h"

#include "AssetPack.h"

namespace
{
void drawPiece (juce::Graphics& g, const juce::Image& piece, float x, float y, float w, float h)
{
    if (piece.isValid() && w > 0 && h > 0)
        g.drawImage (piece, { x, y, w, h }, juce::RectanglePlacement::stretchToFit);
}
} // namespace

LumeraTooltip::LumeraTooltip (AssetPack& pack)
{
    setBoxImage (loadImage (pack, "scale9_tooltip_box.png"));
    arrowImage = loadImage (pack, "scale9_tooltip_arrow.png");
    textFont = loadFont (pack, "fonts/overpass-regular.ttf");
    textFont.setHeight (14.0f);
}

void LumeraTooltip::setBoxImage (const juce::Image& boxImage)
{
    const int w = boxImage.getWidth(), h = boxImage.getHeight();
    const int cw = w / 3, ch = h / 3, hw = w / 2, hh = h / 2;

    sliceWidth = (float) cw;
    sliceHeight = (float) ch;
    const auto cut = [&boxImage] (int x, int y, int pw, int ph) { return boxImage.getClippedImage ({ x, y, pw, ph }); };
    topLeftCorner = cut (0, 0, cw, ch);
    leftEdge = cut (0, hh - 2, cw, 2);
    bottomLeftCorner = cut (0, 2 * ch, cw, ch);
    topEdge = cut (hw - 1, 0, 2, ch);
    bottomEdge = cut (hw - 1, 2 * ch, 2, ch);
    topRightCorner = cut (2 * cw, 0, cw, ch);
    rightEdge = cut (2 * cw, hh - 1, cw, 2);
    bottomRightCorner = cut (2 * cw, 2 * ch, cw, ch);

    centreColour = (hw < w && hh < h) ? boxImage.getPixelAt (hw, hh).getARGB() : 0;
}

void LumeraTooltip::paintBackground (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const float s = sliceWidth;
    g.setOpacity (1.0f);

    drawPiece (g, topLeftCorner, 0, 0, s, s);
    drawPiece (g, topEdge, s, 0, w - 2 * s, s);
    drawPiece (g, topRightCorner, w - s, 0, s, s);
    drawPiece (g, rightEdge, w - s, s, s, h - 2 * s);
    drawPiece (g, bottomRightCorner, w - s, h - s, s, s);
    drawPiece (g, bottomEdge, s, h - s, w - 2 * s, s);
    drawPiece (g, bottomLeftCorner, 0, h - s, s, s);
    drawPiece (g, leftEdge, 0, s, s, h - 2 * s);

    if (w - 2 * s > 0 && h - 2 * s > 0)
    {
        g.setColour (juce::Colour (centreColour));
        g.fillRect (s, s, w - 2 * s, h - 2 * s);
    }

    if (arrowShown && arrowImage.isValid())
    {
        g.setOpacity (1.0f);
        const auto aw = (float) arrowImage.getWidth(), ah = (float) arrowImage.getHeight();
        drawPiece (g, arrowImage, w / 2 - aw / 4, h - ah / 4 - 2, aw / 2, ah / 2);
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
