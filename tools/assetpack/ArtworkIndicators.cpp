#include "Artwork.h"
#include "ArtworkDrawing.h"
#include "Palette.h"

using namespace ArtworkDrawing;

namespace
{
// 8 x 8 (drawn 4 x 4, one segment of a meter): a rounded lens inset by a pixel, so the 30
// segments of a bar stand apart; lit ones glow in the meters' colours, unlit ones stay dark.
juce::Image drawLed (juce::Colour colour, bool lit)
{
    return paintImage (8, 8, [=] (juce::Graphics& g)
    {
        const juce::Rectangle<float> lens (0.75f, 0.75f, 6.5f, 6.5f);
        g.setColour (lit ? colour.darker (0.35f) : colour);
        g.fillRoundedRectangle (lens, 1.6f);
        g.setColour (lit ? colour : colour.brighter (0.25f));
        g.fillRoundedRectangle (lens.reduced (1.0f), 1.1f);
        g.setColour (Palette::highlight.withAlpha (lit ? 0.55f : 0.12f));
        g.fillEllipse (2.0f, 1.8f, 2.6f, 1.8f);
    });
}

// 24 x 24, drawn at its pixel size as a nine-slice box (8-pixel slices): a light card with a fine
// edge and a hard one-pixel shadow (a blurred one would reach into the stretched middle strips);
// the transparent rows below leave room for the arrow under the box.
juce::Image drawTooltipBox()
{
    return paintImage (24, 24, [] (juce::Graphics& g)
    {
        const juce::Rectangle<float> card (1.5f, 2.5f, 21.0f, 18.0f);
        g.setColour (Palette::shadow.withAlpha (0.22f));
        g.fillRoundedRectangle (card.translated (0.0f, 1.5f), 3.5f);
        g.setColour (Palette::capLight);
        g.fillRoundedRectangle (card, 3.5f);
        g.setColour (Palette::capEdge);
        g.drawRoundedRectangle (card, 3.5f, 1.0f);
    });
}

// 20 x 10, drawn at half size under the box's middle, its top row over the box's lower edge.
juce::Image drawTooltipArrow()
{
    return paintImage (20, 10, [] (juce::Graphics& g)
    {
        juce::Path sides;
        sides.startNewSubPath (1.0f, 0.0f);
        sides.lineTo (10.0f, 9.0f);
        sides.lineTo (19.0f, 0.0f);

        juce::Path fill (sides);
        fill.closeSubPath();
        g.setColour (Palette::capLight);
        g.fillPath (fill);
        g.setColour (Palette::capEdge);
        g.strokePath (sides, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    });
}
} // namespace

void drawIndicatorArtwork (ArtworkList& out, const ArtworkFonts&)
{
    out.push_back ({ "led_green.png", drawLed (Palette::ledGreen, true) });
    out.push_back ({ "led_yellow.png", drawLed (Palette::ledAmber, true) });
    out.push_back ({ "led_red.png", drawLed (Palette::ledRed, true) });
    out.push_back ({ "led_off.png", drawLed (Palette::ledOff, false) });
    out.push_back ({ "scale9_tooltip_box.png", drawTooltipBox() });
    out.push_back ({ "scale9_tooltip_arrow.png", drawTooltipArrow() });
}
