#include "AssetPack.h"
#include "LumeraPlate.h"
#include "LumeraTooltip.h"

#include "../support/JuceTestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
struct ExpectedImage
{
    juce::String name;
    int width, height;
};

// Every image the editor asks for, at twice its drawn size (the tooltip box at its own).
std::vector<ExpectedImage> expectedImages()
{
    std::vector<ExpectedImage> images = {
        { "sivo/bg.png", 2048, 670 },
        { "sivo/title.png", 480, 84 },
        { "quillm.png", 228, 24 },
        { "preset_bg_upper-right.png", 580, 76 },
        { "scale9_panel.png", 60, 60 },
        { "knob_S_front.png", 64, 64 },
        { "knob_S_marks_range.png", 88, 88 },
        { "knob_M_front.png", 96, 96 },
        { "knob_M_marks_range.png", 120, 120 },
        { "fader_handle_horizontal.png", 28, 84 },
        { "fader_handle_vertical.png", 76, 36 },
        { "checkbox_on.png", 32, 32 },
        { "checkbox_off.png", 32, 32 },
        { "checkbox_mousedown.png", 32, 32 },
        { "led_green.png", 8, 8 },
        { "led_yellow.png", 8, 8 },
        { "led_red.png", 8, 8 },
        { "led_off.png", 8, 8 },
        { "xy_active.png", 40, 40 },
        { "xy_default.png", 40, 40 },
        { "scale9_tooltip_box.png", 24, 24 },
        { "scale9_tooltip_arrow.png", 20, 10 },
    };
    for (const char* letter : { "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L" })
        for (const char* state : { "_selected.png", "_default.png", "_mousedown.png" })
            images.push_back ({ juce::String ("sivo/radio_") + letter + state, 48, 48 });
    for (auto tab : { std::pair ("sivo/tabbar_morph", 120), std::pair ("sivo/tabbar_shape", 120), std::pair ("sivo/tabbar_fx-master", 160) })
        for (const char* state : { "_active.png", "_default.png", "_mousedown.png" })
            images.push_back ({ juce::String (tab.first) + state, tab.second, 36 });
    for (const char* side : { "left", "right" })
        for (const char* state : { "_default.png", "_mousedown.png", "_disabled.png" })
            images.push_back ({ juce::String ("btn_presets_") + side + state, 80, 80 });
    return images;
}

class GeneratedPack : public ::testing::Test
{
protected:
    AssetPack pack { juce::File (SIVO_ASSET_PACK_FILE) };
};

// The nine-slice property: the strips the widgets stretch are the same along their length, and the
// middle is one flat colour, so a stretched panel shows no seams.
void expectNineSliceable (const juce::Image& image, const char* what)
{
    const int w = image.getWidth(), h = image.getHeight();
    const int a = w / 3, c = h / 3, hw = w / 2, hh = h / 2;
    const auto at = [&image] (int x, int y) { return image.getPixelAt (x, y).getARGB(); };
    const auto centre = at (hw, hh);

    for (int y = c; y < 2 * c; ++y)
        for (int x = a; x < 2 * a; ++x)
            ASSERT_EQ (at (x, y), centre) << what << " middle at " << x << "," << y;
    for (int y = c; y < 2 * c; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ (at (x, y), at (x, hh)) << what << " side edges at " << x << "," << y;
    for (int x = a; x < 2 * a; ++x)
        for (int y = 0; y < h; ++y)
            ASSERT_EQ (at (x, y), at (hw, y)) << what << " top and bottom edges at " << x << "," << y;
}
} // namespace

TEST_F (GeneratedPack, HoldsEveryImageAtItsSize)
{
    ASSERT_TRUE (pack.isOpen()) << SIVO_ASSET_PACK_FILE;
    const auto images = expectedImages();
    EXPECT_EQ (images.size(), 73u);
    EXPECT_EQ (pack.getNumEntries(), 76);

    for (const auto& expected : images)
    {
        const auto image = loadImage (pack, expected.name);
        ASSERT_TRUE (image.isValid()) << expected.name;
        EXPECT_EQ (image.getWidth(), expected.width) << expected.name;
        EXPECT_EQ (image.getHeight(), expected.height) << expected.name;
        EXPECT_TRUE (image.hasAlphaChannel()) << expected.name;
    }
}

TEST_F (GeneratedPack, HoldsTheThreeOverpassFonts)
{
    struct Font { const char* name; const char* family; };
    for (const auto& f : { Font { "fonts/overpass-regular.ttf", "Overpass" },
                           Font { "fonts/overpass-semibold.ttf", "Overpass" },
                           Font { "fonts/overpass-mono-semibold.ttf", "Overpass Mono" } })
    {
        int size = 0;
        const auto* bytes = static_cast<const juce::uint8*> (pack.getAsset (f.name, size));
        ASSERT_NE (bytes, nullptr) << f.name;
        ASSERT_GT (size, 1000);
        EXPECT_EQ (std::string (reinterpret_cast<const char*> (bytes), 4), std::string ("\0\1\0\0", 4)) << "a TrueType file";
        EXPECT_EQ (loadFont (pack, f.name).getTypefaceName(), f.family) << f.name;
    }
}

TEST_F (GeneratedPack, PanelAndTooltipBoxStretchWithoutSeams)
{
    expectNineSliceable (loadImage (pack, "scale9_panel.png"), "panel");
    expectNineSliceable (loadImage (pack, "scale9_tooltip_box.png"), "tooltip box");

    LumeraPlate plate;
    plate.setup (pack);
    EXPECT_EQ (plate.sliceSize, 20.0f);
    EXPECT_EQ (juce::Colour (plate.centreColour).getAlpha(), 255) << "the plate's middle is opaque";

    LumeraTooltip tooltip (pack);
    EXPECT_EQ (tooltip.sliceWidth, 8.0f);
    EXPECT_EQ (juce::Colour (tooltip.centreColour).getAlpha(), 255);
    EXPECT_EQ (tooltip.textFont.getTypefaceName(), "Overpass");
}

TEST_F (GeneratedPack, KnobPointsUpAndLedsShowTheMetersColours)
{
    // At value 0.5 the front image is drawn unrotated: its pointer is above the centre.
    for (const char* name : { "knob_M_front.png", "knob_S_front.png" })
    {
        const auto front = loadImage (pack, name);
        const int c = front.getWidth() / 2;
        const auto above = front.getPixelAt (c, c / 3);
        const auto below = front.getPixelAt (c, c + c * 2 / 3);
        EXPECT_LT (above.getBrightness(), 0.75f) << name << ": the pointer is dark";
        EXPECT_GT (below.getBrightness(), 0.8f) << name << ": the cap is light";
    }

    struct Led { const char* name; juce::uint32 colour; };
    for (const auto& led : { Led { "led_green.png", 0xff55dd55 }, Led { "led_yellow.png", 0xffaaee55 },
                             Led { "led_red.png", 0xffff5555 }, Led { "led_off.png", 0xff202020 } })
    {
        const auto image = loadImage (pack, led.name);
        const auto middle = image.getPixelAt (4, 5);
        const juce::Colour wanted (led.colour);
        EXPECT_NEAR (middle.getHue(), wanted.getHue(), 0.04f) << led.name;
        EXPECT_NEAR (middle.getBrightness(), wanted.getBrightness(), 0.2f) << led.name;
    }
}
