/*
 * Paints the wave buttons, layout tabs and preset arrows in each of their states and appends them
 * to the caller's list as named PNG entries. drawButtonArtwork is the way in: it builds the file
 * names and calls one draw function per image. Wave buttons and tabs both lay drawKey down first,
 * then put content on top in the colour legendColour gives for the same state. Arrows have no key
 * body and use their own set of states. Nothing is kept between calls, so an image depends only on
 * the arguments and the fonts passed in.
 */
#include "Artwork.h"
#include "ArtworkDrawing.h"
#include "Palette.h"
#include "WaveShapes.h"

#include <algorithm>
#include <cmath>

using namespace ArtworkDrawing;

namespace
{
enum class ButtonState { normal, selected, pressed };

// A key of the face: raised and light when off, filled with the accent when selected, sunk when
// pressed. Shared by the wave buttons and the tabs so both read as one family.
void drawKey (juce::Graphics& g, juce::Rectangle<float> body, float corner, ButtonState state)
{
    juce::Path key;
    key.addRoundedRectangle (body, corner);

    // The shadow is painted before the fill so that the key covers its inner part. A pressed key
    // gets none, which makes it look level with the panel.
    if (state != ButtonState::pressed)
        softShadow (g, key, Palette::shadow.withAlpha (0.25f), 3, { 0, 1 });

    // Each case fills the key and then leaves the outline colour set for the strokePath after the
    // switch. A new state must do both, in that order, or the outline takes on the fill's
    // gradient.
    switch (state)
    {
        case ButtonState::normal:
            g.setGradientFill (juce::ColourGradient (Palette::capLight, 0, body.getY(), Palette::capMid, 0, body.getBottom(), false));
            g.fillPath (key);
            g.setColour (Palette::panelEdge);
            break;
        case ButtonState::selected:
            g.setGradientFill (juce::ColourGradient (Palette::accentLight, 0, body.getY(), Palette::accent, 0, body.getBottom(), false));
            g.fillPath (key);
            g.setColour (Palette::accentDark);
            break;
        case ButtonState::pressed:
            g.setGradientFill (juce::ColourGradient (Palette::capDark, 0, body.getY(), Palette::pressedFill, 0, body.getBottom(), false));
            g.fillPath (key);
            g.setColour (Palette::accentDark);
            break;
    }
    g.strokePath (key, juce::PathStrokeType (1.5f));

    if (state == ButtonState::normal)
    {
        // A light line inside the top edge: the key catches the light from above.
        g.setColour (Palette::highlight.withAlpha (0.9f));
        // Shortened by the corner radius at both ends to stay on the straight part of the edge.
        // The outline reaches 0.75 inside the body and this line covers 1.2 to 2.4, so the two
        // don't touch.
        g.drawLine (body.getX() + corner, body.getY() + 1.8f, body.getRight() - corner, body.getY() + 1.8f, 1.2f);
    }
}

juce::Colour legendColour (ButtonState state)
{
    switch (state)
    {
        case ButtonState::selected: return Palette::highlight;
        case ButtonState::pressed:  return Palette::accentDark;
        // Leaves the switch for the return below it, which gives the normal colour.
        case ButtonState::normal:   break;
    }
    return Palette::text;
}

// One cycle of a table as a line through the area, peak to the area's edges. At this size a
// musician sees the shape, not single partials: the line follows the table's lowest ten
// harmonics (its own mean over a pixel would alias the high partials into a scribble).
juce::Path waveformPath (const std::vector<float>& shape, juce::Rectangle<float> area)
{
    constexpr int harmonics = 10;
    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    const int n = (int) shape.size();
    // Cosine and sine sums per harmonic. Index 0 stays unused so that k is the harmonic number,
    // and leaving it out drops any constant offset, which keeps the line centred. The sums aren't
    // scaled by the table length because the division by the peak further down cancels any common
    // factor.
    double re[harmonics + 1] = {}, im[harmonics + 1] = {};
    for (int k = 1; k <= harmonics; ++k)
        for (int i = 0; i < n; ++i)
        {
            re[k] += shape[(size_t) i] * std::cos (twoPi * k * i / n);
            im[k] += shape[(size_t) i] * std::sin (twoPi * k * i / n);
        }

    // Two steps per pixel: a 30-pixel area gives 60 steps and 61 points, six steps for each cycle
    // of the tenth harmonic. The count is a divisor below, so the area must be wide enough for at
    // least one step.
    const int points = juce::roundToInt (area.getWidth() * 2.0f);
    std::vector<float> line ((size_t) points + 1);
    float peak = 0.0f;
    // Runs to points inclusive: the last phase is a full turn, so the line ends at the height
    // where it began.
    for (int p = 0; p <= points; ++p)
    {
        const double phase = twoPi * p / points;
        double value = 0.0;
        for (int k = 1; k <= harmonics; ++k)
            value += re[k] * std::cos (k * phase) + im[k] * std::sin (k * phase);
        line[(size_t) p] = (float) value;
        peak = std::max (peak, std::abs ((float) value));
    }

    juce::Path path;
    for (int p = 0; p <= points; ++p)
    {
        const float x = area.getX() + area.getWidth() * (float) p / (float) points;
        // Subtracted because y grows downwards. For an area from y 25 to 38, the centre is 31.5, a
        // value at +peak lands on 25 and one at -peak on 38. An empty or all-zero table has peak 0
        // and gives a flat centre line instead of a division by zero.
        const float y = area.getCentreY() - 0.5f * area.getHeight() * (peak > 0.0f ? line[(size_t) p] / peak : 0.0f);
        if (p == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }
    return path;
}

// 48 x 48 (drawn 24 x 24): one wavetable choice, its letter (A to L) above a drawing of its table.
juce::Image drawWaveButton (const ArtworkFonts& fonts, const juce::String& letter, const std::vector<float>& shape,
                            ButtonState state)
{
    return paintImage (48, 48, [&] (juce::Graphics& g)
    {
        const juce::Rectangle<float> body (3.0f, 2.5f, 42.0f, 42.0f);
        drawKey (g, body, 8.0f, state);
        // A pressed button moves its letter and wave down together by one image pixel, half a
        // pixel as drawn, while the body stays put.
        const float sink = state == ButtonState::pressed ? 1.0f : 0.0f;
        drawInkCentredText (g, letter, fonts.makeSemiBold (19.0f), { body.getCentreX(), 14.5f + sink }, legendColour (state));

        // Stays inside the body, which ends at y 44.5: the area ends at 38, or 39 when pressed,
        // and the stroke adds one pixel.
        const juce::Rectangle<float> waveArea (9.0f, 25.0f + sink, 30.0f, 13.0f);
        g.setColour (state == ButtonState::selected ? Palette::highlight : Palette::accentDark);
        g.strokePath (waveformPath (shape, waveArea),
                      juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    });
}

// Tabs of the compact layout, 36 pixels high (drawn 18).
juce::Image drawTab (const ArtworkFonts& fonts, const juce::String& caption, int width, ButtonState state)
{
    return paintImage (width, 36, [&] (juce::Graphics& g)
    {
        const juce::Rectangle<float> body (2.0f, 2.0f, (float) width - 4.0f, 31.0f);
        drawKey (g, body, 9.0f, state);
        auto font = fonts.makeSemiBold (19.0f);
        // Widens the letter spacing on this local font only.
        font.setExtraKerningFactor (0.08f);
        const float sink = state == ButtonState::pressed ? 1.0f : 0.0f;
        drawInkCentredText (g, caption, font, body.getCentre().translated (0.0f, sink), legendColour (state));
    });
}

enum class ArrowState { normal, pressed, disabled };

// 80 x 80 (drawn 40 x 40 and clipped to the bar's 32 x 32 end squares, so everything stays inside
// the middle 64 x 64): a chevron pointing left or right.
juce::Image drawPresetArrow (bool pointsLeft, ArrowState state)
{
    return paintImage (80, 80, [=] (juce::Graphics& g)
    {
        const juce::Point<float> c (40.0f, 40.0f);
        if (state == ArrowState::pressed)
        {
            g.setColour (Palette::accent.withAlpha (0.16f));
            g.fillEllipse (c.x - 24.0f, c.y - 24.0f, 48.0f, 48.0f);
        }

        // Mirrors the chevron about the centre. Pointing right, it runs (34, 27), (47, 40), (34,
        // 53); pointing left, the x values become 46, 33, 46.
        const float dir = pointsLeft ? -1.0f : 1.0f;
        juce::Path chevron;
        chevron.startNewSubPath (c.x - dir * 6.0f, c.y - 13.0f);
        chevron.lineTo (c.x + dir * 7.0f, c.y);
        chevron.lineTo (c.x - dir * 6.0f, c.y + 13.0f);

        const juce::Colour colour = state == ArrowState::pressed    ? Palette::accentDark
                                    : state == ArrowState::disabled ? Palette::text.withAlpha (0.28f)
                                                                    : Palette::text;
        g.setColour (colour);
        g.strokePath (chevron, juce::PathStrokeType (5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    });
}
} // namespace

void drawButtonArtwork (ArtworkList& out, const ArtworkFonts& fonts)
{
    // The string's length sets the number of buttons and each position is also the index passed to
    // WaveShapes::forButton, so letters and tables must stay in the same order.
    const juce::String letters ("ABCDEFGHIJKL");
    for (int i = 0; i < letters.length(); ++i)
    {
        const auto letter = letters.substring (i, i + 1);
        // Worked out once per letter and shared by its three states, so the curve is the same in
        // all of them.
        const auto shape = WaveShapes::forButton (i);
        const juce::String base = "sivo/radio_" + letter;
        out.push_back ({ base + "_selected.png", drawWaveButton (fonts, letter, shape, ButtonState::selected) });
        out.push_back ({ base + "_default.png", drawWaveButton (fonts, letter, shape, ButtonState::normal) });
        out.push_back ({ base + "_mousedown.png", drawWaveButton (fonts, letter, shape, ButtonState::pressed) });
    }

    struct TabArt { const char* base; const char* caption; int width; };
    for (const auto& tab : { TabArt { "sivo/tabbar_morph", "MORPH", 120 },
                             TabArt { "sivo/tabbar_shape", "SHAPE", 120 },
                             TabArt { "sivo/tabbar_fx-master", "FX / MASTER", 160 } })
    {
        const juce::String base (tab.base);
        // The selected state is named "_active" for tabs but "_selected" for wave buttons.
        out.push_back ({ base + "_active.png", drawTab (fonts, tab.caption, tab.width, ButtonState::selected) });
        out.push_back ({ base + "_default.png", drawTab (fonts, tab.caption, tab.width, ButtonState::normal) });
        out.push_back ({ base + "_mousedown.png", drawTab (fonts, tab.caption, tab.width, ButtonState::pressed) });
    }

    for (const bool left : { true, false })
    {
        const juce::String base = left ? "btn_presets_left" : "btn_presets_right";
        out.push_back ({ base + "_default.png", drawPresetArrow (left, ArrowState::normal) });
        out.push_back ({ base + "_mousedown.png", drawPresetArrow (left, ArrowState::pressed) });
        out.push_back ({ base + "_disabled.png", drawPresetArrow (left, ArrowState::disabled) });
    }
}
