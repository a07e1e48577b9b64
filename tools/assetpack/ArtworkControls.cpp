#include "Artwork.h"
#include "ArtworkDrawing.h"
#include "Palette.h"

#include <cmath>

using namespace ArtworkDrawing;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float sweep = 0.75f * pi; // the knobs turn 135 degrees either side of straight up

struct KnobGeometry
{
    int frontSize;      // pixels of the rotating cap image
    float capRadius;    // cap radius in those pixels
    float pointerFrom, pointerTo, pointerWidth;
    int scaleSize;      // pixels of the static scale image (same pixel scale as the cap)
    float arcRadius, majorFrom, minorFrom, tickTo;
};

// Sizes: M is drawn 48 x 48 with a 60 x 60 scale, S 32 x 32 with a 44 x 44 scale.
constexpr KnobGeometry mediumKnob { 96, 44.0f, 15.0f, 39.0f, 5.0f, 120, 48.5f, 51.0f, 53.0f, 58.0f };
constexpr KnobGeometry smallKnob { 64, 29.0f, 9.0f, 25.0f, 4.0f, 88, 32.5f, 35.0f, 36.5f, 41.0f };

// The cap turns with the value, so it is lit without direction (a soft dome) and carries only the
// pointer; the directional shadow lives in the static scale below it.
juce::Image drawKnobFront (const KnobGeometry& k)
{
    return paintImage (k.frontSize, k.frontSize, [&k] (juce::Graphics& g)
    {
        const float c = (float) k.frontSize * 0.5f, r = k.capRadius;
        g.setColour (Palette::capEdge);
        g.fillEllipse (c - r, c - r, 2 * r, 2 * r);

        const float inner = r - 2.0f;
        juce::ColourGradient dome (Palette::capLight, c, c, Palette::capDark, c + inner, c, true);
        dome.addColour (0.55, Palette::capMid);
        g.setGradientFill (dome);
        g.fillEllipse (c - inner, c - inner, 2 * inner, 2 * inner);

        // A faint ring where the skirt meets the top.
        const float top = inner * 0.78f;
        g.setColour (Palette::capDark.withAlpha (0.55f));
        g.drawEllipse (c - top, c - top, 2 * top, 2 * top, 1.2f);

        g.setColour (Palette::accentDark);
        g.drawLine (c, c - k.pointerFrom, c, c - k.pointerTo, k.pointerWidth);
        g.fillEllipse (c - k.pointerWidth * 0.5f, c - k.pointerTo - k.pointerWidth * 0.5f, k.pointerWidth, k.pointerWidth);
        g.fillEllipse (c - k.pointerWidth * 0.5f, c - k.pointerFrom - k.pointerWidth * 0.5f, k.pointerWidth, k.pointerWidth);
    });
}

// The scale: a thin arc over the 270-degree travel, eleven major ticks and minor ticks between,
// and the cap's shadow.
juce::Image drawKnobScale (const KnobGeometry& k)
{
    return paintImage (k.scaleSize, k.scaleSize, [&k] (juce::Graphics& g)
    {
        const juce::Point<float> c ((float) k.scaleSize * 0.5f, (float) k.scaleSize * 0.5f);

        juce::Path cap;
        cap.addEllipse (c.x - k.capRadius, c.y - k.capRadius, 2 * k.capRadius, 2 * k.capRadius);
        softShadow (g, cap, Palette::shadow.withAlpha (0.38f), (int) (k.capRadius * 0.22f), { 0, (int) (k.capRadius * 0.09f) + 1 });

        juce::Path arc;
        arc.addCentredArc (c.x, c.y, k.arcRadius, k.arcRadius, 0.0f, -sweep, sweep, true);
        g.setColour (Palette::arc);
        g.strokePath (arc, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        constexpr int majors = 11, minorsBetween = 1;
        constexpr int steps = (majors - 1) * (minorsBetween + 1);
        for (int i = 0; i <= steps; ++i)
        {
            const float a = -sweep + 2.0f * sweep * (float) i / (float) steps;
            const bool major = i % (minorsBetween + 1) == 0;
            const bool end = i == 0 || i == steps;
            const auto from = polar (c, major ? k.majorFrom : k.minorFrom, a);
            const auto to = polar (c, k.tickTo, a);
            g.setColour (major ? Palette::tickMajor : Palette::tickMinor);
            const float width = end ? 3.0f : (major ? 2.2f : 1.5f);
            g.drawLine ({ from, to }, width);
        }
    });
}

// Fader caps: the vertical fader's cap lies across its track, the horizontal fader's stands up.
// Both are lit from above and carry an accent line at the value position, the image's middle. The
// faders are 32 wide (or high) and clip the 38 x 18 or 14 x 42 handle to that, so each cap keeps
// clear of the part that is cut off. The vertical fader's MORPH title sits just below its lowest
// handle position, so that cap reaches only a little below its value line: at value 0 the title
// stays readable.
juce::Image drawFaderHandle (bool forVerticalFader)
{
    const int w = forVerticalFader ? 76 : 28, h = forVerticalFader ? 36 : 84;
    return paintImage (w, h, [=] (juce::Graphics& g)
    {
        const juce::Point<float> valueLine ((float) w * 0.5f, (float) h * 0.5f);
        const juce::Rectangle<float> body = forVerticalFader ? juce::Rectangle<float> (8.0f, 2.5f, 60.0f, 20.5f)
                                                             : juce::Rectangle<float> (2.5f, 13.0f, 23.0f, 57.0f);
        juce::Path cap;
        cap.addRoundedRectangle (body, 6.0f);
        softShadow (g, cap, Palette::shadow.withAlpha (0.35f), forVerticalFader ? 2 : 3, { 0, 1 });

        g.setGradientFill (juce::ColourGradient (Palette::capLight, 0, body.getY(), Palette::capDark, 0, body.getBottom(), false));
        g.fillPath (cap);
        g.setColour (Palette::capEdge);
        g.strokePath (cap, juce::PathStrokeType (1.5f));

        // Grip lines beside the value line: either side across the horizontal fader's cap, above it
        // on the vertical fader's shortened one.
        g.setColour (Palette::capEdge.withAlpha (0.45f));
        if (forVerticalFader)
        {
            for (const float d : { -9.5f, -5.5f })
                g.fillRect (body.getX() + 12.0f, valueLine.y + d - 0.5f, body.getWidth() - 24.0f, 1.0f);
        }
        else
        {
            for (const float d : { -7.0f, 7.0f })
                g.fillRect (valueLine.x + d * 0.55f - 0.5f, body.getY() + 12.0f, 1.0f, body.getHeight() - 24.0f);
        }

        g.setColour (Palette::accentDark);
        if (forVerticalFader)
            g.fillRoundedRectangle (body.getX() + 8.0f, valueLine.y - 1.75f, body.getWidth() - 16.0f, 3.5f, 1.75f);
        else
            g.fillRoundedRectangle (valueLine.x - 1.75f, body.getY() + 8.0f, 3.5f, body.getHeight() - 16.0f, 1.75f);
    });
}

enum class CheckState { off, on, pressed };

// 32 x 32 (drawn 16 x 16).
juce::Image drawCheckbox (CheckState state)
{
    return paintImage (32, 32, [=] (juce::Graphics& g)
    {
        const juce::Rectangle<float> body (3.0f, 2.5f, 26.0f, 26.0f);
        juce::Path box;
        box.addRoundedRectangle (body, 6.0f);
        if (state != CheckState::pressed)
            softShadow (g, box, Palette::shadow.withAlpha (0.25f), 2, { 0, 1 });

        switch (state)
        {
            case CheckState::off:
                g.setGradientFill (juce::ColourGradient (Palette::capMid, 0, body.getY(), Palette::capLight, 0, body.getBottom(), false));
                g.fillPath (box);
                g.setColour (Palette::capEdge);
                break;
            case CheckState::on:
                g.setGradientFill (juce::ColourGradient (Palette::accentLight, 0, body.getY(), Palette::accent, 0, body.getBottom(), false));
                g.fillPath (box);
                g.setColour (Palette::accentDark);
                break;
            case CheckState::pressed:
                g.setColour (Palette::pressedFill);
                g.fillPath (box);
                g.setColour (Palette::accentDark);
                break;
        }
        g.strokePath (box, juce::PathStrokeType (2.0f));

        if (state != CheckState::off)
        {
            juce::Path tick;
            tick.startNewSubPath (9.5f, 16.0f);
            tick.lineTo (14.0f, 20.5f);
            tick.lineTo (22.5f, 10.5f);
            g.setColour (state == CheckState::on ? Palette::highlight : Palette::accentDark);
            g.strokePath (tick, juce::PathStrokeType (3.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
    });
}

// 40 x 40 (drawn 20 x 20): the XY pad's puck, a ring at rest and a lit disc while held.
juce::Image drawXYHandle (bool active)
{
    return paintImage (40, 40, [=] (juce::Graphics& g)
    {
        const float c = 20.0f;
        juce::Path disc;
        disc.addEllipse (c - 14.0f, c - 14.0f, 28.0f, 28.0f);

        if (active)
        {
            g.setColour (Palette::accent.withAlpha (0.22f));
            g.fillEllipse (c - 19.0f, c - 19.0f, 38.0f, 38.0f);
            g.setGradientFill (juce::ColourGradient (Palette::accentLight, c, c - 14.0f, Palette::accent, c, c + 14.0f, false));
            g.fillPath (disc);
            g.setColour (Palette::accentDark);
            g.strokePath (disc, juce::PathStrokeType (2.0f));
            g.setColour (Palette::highlight);
            g.fillEllipse (c - 4.0f, c - 4.0f, 8.0f, 8.0f);
        }
        else
        {
            softShadow (g, disc, Palette::shadow.withAlpha (0.35f), 3, { 0, 1 });
            g.setGradientFill (juce::ColourGradient (Palette::capLight, c, c - 14.0f, Palette::capMid, c, c + 14.0f, false));
            g.fillPath (disc);
            g.setColour (Palette::accent);
            g.strokePath (disc, juce::PathStrokeType (3.0f));
            g.setColour (Palette::accentDark);
            g.fillEllipse (c - 3.5f, c - 3.5f, 7.0f, 7.0f);
        }
    });
}
} // namespace

void drawControlArtwork (ArtworkList& out, const ArtworkFonts&)
{
    out.push_back ({ "knob_S_front.png", drawKnobFront (smallKnob) });
    out.push_back ({ "knob_S_marks_range.png", drawKnobScale (smallKnob) });
    out.push_back ({ "knob_M_front.png", drawKnobFront (mediumKnob) });
    out.push_back ({ "knob_M_marks_range.png", drawKnobScale (mediumKnob) });
    out.push_back ({ "fader_handle_horizontal.png", drawFaderHandle (false) });
    out.push_back ({ "fader_handle_vertical.png", drawFaderHandle (true) });
    out.push_back ({ "checkbox_on.png", drawCheckbox (CheckState::on) });
    out.push_back ({ "checkbox_off.png", drawCheckbox (CheckState::off) });
    out.push_back ({ "checkbox_mousedown.png", drawCheckbox (CheckState::pressed) });
    out.push_back ({ "xy_active.png", drawXYHandle (true) });
    out.push_back ({ "xy_default.png", drawXYHandle (false) });
}
