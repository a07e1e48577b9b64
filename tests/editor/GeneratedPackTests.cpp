#include "AssetPack.h"
#include "EmbeddedSoundData.h"
#include "LumeraPlate.h"
#include "LumeraSlider.h"
#include "LumeraTooltip.h"
#include "WavSampleReader.h"

#include "../support/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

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

juce::Rectangle<int> boundsOf (const juce::Image& image, const std::function<bool (juce::Colour)>& matches)
{
    juce::Rectangle<int> found;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (matches (image.getPixelAt (x, y)))
                found = found.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : found.getUnion ({ x, y, 1, 1 });
    return found;
}

// The table's first six harmonics at a phase (0..1) of its cycle.
float broadShape (const std::vector<float>& table, float phase)
{
    const double twoPi = juce::MathConstants<double>::twoPi;
    double value = 0.0;
    for (int k = 1; k <= 6; ++k)
    {
        double re = 0.0, im = 0.0;
        for (size_t i = 0; i < table.size(); ++i)
        {
            re += table[i] * std::cos (twoPi * k * (double) i / (double) table.size());
            im += table[i] * std::sin (twoPi * k * (double) i / (double) table.size());
        }
        value += re * std::cos (twoPi * k * phase) + im * std::sin (twoPi * k * phase);
    }
    return (float) value;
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

    // The warning segments are amber (a hue between red and yellow), not the lime of the meters'
    // fallback, which reads as green beside the green segments.
    struct Led { const char* name; juce::uint32 colour; };
    for (const auto& led : { Led { "led_green.png", 0xff55dd55 }, Led { "led_yellow.png", 0xffffb42e },
                             Led { "led_red.png", 0xffff5555 }, Led { "led_off.png", 0xff202020 } })
    {
        const auto image = loadImage (pack, led.name);
        const auto middle = image.getPixelAt (4, 5);
        const juce::Colour wanted (led.colour);
        EXPECT_NEAR (middle.getHue(), wanted.getHue(), 0.04f) << led.name;
        EXPECT_NEAR (middle.getBrightness(), wanted.getBrightness(), 0.2f) << led.name;
    }
    const auto amber = loadImage (pack, "led_yellow.png").getPixelAt (4, 5);
    EXPECT_GT (amber.getHue(), 0.06f);
    EXPECT_LT (amber.getHue(), 0.14f);
    EXPECT_GT (amber.getSaturation(), 0.6f);
}

// The vertical fader stands on its MORPH title (label below, 14 composite pixels up): at value 0 the
// handle must end above the title's letters.
TEST_F (GeneratedPack, VerticalFaderHandleLeavesTheMorphTitleVisible)
{
    LumeraSlider slider;
    slider.setup (3, nullptr, pack, LabelPosition::below, "MORPH", false);
    slider.setImageAndLabel ({}, "MORPH", LabelStyle (0xff4a4a4a, 30.0f, loadFont (pack, "fonts/overpass-semibold.ttf"),
                                                      LabelPosition::below));
    slider.labelStyle.offsetY = -14.0f;
    slider.setBounds (56, 100, 32, 142);
    ASSERT_TRUE (slider.handleImage.isValid());

    // The title as the composite bakes it (twice the design size), relative to the slider's top.
    juce::Image label (juce::Image::ARGB, 64, 340, true);
    {
        juce::Graphics g (label);
        slider.paintLabel (g, slider.getLocalBounds().toFloat() * 2.0f, {});
    }
    const auto ink = boundsOf (label, [] (juce::Colour c) { return c.getAlpha() > 100; });
    ASSERT_FALSE (ink.isEmpty()) << "the title is drawn";
    const float titleTop = (float) ink.getY() / 2.0f;

    // The lowest row the handle visibly covers at value 0 and at 0.02.
    for (const float value : { 0.0f, 0.02f })
    {
        slider.setValueAndRepaint (value);
        juce::Image drawn (juce::Image::ARGB, slider.getWidth(), slider.getHeight(), true);
        {
            juce::Graphics g (drawn);
            slider.paintEntireComponent (g, false);
        }
        int lowest = -1;
        for (int y = 0; y < drawn.getHeight(); ++y)
            for (int x = 2; x < 30; ++x)
                if (std::abs (x - 16) > 2 && drawn.getPixelAt (x, y).getAlpha() > 100)
                    lowest = y;
        EXPECT_LT ((float) lowest + 1.0f, titleTop) << "value " << value << ": handle ends at " << lowest
                                                     << ", title ink starts at " << titleTop;
        const float handleCentre = (float) (slider.getHeight() - 18) * (1.0f - value) + 9.0f;
        EXPECT_GE ((float) lowest, handleCentre + 1.0f) << "the handle still reaches below its value line";
    }
}

// Each of the twelve wave buttons draws the cycle of its own table under its letter: the ink of the
// lower half follows that table's broad shape (its lowest six harmonics, all a 15-pixel drawing
// can show) more closely than any other table's.
TEST_F (GeneratedPack, WaveButtonsDrawTheirOwnTables)
{
    const juce::String letters ("ABCDEFGHIJKL");
    std::vector<std::vector<float>> tables;
    for (int i = 0; i < 12; ++i)
    {
        const bool waveA = i < 6; // A to F: "Wave A", bank 2; G to L: "Wave B", bank 1
        std::vector<float> table (256);
        const auto& file = embeddedWavetableFiles[(waveA ? 6 : 0) + i % 6];
        ASSERT_TRUE (readWavSamples (file.data, file.size, 256, 1.0f, table.data()));
        tables.push_back (table);
    }

    for (const char* state : { "_default.png", "_selected.png" })
    {
        std::vector<std::vector<float>> drawn;
        for (int i = 0; i < 12; ++i)
        {
            const auto name = "sivo/radio_" + letters.substring (i, i + 1) + state;
            const auto image = loadImage (pack, name);
            ASSERT_TRUE (image.isValid()) << name;

            // The line's colour differs from the key it lies on: dark on the light key, white on the selected one.
            const auto key = image.getPixelAt (6, 40);
            const bool selected = juce::String (state) == "_selected.png";
            const auto isInk = [&] (juce::Colour c) {
                return c.getAlpha() > 200 && (selected ? c.getBrightness() > key.getBrightness() + 0.15f
                                                       : c.getBrightness() < key.getBrightness() - 0.25f);
            };
            const auto lower = image.getClippedImage ({ 6, 24, 36, 18 });
            const auto span = boundsOf (lower, isInk);
            ASSERT_GT (span.getWidth(), 20) << name << ": a waveform spans the key";

            const auto upper = image.getClippedImage ({ 6, 4, 36, 20 });
            EXPECT_FALSE (boundsOf (upper, isInk).isEmpty()) << name << ": the letter stays above";

            // The ink's middle height per column (up positive), against the table at that column's phase.
            std::vector<float> profile;
            for (int x = span.getX(); x < span.getRight(); ++x)
            {
                float sum = 0.0f;
                int n = 0;
                for (int y = 0; y < lower.getHeight(); ++y)
                    if (isInk (lower.getPixelAt (x, y)))
                    {
                        sum += (float) y;
                        ++n;
                    }
                profile.push_back (n > 0 ? -(sum / (float) n) : std::numeric_limits<float>::quiet_NaN());
            }
            drawn.push_back (profile);
        }

        const auto correlation = [] (const std::vector<float>& profile, const std::vector<float>& table) {
            std::vector<std::pair<float, float>> pairs;
            const size_t columns = profile.size();
            for (size_t x = 0; x < columns; ++x)
                if (! std::isnan (profile[x]))
                    pairs.push_back ({ profile[x], broadShape (table, ((float) x + 0.5f) / (float) columns) });
            double ma = 0, mb = 0;
            for (auto& p : pairs) { ma += p.first; mb += p.second; }
            ma /= pairs.size(); mb /= pairs.size();
            double ab = 0, aa = 0, bb = 0;
            for (auto& p : pairs) { ab += (p.first - ma) * (p.second - mb); aa += (p.first - ma) * (p.first - ma); bb += (p.second - mb) * (p.second - mb); }
            return aa > 0 && bb > 0 ? ab / std::sqrt (aa * bb) : 0.0;
        };
        // Two of the tables (F and H) share their broad shape; no other table may fit clearly better.
        for (int i = 0; i < 12; ++i)
        {
            const double own = correlation (drawn[(size_t) i], tables[(size_t) i]);
            for (int t = 0; t < 12; ++t)
                EXPECT_LT (correlation (drawn[(size_t) i], tables[(size_t) t]), own + 0.05)
                    << letters.substring (i, i + 1) << state << " looks like table " << letters.substring (t, t + 1);
            EXPECT_GT (correlation (drawn[(size_t) i], tables[(size_t) i]), 0.8) << letters.substring (i, i + 1) << state;
        }
    }
}
