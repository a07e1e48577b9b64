#include "Artwork.h"
#include "ArtworkDrawing.h"
#include "Palette.h"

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

    if (state != ButtonState::pressed)
        softShadow (g, key, Palette::shadow.withAlpha (0.25f), 3, { 0, 1 });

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
        g.drawLine (body.getX() + corner, body.getY() + 1.8f, body.getRight() - corner, body.getY() + 1.8f, 1.2f);
    }
}

juce::Colour legendColour (ButtonState state)
{
    switch (state)
    {
        case ButtonState::selected: return Palette::highlight;
        case ButtonState::pressed:  return Palette::accentDark;
        case ButtonState::normal:   break;
    }
    return Palette::text;
}

// 48 x 48 (drawn 24 x 24): one wavetable choice, lettered A to L.
juce::Image drawWaveButton (const ArtworkFonts& fonts, const juce::String& letter, ButtonState state)
{
    return paintImage (48, 48, [&] (juce::Graphics& g)
    {
        const juce::Rectangle<float> body (3.0f, 2.5f, 42.0f, 42.0f);
        drawKey (g, body, 8.0f, state);
        const float sink = state == ButtonState::pressed ? 1.0f : 0.0f;
        drawInkCentredText (g, letter, fonts.makeSemiBold (24.0f), body.getCentre().translated (0.0f, sink), legendColour (state));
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
    for (const char* letter : { "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L" })
    {
        const juce::String base = juce::String ("sivo/radio_") + letter;
        out.push_back ({ base + "_selected.png", drawWaveButton (fonts, letter, ButtonState::selected) });
        out.push_back ({ base + "_default.png", drawWaveButton (fonts, letter, ButtonState::normal) });
        out.push_back ({ base + "_mousedown.png", drawWaveButton (fonts, letter, ButtonState::pressed) });
    }

    struct TabArt { const char* base; const char* caption; int width; };
    for (const auto& tab : { TabArt { "sivo/tabbar_morph", "MORPH", 120 },
                             TabArt { "sivo/tabbar_shape", "SHAPE", 120 },
                             TabArt { "sivo/tabbar_fx-master", "FX / MASTER", 160 } })
    {
        const juce::String base (tab.base);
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
