/*
 * Paints the preset browser's images and appends them, under fixed names, to the caller's list. A
 * button is a plate in one of five colour sets, with an optional icon and a caption shrunk to fit;
 * its pressed form uses darker colours and moves the contents down one pixel. The frame is painted
 * once as a whole and then cut into nine slices, so that neighbouring slices meet without a seam.
 * drawBrowserArtwork is the only entry point and sets the names, widths and order; the helpers
 * keep no state between calls.
 */
#include "ArtworkBrowser.h"

#include "ArtworkDrawing.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>

using namespace ArtworkDrawing;

namespace
{
// The browser paints its own dark panel (0xff202020, edge 0xff343434); its captions are light grey.
const juce::Colour panelFill { 0xff202020 };
const juce::Colour panelEdge { 0xff343434 };
const juce::Colour captionGrey { 0xffbbbbbb };

// A plate's body gradient, outline and lettering.
struct PlateColours
{
    juce::Colour top, bottom, edge, ink;
};

const PlateColours greenPlate { juce::Colour (0xffa6deaa), juce::Colour (0xff69bd6e), juce::Colour (0xff3d8b41), juce::Colour (0xff143a17) };
const PlateColours bluePlate { juce::Colour (0xff93c8ef), Palette::accentLight, Palette::accentDark, juce::Colour (0xff0d2f4d) };
const PlateColours redPlate { juce::Colour (0xfff3a197), juce::Colour (0xffd9604f), juce::Colour (0xff9a3129), juce::Colour (0xff45100b) };
const PlateColours yellowPlate { juce::Colour (0xfff8e283), juce::Colour (0xffe2b737), juce::Colour (0xffa07f12), juce::Colour (0xff433405) };
// Used for disabled buttons, whose icon takes the ink colour as well, so grey needs no icon shade
// of its own.
const PlateColours greyPlate { juce::Colour (0xff5e5e5e), juce::Colour (0xff4c4c4c), juce::Colour (0xff3a3a3a), juce::Colour (0xff909090) };

// Icons keep a deeper shade of their plate's colour.
const juce::Colour greenIcon { 0xff23702a };
const juce::Colour blueIcon { 0xff12467a };
const juce::Colour redIcon { 0xff82231a };

// Darkens the body more than the outline and leaves the ink alone, so the caption keeps its
// colour. darker (0.4f) divides each channel by 1.4: the green plate's top red of 166 becomes 118.
PlateColours pressedColours (const PlateColours& c)
{
    return { c.top.darker (0.4f), c.bottom.darker (0.4f), c.edge.darker (0.3f), c.ink };
}

// A rounded plate filling the image but for a hair of margin: lit from above, sunk when pressed.
void drawPlate (juce::Graphics& g, juce::Rectangle<float> body, const PlateColours& colours, bool pressed)
{
    const auto c = pressed ? pressedColours (colours) : colours;
    juce::Path plate;
    plate.addRoundedRectangle (body, 8.0f);
    // Both ends of the gradient have x = 0, so the colour changes only from top to bottom.
    g.setGradientFill (juce::ColourGradient (c.top, 0, body.getY(), c.bottom, 0, body.getBottom(), false));
    g.fillPath (plate);
    g.setColour (c.edge);
    // The stroke is centred on the body's edge and reaches 0.75 pixels beyond it. The callers'
    // one-pixel margin keeps it inside the image.
    g.strokePath (plate, juce::PathStrokeType (1.5f));
    // The light line under the top edge starts and ends 8 pixels in, which is the corner radius,
    // so it stays off the curves. A pressed plate goes without it and looks sunk.
    if (! pressed)
    {
        g.setColour (Palette::highlight.withAlpha (0.5f));
        g.drawLine (body.getX() + 8.0f, body.getY() + 2.2f, body.getRight() - 8.0f, body.getY() + 2.2f, 1.2f);
    }
}

// Measures the glyph outlines and not the font's nominal height, so the result depends on the
// letters: "H" gives the height of a capital.
float inkHeight (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    return path.getBounds().getHeight();
}

// Shrinks the font until the text fits the width.
juce::Font fitted (juce::Font font, const juce::String& text, float maxWidth)
{
    // Goes down in half-pixel steps and stops at a height of 8 even if the text is still too wide,
    // so the loop ends for any width. From 21 that is at most 26 steps.
    while (textWidth (text, font) > maxWidth && font.getHeight() > 8.0f)
        font.setHeight (font.getHeight() - 0.5f);
    return font;
}

// Text whose capitals are centred vertically on centre.y, its advance centred on centre.x; so
// descenders ("p") do not lift a caption.
void drawCaption (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Point<float> centre, juce::Colour colour)
{
    // y grows downwards, so the baseline lies half a capital's height below the centre: capitals
    // 14 pixels high put it 7 below. Measuring "H" instead of the text gives every caption in the
    // same font the same baseline.
    const float baseline = centre.y + inkHeight ("H", font) * 0.5f;
    drawTextAtBaseline (g, text, font, centre.x - textWidth (text, font) * 0.5f, baseline, colour);
}

// The size both kinds of button start from; fitted() may reduce it for a long caption.
juce::Font buttonFont (const ArtworkFonts& fonts)
{
    return fonts.makeSemiBold (21.0f);
}

// A dialog button: the caption alone on a plate.
juce::Image drawCaptionButton (const ArtworkFonts& fonts, int width, const juce::String& caption,
                               const PlateColours& colours, bool pressed)
{
    return paintImage (width, 48, [&] (juce::Graphics& g)
    {
        const juce::Rectangle<float> body (1.0f, 1.0f, (float) width - 2.0f, 46.0f);
        drawPlate (g, body, colours, pressed);
        // Leaves 8 pixels free on each side of the body. A 96-pixel button has a 94-pixel body and
        // so 78 pixels for its caption.
        const auto font = fitted (buttonFont (fonts), caption, body.getWidth() - 16.0f);
        drawCaption (g, caption, font, body.getCentre().translated (0.0f, pressed ? 1.0f : 0.0f), colours.ink);
    });
}

enum class Icon { plus, tick, arrowIn, arrowOut };

// The icons sit in a 26 x 26 square whose top-left corner is at.
void drawIcon (juce::Graphics& g, Icon icon, juce::Point<float> at, juce::Colour colour)
{
    const float x = at.x, y = at.y;
    const juce::PathStrokeType thick (4.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const juce::PathStrokeType thin (3.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour (colour);
    juce::Path path;
    switch (icon)
    {
        case Icon::plus:
            path.startNewSubPath (x + 13.0f, y + 4.0f);
            path.lineTo (x + 13.0f, y + 22.0f);
            path.startNewSubPath (x + 4.0f, y + 13.0f);
            path.lineTo (x + 22.0f, y + 13.0f);
            g.strokePath (path, thick);
            break;
        case Icon::tick:
            path.startNewSubPath (x + 4.0f, y + 13.5f);
            path.lineTo (x + 10.5f, y + 20.0f);
            path.lineTo (x + 22.5f, y + 6.0f);
            g.strokePath (path, thick);
            break;
        case Icon::arrowIn:
        case Icon::arrowOut:
        {
            // The tray is shared by both arrows. Its floor lies at 23.5, and half the 3.2-pixel
            // stroke takes it to 25.1, still inside the 26-pixel square.
            juce::Path tray;
            tray.startNewSubPath (x + 3.0f, y + 13.0f);
            tray.lineTo (x + 3.0f, y + 23.5f);
            tray.lineTo (x + 23.0f, y + 23.5f);
            tray.lineTo (x + 23.0f, y + 13.0f);
            g.strokePath (tray, thin);
            const bool in = icon == Icon::arrowIn;
            // The two arrows differ only in direction. Going in, the shaft runs from 1.5 down to a
            // tip at 17.5, clear of the tray's floor; going out, the ends are swapped.
            const float tip = in ? y + 17.5f : y + 1.5f;
            const float tail = in ? y + 1.5f : y + 17.5f;
            // The barbs must lie on the tail's side of the tip. Their ends are at 17.5 - 6 = 11.5
            // for the arrow in and at 1.5 + 6 = 7.5 for the arrow out.
            const float barb = in ? -6.0f : 6.0f;
            path.startNewSubPath (x + 13.0f, tail);
            path.lineTo (x + 13.0f, tip);
            path.startNewSubPath (x + 7.0f, tip + barb);
            path.lineTo (x + 13.0f, tip);
            path.lineTo (x + 19.0f, tip + barb);
            g.strokePath (path, thin);
            break;
        }
    }
}

// A toolbar button: an icon at the left, the caption after it.
juce::Image drawToolbarButton (const ArtworkFonts& fonts, int width, const juce::String& caption, Icon icon,
                               const PlateColours& colours, juce::Colour iconColour, bool pressed)
{
    return paintImage (width, 48, [&] (juce::Graphics& g)
    {
        const juce::Rectangle<float> body (1.0f, 1.0f, (float) width - 2.0f, 46.0f);
        drawPlate (g, body, colours, pressed);
        // Moves icon and caption together, so that a pressed button shifts as one piece.
        const float sink = pressed ? 1.0f : 0.0f;
        // The 26-pixel icon in a 48-pixel image leaves 22 pixels, hence 11 above it. It ends at x
        // = 35, five pixels before the caption's space begins.
        drawIcon (g, icon, { 9.0f, 11.0f + sink }, iconColour);
        const float textLeft = 40.0f, textRight = body.getRight() - 7.0f;
        // The caption is fitted to, and centred in, the space right of the icon and not the whole
        // button. At a width of 106 that space runs from 40 to 98, which is 58 pixels with its
        // centre at 69.
        const auto font = fitted (buttonFont (fonts), caption, textRight - textLeft);
        drawCaption (g, caption, font, { (textLeft + textRight) * 0.5f, 24.0f + sink }, colours.ink);
    });
}

// A caption in light grey capitals filling its strip.
juce::Image drawStripCaption (const ArtworkFonts& fonts, int width, int height, const juce::String& caption)
{
    return paintImage (width, height, [&] (juce::Graphics& g)
    {
        auto font = fonts.makeSemiBold (18.0f);
        font.setExtraKerningFactor (0.06f);
        // Shrinks until both limits hold: a 106 x 14 strip allows ink 11 pixels high and text 104
        // wide. The floor of 6 ends the loop even if the caption still does not fit.
        while ((inkHeight (caption, font) > (float) height - 3.0f || textWidth (caption, font) > (float) width - 2.0f) && font.getHeight() > 6.0f)
            font.setHeight (font.getHeight() - 0.25f);
        drawInkCentredText (g, caption, font, { width * 0.5f, height * 0.5f }, captionGrey);
    });
}

// 36 x 36 (drawn 18 x 18): a waste bin, drawn opaque and then given the colour's alpha as a whole.
juce::Image drawBin (juce::Colour colour)
{
    auto bin = paintImage (36, 36, [=] (juce::Graphics& g)
    {
        // The handle overlaps the lid, so painting each with a translucent colour would make the
        // overlap denser: 0.55 over 0.55 gives about 0.8. Painting opaque and scaling the finished
        // picture's alpha keeps it even.
        g.setColour (colour.withAlpha (1.0f));
        g.fillRoundedRectangle (8.0f, 8.5f, 20.0f, 3.0f, 1.2f);                           // lid
        g.drawRoundedRectangle (14.5f, 5.5f, 7.0f, 3.5f, 1.2f, 1.6f);                     // handle
        juce::Path body;
        body.startNewSubPath (10.0f, 13.5f);
        body.lineTo (26.0f, 13.5f);
        body.lineTo (24.2f, 30.0f);
        body.lineTo (11.8f, 30.0f);
        body.closeSubPath();
        g.strokePath (body, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        // The outer bars lie 3.4 pixels either side of the centre line at 18.
        for (const float x : { 14.6f, 18.0f, 21.4f })
            g.drawLine (x, 17.0f, x, 26.5f, 1.7f);
    });
    bin.multiplyAllAlphas (colour.getFloatAlpha());
    return bin;
}

// The browser's frame as one 96 x 96 picture (48 x 48 as drawn), cut into its nine 32 x 32 slices:
// the panel's 1-unit edge 11 units (22 pixels) inside on every side, its corners rounded, and a soft
// shadow around it that is strongest below.
juce::Image drawFrameModel()
{
    constexpr int size = 96;
    // inset and band are equal, so the shadow fades to nothing just at the image's edge. The panel
    // covers 22 to 74 on both axes.
    constexpr float inset = 22.0f, radius = 8.0f, band = 22.0f;
    // Peak alphas of the shadow, out of 255, for the directions straight up, sideways and straight
    // down.
    constexpr float topAlpha = 0x19, sideAlpha = 0x3b, bottomAlpha = 0x5e;

    juce::Image image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    const float centre = size * 0.5f, half = centre - inset;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Position of the pixel's centre measured from the image's centre, so it runs from
            // -47.5 to 47.5 and the shape is symmetrical.
            const float px = (float) x + 0.5f - centre, py = (float) y + 0.5f - centre;
            // Distance to a rounded rectangle: dx and dy say how far the pixel lies beyond the
            // inner square of half-width 26 - 8 = 18, and taking the radius off their length gives
            // the distance from the edge. For px = 47.5 and py = 0.5, dx is 29.5 and dy is 0, so
            // the pixel is 21.5 outside.
            const float dx = std::max (std::abs (px) - (half - radius), 0.0f);
            const float dy = std::max (std::abs (py) - (half - radius), 0.0f);
            const float reach = std::sqrt (dx * dx + dy * dy);
            const float outside = reach - radius;
            // Inside, the panel is painted later; beyond the band, t would be negative and its
            // square would bring the shadow back in the image's corners.
            if (outside <= 0.0f || outside >= band)
                continue;
            // The vertical part of the outward direction: -1 straight above the panel, 0 beside
            // it, 1 straight below. dy has lost its sign, so py supplies it.
            const float ny = reach > 0.0f ? std::copysign (dy / reach, py) : 0.0f;
            // Blends from the side value towards the bottom or the top one: 59 + 35 = 94 at ny =
            // 1, 59 at 0 and 59 - 34 = 25 at -1. Both branches give 59 at 0, so there is no step
            // where they meet.
            const float peak = ny >= 0.0f ? sideAlpha + (bottomAlpha - sideAlpha) * ny : sideAlpha + (sideAlpha - topAlpha) * ny;
            const float t = 1.0f - outside / band;
            // Squaring t makes the fall-off soft: halfway out, a quarter of the peak is left.
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 0, (juce::uint8) std::lround (peak * t * t)));
        }

    juce::Graphics g (image);
    g.setColour (panelEdge);
    // Fills the whole panel in the edge colour, then covers all but two pixels with the fill,
    // which leaves the border. The inner radius is two smaller as well, so the border keeps its
    // width round the corners.
    g.fillRoundedRectangle (inset, inset, size - 2 * inset, size - 2 * inset, radius);
    g.setColour (panelFill);
    g.fillRoundedRectangle (inset + 2.0f, inset + 2.0f, size - 2 * inset - 4.0f, size - 2 * inset - 4.0f, radius - 2.0f);
    return image;
}

// Copies one 32 x 32 cell. A clipped image shares its pixels with the model, so it is drawn into
// an image of its own, which starts transparent and so keeps the shadow's alpha.
juce::Image slice (const juce::Image& model, int column, int row)
{
    juce::Image out (juce::Image::ARGB, 32, 32, true, juce::SoftwareImageType());
    juce::Graphics g (out);
    g.drawImageAt (model.getClippedImage ({ column * 32, row * 32, 32, 32 }), 0, 0);
    return out;
}
} // namespace

void drawBrowserArtwork (ArtworkList& out, const ArtworkFonts& fonts)
{
    // drawBin applies the 0.55 to the finished bin, so the resting bin is see-through.
    out.push_back ({ "binNormal", drawBin (redPlate.bottom.withAlpha (0.55f)) });
    out.push_back ({ "binPressed", drawBin (Palette::ledRed) });

    out.push_back ({ "toolbarSaveAsNormal", drawToolbarButton (fonts, 144, "Save as...", Icon::plus, greenPlate, greenIcon, false) });
    out.push_back ({ "toolbarSaveAsPressed", drawToolbarButton (fonts, 144, "Save as...", Icon::plus, greenPlate, greenIcon, true) });
    // The three forms of this button have the same width, so one can replace another in place.
    out.push_back ({ "toolbarSaveNormal", drawToolbarButton (fonts, 106, "Save", Icon::tick, greenPlate, greenIcon, false) });
    out.push_back ({ "toolbarSavePressed", drawToolbarButton (fonts, 106, "Save", Icon::tick, greenPlate, greenIcon, true) });
    out.push_back ({ "toolbarSaveDisabled", drawToolbarButton (fonts, 106, "Save", Icon::tick, greyPlate, greyPlate.ink, false) });
    out.push_back ({ "toolbarLoadNormal", drawToolbarButton (fonts, 120, "Load...", Icon::arrowIn, bluePlate, blueIcon, false) });
    out.push_back ({ "toolbarLoadPressed", drawToolbarButton (fonts, 120, "Load...", Icon::arrowIn, bluePlate, blueIcon, true) });
    out.push_back ({ "toolbarExportNormal", drawToolbarButton (fonts, 136, "Export...", Icon::arrowOut, redPlate, redIcon, false) });
    out.push_back ({ "toolbarExportPressed", drawToolbarButton (fonts, 136, "Export...", Icon::arrowOut, redPlate, redIcon, true) });

    out.push_back ({ "presetNameCaption", drawStripCaption (fonts, 106, 14, "PRESET NAME") });
    out.push_back ({ "cancelNormal", drawCaptionButton (fonts, 96, "Cancel", redPlate, false) });
    out.push_back ({ "cancelPressed", drawCaptionButton (fonts, 96, "Cancel", redPlate, true) });
    // The dialog's Save has no icon and its own names, apart from the toolbar's "toolbarSave"
    // images.
    out.push_back ({ "saveNormal", drawCaptionButton (fonts, 112, "Save", greenPlate, false) });
    out.push_back ({ "savePressed", drawCaptionButton (fonts, 112, "Save", greenPlate, true) });
    out.push_back ({ "saveDisabled", drawCaptionButton (fonts, 112, "Save", greyPlate, false) });
    out.push_back ({ "overwriteNormal", drawCaptionButton (fonts, 112, "Overwrite", yellowPlate, false) });
    out.push_back ({ "overwritePressed", drawCaptionButton (fonts, 112, "Overwrite", yellowPlate, true) });

    out.push_back ({ "deleteNormal", drawCaptionButton (fonts, 96, "Delete", greenPlate, false) });
    out.push_back ({ "deletePressed", drawCaptionButton (fonts, 96, "Delete", greenPlate, true) });

    out.push_back ({ "categoryCaption", drawStripCaption (fonts, 82, 14, "CATEGORY") });
    out.push_back ({ "presetCaption", drawStripCaption (fonts, 60, 14, "PRESET") });

    // The rounded corners end at 30 and begin again at 66, so they lie wholly in the corner
    // slices. The four side slices therefore do not change along their length, and the centre is
    // plain fill; a larger radius or inset could break this.
    const auto model = drawFrameModel();
    // The arguments are column, then row.
    out.push_back ({ "frameTopLeft", slice (model, 0, 0) });
    out.push_back ({ "frameTop", slice (model, 1, 0) });
    out.push_back ({ "frameTopRight", slice (model, 2, 0) });
    out.push_back ({ "frameLeft", slice (model, 0, 1) });
    out.push_back ({ "frameCentre", slice (model, 1, 1) });
    out.push_back ({ "frameRight", slice (model, 2, 1) });
    out.push_back ({ "frameBottomLeft", slice (model, 0, 2) });
    out.push_back ({ "frameBottom", slice (model, 1, 2) });
    out.push_back ({ "frameBottomRight", slice (model, 2, 2) });
}
