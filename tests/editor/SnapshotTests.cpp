// Pictures of the meters, the plate, the tooltip and the whole face made from the generated pack,
// each checked on a few pixels and saved for a person to judge.

#include "AssetPack.h"
#include "LumeraMeters.h"
#include "LumeraPlate.h"
#include "LumeraTooltip.h"
#include "QMBackground.h"
#include "SnapshotSupport.h"

#include "../support/JuceTestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
// Fully opaque, so a pixel where nothing else was drawn can be compared with it by exact ARGB
// value.
const juce::Colour face (0xffd3e6f2);
const juce::Colour text (0xff4a4a4a);

// Being a QMTooltipParent makes this component the one the tooltip attaches to. Its fill gives
// known pixels wherever the tooltip leaves its bounds transparent.
struct Host : juce::Component, QMTooltipParent
{
    void paint (juce::Graphics& g) override { g.fillAll (face); }
};

// Counts pixels by brightness alone, ignoring alpha; right and bottom edges are exclusive. The
// area must lie inside the image, because JUCE returns transparent black for outside pixels and
// those would count as dark.
int countDark (const juce::Image& image, juce::Rectangle<int> area, float below = 0.45f)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += image.getPixelAt (x, y).getBrightness() < below ? 1 : 0;
    return n;
}

class PackSnapshots : public ::testing::Test
{
protected:
    AssetPack pack { juce::File (SIVO_ASSET_PACK_FILE) };
};
} // namespace

TEST_F (PackSnapshots, MetersAtFiveLevels)
{
    ASSERT_TRUE (pack.isOpen());
    // The right bar is set 3 below the left, so a pair shows two different heights.
    const float levels[] = { -100.0f, -40.0f, -12.0f, 0.0f, 6.0f };
    constexpr int pairWidth = 13, pairHeight = 135, gap = 20;

    // Keeps the meters alive after the drawing loop, since the segment check below still reads the
    // position of pairs[3].
    std::vector<std::unique_ptr<LumeraMeters>> pairs;
    juce::Image canvas (juce::Image::ARGB, 5 * (pairWidth + gap) + gap, pairHeight + 2 * gap, true);
    {
        // The inner scope destroys the graphics context before any pixel is read, so drawing into
        // the canvas is finished by then.
        juce::Graphics g (canvas);
        g.fillAll (face);
        for (int i = 0; i < 5; ++i)
        {
            auto meters = std::make_unique<LumeraMeters>();
            meters->setup (pack);
            meters->setBounds (gap + i * (pairWidth + gap), gap, pairWidth, pairHeight);
            meters->leftMeter.level = levels[i];
            meters->rightMeter.level = levels[i] - 3.0f;
            for (auto* bar : { &meters->leftMeter, &meters->rightMeter })
            {
                // The bars are painted directly, without a parent to offset them. Restoring the
                // state after each bar matters because setOrigin is relative: otherwise the
                // offsets would add up from bar to bar.
                juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (meters->getPosition() + bar->getPosition());
                bar->paint (g);
            }
            pairs.push_back (std::move (meters));
        }
    }

    // At 0 dB the left bar lights 21 green, 5 yellow and 1 red segment: look at their pixels.
    const auto& zero = *pairs[3];
    // Segments are numbered from the bottom. Centres run from y = 133 for i = 0 to y = 2 for i =
    // 29, about 4.5 pixels apart, and 2 pixels in from the left keeps the probe on the left bar.
    const auto segmentCentre = [&zero] (int i)
    {
        const float step = (135.0f - 4.0f) / 29.0f;
        return juce::Point<int> (zero.getX() + 2, zero.getY() + (int) (135.0f - (float) i * step - 2.0f));
    };
    int green = 0, yellow = 0, red = 0, unlit = 0;
    for (int i = 0; i < 30; ++i)
    {
        const auto p = segmentCentre (i);
        const auto c = canvas.getPixelAt (p.x, p.y);
        // Saturation is tested first because the hue of a grey means nothing. Hue runs from 0 to 1
        // and red sits at the wrap, hence the check at both ends.
        if (c.getSaturation() < 0.35f)
            ++unlit; // dark grey, whatever the face around it
        else if (c.getHue() < 0.05f || c.getHue() > 0.95f)
            ++red;
        else if (c.getHue() < 0.27f)
            ++yellow;
        else
            ++green;
    }
    EXPECT_EQ (green, 21);
    EXPECT_EQ (yellow, 5);
    EXPECT_EQ (red, 1);
    // 21 + 5 + 1 lit segments leave 3 of the 30 dark.
    EXPECT_EQ (unlit, 3);

    saveSnapshot (scaledUp (canvas, 3), "meters");
}

TEST_F (PackSnapshots, PlateWithTitle)
{
    ASSERT_TRUE (pack.isOpen());
    QMBackground background;
    background.colour = face.getARGB();
    background.baseImage = loadImage (pack, "sivo/bg.png");

    juce::Component root;
    root.setBounds (0, 0, 240, 150);
    LumeraPlate plate;
    root.addAndMakeVisible (plate);
    plate.setup (pack);
    plate.setBounds (20, 25, 200, 100);
    LabelStyle title (text.getARGB(), 30.0f, loadFont (pack, "fonts/overpass-semibold.ttf"), LabelPosition::aboveLeft);
    title.offsetX = 27.0f;
    title.offsetY = 10.0f;
    plate.setImageAndLabel ({}, "LP FILTER", title);

    background.render (root, 240.0f, 150.0f);
    const auto image = background.getImage();
    // The 240-wide face renders at twice its size, so the pixel positions below are doubled
    // coordinates. A different scale would make them all miss, which is why this one stops the
    // test.
    ASSERT_EQ (image.getWidth(), 480);

    // Pixel (240, 150) is (120, 75) on the face, the centre of a plate at (20, 25) measuring 200 x
    // 100.
    EXPECT_EQ (image.getPixelAt (240, 150).getARGB(), plate.centreColour) << "the middle is the panel's flat fill";
    EXPECT_GT (countDark (image, { 40 + 27, 30, 200, 40 }), 80) << "the title is drawn at the plate's top-left";
    // The plate's top lies at y = 25, which is pixel row 50, so row 51 is just inside it.
    EXPECT_LT (image.getPixelAt (240, 51).getBrightness(), image.getPixelAt (240, 150).getBrightness()) << "the top edge is darker";

    saveSnapshot (image, "plate");
}

TEST_F (PackSnapshots, TooltipAboveAKnob)
{
    ASSERT_TRUE (pack.isOpen());
    Host host;
    host.setBounds (0, 0, 160, 100);
    juce::Component target;
    host.addAndMakeVisible (target);
    target.setBounds (56, 50, 48, 48);

    LumeraTooltip tooltip (pack);
    // Measured with a wider text than the one shown, so the box has room to spare.
    const int width = (int) std::ceil (tooltip.font.getStringWidthFloat ("15.00 kHz")) + 6;
    tooltip.show (&target, width, 15, LabelPosition::above, 2.0f, {}, juce::Justification::centred);
    // Set after show, because show empties the text.
    tooltip.text = "5.00 kHz";
    // Ten steps of 0.1 take the fade from nothing to opaque without waiting for a real timer.
    for (int i = 0; i < 10; ++i)
        tooltip.timerCallback();
    ASSERT_EQ (tooltip.getAlpha(), 1.0f);
    // The target's top at 50 less the gap of 2.
    EXPECT_EQ (tooltip.getBottom(), 48);

    const auto snapshot = host.createComponentSnapshot (host.getLocalBounds(), true, 1.0f);
    // The tooltip is a direct child of the host and the snapshot has scale 1, so its bounds serve
    // as pixel coordinates unchanged.
    const auto box = tooltip.getBounds();
    EXPECT_GT (snapshot.getPixelAt (box.getX() + 3, box.getCentreY()).getBrightness(), 0.95f) << "a light box";
    // The inset of 4 keeps the outline out of the count.
    EXPECT_GT (countDark (snapshot, box.reduced (4)), 15) << "dark text in it";
    EXPECT_LT (snapshot.getPixelAt (box.getCentreX(), box.getBottom() - 2).getBrightness(), 1.0f);
    EXPECT_EQ (snapshot.getPixelAt (box.getX() + 1, box.getBottom() - 1).getARGB(), face.getARGB())
        << "below the box the face shows through beside the arrow";

    saveSnapshot (scaledUp (snapshot, 4), "tooltip");
}
