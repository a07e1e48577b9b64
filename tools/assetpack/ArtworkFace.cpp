#include "Artwork.h"
#include "ArtworkDrawing.h"
#include "Palette.h"

using namespace ArtworkDrawing;

namespace
{
// 2048 x 670: the face under everything. It is stretched to both layouts, so it carries no
// positions of its own: a soft light from above, a glow at the upper left and a fine frame.
juce::Image drawBackground()
{
    return paintImage (2048, 670, [] (juce::Graphics& g)
    {
        const juce::Rectangle<float> all (0, 0, 2048, 670);
        g.setGradientFill (juce::ColourGradient (Palette::faceTop, 0, 0, Palette::faceBottom, 0, 670, false));
        g.fillRect (all);

        juce::ColourGradient glow (Palette::highlight.withAlpha (0.35f), 420, 40, Palette::highlight.withAlpha (0.0f), 1500, 600, true);
        g.setGradientFill (glow);
        g.fillRect (all);

        // Frame: a light line along the top and left, a darker one along the bottom and right.
        g.setColour (Palette::highlight.withAlpha (0.7f));
        g.fillRect (0.0f, 0.0f, 2048.0f, 2.0f);
        g.fillRect (0.0f, 0.0f, 2.0f, 670.0f);
        g.setColour (Palette::panelEdge.withAlpha (0.55f));
        g.fillRect (0.0f, 668.0f, 2048.0f, 2.0f);
        g.fillRect (2046.0f, 0.0f, 2.0f, 670.0f);
    });
}

// 480 x 84 at the top-left corner: the product's name over the wave-A column, and its kind.
juce::Image drawTitle (const ArtworkFonts& fonts)
{
    return paintImage (480, 84, [&fonts] (juce::Graphics& g)
    {
        auto nameFont = fonts.makeSemiBold (50.0f);
        nameFont.setExtraKerningFactor (0.12f);
        drawTextAtBaseline (g, "SIVO", nameFont, 64.0f, 66.0f, Palette::text);

        const float nameEnd = 64.0f + textWidth ("SIVO", nameFont);
        g.setColour (Palette::accent);
        g.fillRoundedRectangle (nameEnd + 14.0f, 34.0f, 4.0f, 32.0f, 2.0f);

        auto kindFont = fonts.makeRegular (24.0f);
        kindFont.setExtraKerningFactor (0.08f);
        drawTextAtBaseline (g, "PAD SYNTHESISER", kindFont, nameEnd + 32.0f, 64.0f, Palette::quietText);
    });
}

// 228 x 24 at the bottom-right corner: the maker's mark and name.
juce::Image drawLogo (const ArtworkFonts& fonts)
{
    return paintImage (228, 24, [&fonts] (juce::Graphics& g)
    {
        // A quill stroke in a ring.
        g.setColour (Palette::quietText);
        g.drawEllipse (2.0f, 2.0f, 20.0f, 20.0f, 2.0f);
        juce::Path quill;
        quill.startNewSubPath (8.0f, 17.0f);
        quill.quadraticTo (10.0f, 8.0f, 17.0f, 6.0f);
        quill.quadraticTo (14.0f, 12.0f, 8.0f, 17.0f);
        g.fillPath (quill);

        auto font = fonts.makeSemiBold (19.0f);
        font.setExtraKerningFactor (0.18f);
        drawTextAtBaseline (g, "QUILLMERE", font, 30.0f, 19.0f, Palette::quietText);
    });
}

// 580 x 76 behind the preset bar (282 x 32 at the top-right edge): a tab hanging from the top
// edge, lighter than the face, with a rounded lower-left corner.
juce::Image drawPresetBackdrop()
{
    return paintImage (580, 76, [] (juce::Graphics& g)
    {
        juce::Path tab;
        tab.addRoundedRectangle (8.0f, -24.0f, 600.0f, 92.0f, 16.0f);
        softShadow (g, tab, Palette::shadow.withAlpha (0.22f), 8, { 0, 2 });

        g.setGradientFill (juce::ColourGradient (Palette::capLight, 0, 0, Palette::panelFill, 0, 68, false));
        g.fillPath (tab);
        g.setColour (Palette::panelEdge);
        g.strokePath (tab, juce::PathStrokeType (2.0f));
    });
}

// 60 x 60 nine-slice panel (20-pixel slices): a flat plate with a rounded, shadowed edge and a
// light inner rim. Every edge is the same along its length, and the middle pixel is the plate's
// flat fill. The top edge sits a little lower than the others, so a section title placed above
// the plate's corner rests on the face instead of on the edge line.
juce::Image drawPanel()
{
    return paintImage (60, 60, [] (juce::Graphics& g)
    {
        const juce::Rectangle<float> body (3.0f, 7.0f, 54.0f, 49.0f);
        juce::Path plate;
        plate.addRoundedRectangle (body, 8.0f);
        softShadow (g, plate, Palette::shadow.withAlpha (0.28f), 3, { 0, 1 });

        g.setColour (Palette::panelFill);
        g.fillPath (plate);

        juce::Path rim;
        rim.addRoundedRectangle (body.reduced (2.0f), 6.5f);
        g.setColour (Palette::highlight.withAlpha (0.75f));
        g.strokePath (rim, juce::PathStrokeType (1.5f));

        g.setColour (Palette::panelEdge);
        g.strokePath (plate, juce::PathStrokeType (2.0f));
    });
}
} // namespace

void drawFaceArtwork (ArtworkList& out, const ArtworkFonts& fonts)
{
    out.push_back ({ "sivo/bg.png", drawBackground() });
    out.push_back ({ "sivo/title.png", drawTitle (fonts) });
    out.push_back ({ "quillm.png", drawLogo (fonts) });
    out.push_back ({ "preset_bg_upper-right.png", drawPresetBackdrop() });
    out.push_back ({ "scale9_panel.png", drawPanel() });
}
