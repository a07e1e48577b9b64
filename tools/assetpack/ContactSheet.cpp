/*
 * Works in two steps: layOut assigns a rectangle to each image and reports the height needed, then
 * the painter fills a sheet of that height. The split is needed because the image's size must be
 * known before painting starts.
 */
#include "ContactSheet.h"

#include "ArtworkDrawing.h"
#include "Palette.h"

#include <algorithm>

namespace
{
constexpr int sheetWidth = 1600;
constexpr int margin = 24;
constexpr int captionHeight = 16;
constexpr int wideThreshold = 300;

// A width of exactly 300 is kept as it is. The 2048 x 670 background becomes 1024 x 335; halving
// an odd size drops the remainder.
juce::Rectangle<int> drawnSize (const juce::Image& image)
{
    // Wide images are shown as the editor shows them, at half their pixel size.
    if (image.getWidth() > wideThreshold)
        return { 0, 0, image.getWidth() / 2, image.getHeight() / 2 };
    return image.getBounds();
}

struct Cell
{
    // Points into the caller's list, which must stay alive and unchanged until the sheet is
    // painted.
    const ArtworkImage* art;
    juce::Rectangle<int> area; // where the image goes; the caption is below it
};

std::vector<Cell> layOut (const ArtworkList& images, int& height)
{
    std::vector<Cell> cells;
    int x = margin, y = margin, rowHeight = 0;
    // y must advance before rowHeight is cleared, since the step down depends on the tallest image
    // of the row being closed.
    const auto newRow = [&] { x = margin; y += rowHeight + captionHeight + 20; rowHeight = 0; };

    for (const auto& art : images)
    {
        const auto size = drawnSize (art.image);
        const int cellWidth = std::max (size.getWidth(), 250);
        if (x + cellWidth > sheetWidth - margin && x > margin)
            newRow();
        cells.push_back ({ &art, { x, y, size.getWidth(), size.getHeight() } });
        x += cellWidth + 16;
        rowHeight = std::max (rowHeight, size.getHeight());
        // This tests the drawn width, not the pixel width: a 580-pixel image drawn at 290 leaves
        // the row open, while one drawn at 1024 closes it to whatever follows.
        if (size.getWidth() > wideThreshold)
            newRow(); // a face image has its row to itself
    }
    // If the last image closed its row, rowHeight is 0 and y already lies below it.
    height = y + rowHeight + captionHeight + margin + 20;
    return cells;
}
} // namespace

juce::Image drawContactSheet (const ArtworkList& images, const ArtworkFonts& fonts)
{
    int height = 0;
    const auto cells = layOut (images, height);

    return ArtworkDrawing::paintImage (sheetWidth, height, [&] (juce::Graphics& g)
    {
        g.fillAll (Palette::face);
        const auto caption = fonts.makeMono (11.0f);
        for (const auto& cell : cells)
        {
            // A faint frame shows each image's full extent, transparent margins included.
            g.setColour (Palette::panelEdge.withAlpha (0.35f));
            g.drawRect (cell.area.expanded (1), 1);
            // Restores full opacity after the frame's 0.35 alpha, which would otherwise fade the
            // image too.
            g.setOpacity (1.0f);
            g.drawImage (cell.art->image, cell.area.toFloat(), juce::RectanglePlacement::stretchToFit);

            g.setColour (Palette::text);
            g.setFont (caption);
            const auto label = cell.art->name + "  " + juce::String (cell.art->image.getWidth()) + "x" + juce::String (cell.art->image.getHeight());
            g.drawText (label, cell.area.getX(), cell.area.getBottom() + 4, std::max (cell.area.getWidth(), 250) + 14, captionHeight,
                        juce::Justification::topLeft, true);
        }
    });
}
