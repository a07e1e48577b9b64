/*
 * Lays the browser's images out in captioned, wrapping rows and adds two mock-ups of the assembled
 * browser below them, the second with the save-as dialog open. Positions are worked out first,
 * because the sheet's height depends on the last row and on the preview's height, and the image
 * has to be created at its final size. The mock-ups fetch their pieces by name from the same list,
 * so a piece under another name leaves a gap in the preview although it still shows in the grid.
 */
#include "ArtworkBrowser.h"

#include "ArtworkDrawing.h"

#include <algorithm>

namespace
{
constexpr int sheetWidth = 1400;
constexpr int margin = 24;
constexpr int captionHeight = 16;
constexpr int cellMinWidth = 200;

const juce::Colour sheetColour { 0xff2b2b2b };
const juce::Colour labelColour { 0xffcfcfcf };

// Returns the first match, or an invalid image when the name is absent, which drawStretched then
// skips.
juce::Image find (const ArtworkList& images, const juce::String& name)
{
    for (const auto& art : images)
        if (art.name == name)
            return art.image;
    return {};
}

void drawStretched (juce::Graphics& g, const juce::Image& image, float x, float y, float w, float h)
{
    if (image.isValid() && w > 0 && h > 0)
        g.drawImage (image, { x, y, w, h }, juce::RectanglePlacement::stretchToFit);
}

// The browser as its view paints it (322 x 300 design units), with a few rows, a save-as dialog
// over it when asked; drawn at twice the design size, like the images themselves.
juce::Image drawBrowserPreview (const ArtworkList& images, const ArtworkFonts& fonts, bool withSaveAs)
{
    constexpr float w = 322.0f, h = 300.0f;
    return ArtworkDrawing::paintImage ((int) w * 2, (int) h * 2, [&] (juce::Graphics& g)
    {
        g.fillAll (juce::Colour (0xff8aa0b0)); // stands for the editor behind the open browser
        g.fillAll (juce::Colour (0x99000000));
        // From here on coordinates are design units, two pixels each; w and h stay 322 and 300
        // while the image is 644 x 600.
        g.addTransform (juce::AffineTransform::scale (2.0f));

        // Nine pieces form the frame: the corners keep their 16 x 16 size, while the edges stretch
        // to 290 across and 268 down and the centre fills what is left.
        drawStretched (g, find (images, "frameTopLeft"), 0, 0, 16, 16);
        drawStretched (g, find (images, "frameTop"), 16, 0, w - 32, 16);
        drawStretched (g, find (images, "frameTopRight"), w - 16, 0, 16, 16);
        drawStretched (g, find (images, "frameRight"), w - 16, 16, 16, h - 32);
        drawStretched (g, find (images, "frameBottomRight"), w - 16, h - 16, 16, 16);
        drawStretched (g, find (images, "frameBottom"), 16, h - 16, w - 32, 16);
        drawStretched (g, find (images, "frameBottomLeft"), 0, h - 16, 16, 16);
        drawStretched (g, find (images, "frameLeft"), 0, 16, 16, h - 32);
        drawStretched (g, find (images, "frameCentre"), 16, 16, w - 32, h - 32);

        juce::Path header;
        header.addRoundedRectangle (12.0f, 12.0f, w - 24.0f, 40.0f, 2.0f, 2.0f, true, true, false, false);
        g.setColour (juce::Colour (0xff141414));
        g.fillPath (header);

        // The two right-hand buttons are placed back from x = 23 + tw = 300: load covers 164 to
        // 224 and export 232 to 300. Save-as ends at 156, so the gaps beside load are both 8.
        const float tw = w - 45.0f;
        drawStretched (g, find (images, "toolbarSaveNormal"), 23, 20, 53, 24);
        drawStretched (g, find (images, "toolbarSaveAsNormal"), 23 + 61, 20, 72, 24);
        drawStretched (g, find (images, "toolbarLoadNormal"), 23 + tw - 136, 20, 60, 24);
        drawStretched (g, find (images, "toolbarExportNormal"), 23 + tw - 68, 20, 68, 24);

        // With w = 322 this is 290 * 0.4 + 36 = 152. The category list covers x = 19 to 145 and
        // the preset list 152 to 302.
        const float presetX = (w - 32) * 0.4f + 36;
        drawStretched (g, find (images, "categoryCaption"), 19, 60, 41, 7);
        drawStretched (g, find (images, "presetCaption"), presetX, 60, 30, 7);
        g.setColour (juce::Colour (0xff2b2b2b));
        g.fillRoundedRectangle (19, 70, (w - 32) * 0.4f + 10, h - 91, 2);
        g.fillRoundedRectangle (presetX, 70, (w - 32) * 0.6f - 24, h - 91, 2);

        const auto rowFont = fonts.makeSemiBold (13.0f);
        // Draws one list, with rows 24 units high starting at y = 71, one unit inside the list's
        // background. The highlight is filled before the text, which would otherwise be covered.
        const auto rows = [&] (float x, float width, const juce::StringArray& names, int selected, bool bins)
        {
            for (int i = 0; i < names.size(); ++i)
            {
                const float y = 71.0f + 24.0f * (float) i;
                if (i == selected)
                {
                    g.setColour (juce::Colour (0xff555555));
                    g.fillRect (x, y, width, 24.0f);
                }
                g.setColour (juce::Colours::white);
                g.setFont (rowFont);
                g.drawText (names[i], juce::Rectangle<float> (x + 5, y, width - 5, 24), juce::Justification::centredLeft, true);
                // An 18-unit bin in a 24-unit row leaves 3 above and below. Row 1 uses the pressed
                // image, so both states can be seen in one preview.
                if (bins)
                    drawStretched (g, find (images, i == 1 ? "binPressed" : "binNormal"), x + width - 20 + 1, y + 3, 18, 18);
            }
        };
        rows (19, 124 - 8, { "SOFT", "BRIGHT", "DARK", "MOTION", "USER" }, 4, false);
        rows (presetX, 148 - 8, { "Night Glass", "Warm Pad", "Slow Tide" }, 0, true);

        if (withSaveAs)
        {
            const float dw = w - 26, dh = h - 26;
            // This adds to the scale already set, so the shift is 13 design units, or 26 pixels,
            // and the dialog's coordinates start at the inset corner.
            g.addTransform (juce::AffineTransform::translation (13, 13));
            g.setColour (juce::Colour (0xaa000000));
            g.fillRect (0.0f, 0.0f, dw, dh);
            // Here dw = 296 and dh = 274, so the name field starts at x0 = 48 and y0 = 127.4. Its
            // right edge, 248, is also where the save button ends (192 + 56); cancel ends 8 units
            // before save begins.
            const float x0 = dw * 0.5f - 100, y0 = dh * 0.5f - 9.6f;
            g.setColour (juce::Colour (0xff333333));
            g.fillRoundedRectangle (x0 - 7, dh * 0.5f - 28, 214, 78, 4);
            g.setColour (juce::Colour (0xffeeeeee));
            g.fillRoundedRectangle (x0, y0, 200, 24, 4);
            drawStretched (g, find (images, "presetNameCaption"), x0, y0 - 11, 53, 7);
            g.setColour (juce::Colour (0xff3d3d3d));
            g.setFont (fonts.makeRegular (18.0f));
            g.drawText ("Warm Pad", juce::Rectangle<float> (x0 + 5, y0, 190, 24), juce::Justification::centredLeft, true);
            drawStretched (g, find (images, "saveNormal"), x0 + 144, y0 + 29, 56, 24);
            drawStretched (g, find (images, "cancelNormal"), x0 + 88, y0 + 29, 48, 24);
        }
    });
}

struct Cell
{
    juce::String name;
    juce::Image image;
    juce::Rectangle<int> area;
};
} // namespace

juce::Image drawBrowserContactSheet (const ArtworkList& images, const ArtworkFonts& fonts)
{
    std::vector<Cell> cells;
    int x = margin, y = margin, rowHeight = 0;
    for (const auto& art : images)
    {
        // Narrow images still reserve 200 pixels, which gives their captions room.
        const int cellWidth = std::max (art.image.getWidth(), cellMinWidth);
        // The x > margin test lets an image wider than the sheet stay on a fresh row instead of
        // first opening an empty one. With 200-pixel cells the sixth starts at 1104 and fits, but
        // a seventh at 1320 would pass 1376 and wraps.
        if (x + cellWidth > sheetWidth - margin && x > margin)
        {
            x = margin;
            y += rowHeight + captionHeight + 20;
            rowHeight = 0;
        }
        cells.push_back ({ art.name, art.image, { x, y, art.image.getWidth(), art.image.getHeight() } });
        x += cellWidth + 16;
        rowHeight = std::max (rowHeight, art.image.getHeight());
    }
    // The last row was not closed by a wrap, so its height is added here; the 36 pixels also make
    // room for the heading drawn above the previews.
    const int previewsTop = y + rowHeight + captionHeight + 36;
    const auto browser = drawBrowserPreview (images, fonts, false);
    const auto saveAs = drawBrowserPreview (images, fonts, true);
    const int height = previewsTop + browser.getHeight() + margin + captionHeight;

    return ArtworkDrawing::paintImage (sheetWidth, height, [&] (juce::Graphics& g)
    {
        g.fillAll (sheetColour);
        const auto caption = fonts.makeMono (11.0f);
        g.setFont (caption);
        for (const auto& cell : cells)
        {
            // A faint frame shows each image's full extent, transparent margins included.
            g.setColour (juce::Colours::white.withAlpha (0.15f));
            g.drawRect (cell.area.expanded (1), 1);
            // Image drawing takes its opacity from the current colour, so without this the images
            // would be as faint as the frame.
            g.setOpacity (1.0f);
            g.drawImageAt (cell.image, cell.area.getX(), cell.area.getY());
            g.setColour (labelColour);
            const auto label = cell.name + "  " + juce::String (cell.image.getWidth()) + "x" + juce::String (cell.image.getHeight());
            // The 14 extra pixels use most of the 16-pixel gap between cells, and a longer label
            // is cut with an ellipsis.
            g.drawText (label, cell.area.getX(), cell.area.getBottom() + 4, std::max (cell.area.getWidth(), cellMinWidth) + 14,
                        captionHeight, juce::Justification::topLeft, true);
        }
        g.setColour (labelColour);
        g.drawText ("browser as the view paints it, at twice its size; then with the save-as dialog", margin, previewsTop - captionHeight - 4,
                    sheetWidth - 2 * margin, captionHeight, juce::Justification::topLeft, true);
        g.setOpacity (1.0f);
        g.drawImageAt (browser, margin, previewsTop);
        g.drawImageAt (saveAs, margin + browser.getWidth() + 24, previewsTop);
    });
}
