/*
 * Loads a knob's images and label style for the chosen size and draws the knob. setup measures the
 * front image, and placeAt turns that measure into bounds, so setup has to come first. Painting
 * goes to the image knob base class unless the size is 0, which is drawn with vector shapes.
 */
#include "LumeraKnob.h"

#include "AssetPack.h"
#include "WidgetMath.h"

void LumeraKnob::setup (int parameterIndexToUse, QMParameterDelegate* delegate, AssetPack& pack, int size,
                        juce::String labelText)
{
    knobSize = size;
    const juce::String letter = size == 1 ? "S" : size == 2 ? "M" : "";

    const auto front = loadImage (pack, ("knob_" + letter + "_front.png").toRawUTF8());
    // Half the pixel size, or 0 if the image is missing, in which case placeAt gives the knob
    // empty bounds.
    knobWidth = front.isValid() ? (float) front.getWidth() * 0.5f : 0.0f;
    knobHeight = front.isValid() ? (float) front.getHeight() * 0.5f : 0.0f;

    parameterIndex = parameterIndexToUse;
    parameterDelegate = delegate;
    frontImage = front;

    const bool small = size == 1;
    LabelStyle style (0xff4a4a4a, small ? 24.0f : 30.0f,
                      loadFont (pack, small ? "fonts/overpass-regular.ttf" : "fonts/overpass-semibold.ttf"),
                      LabelPosition::below);
    style.offsetX = 0.0f;
    style.offsetY = 10.0f;

    const auto scale = loadImage (pack, ("knob_" + letter + "_marks_range.png").toRawUTF8());
    setImageAndLabel (scale, labelText, style);
}

void LumeraKnob::placeAt (float x, float y)
{
    // Fractions are dropped: a front image 85 pixels wide gives 42.5 and a component 42 wide.
    setBounds (WidgetMath::truncateToInt (x), WidgetMath::truncateToInt (y),
               WidgetMath::truncateToInt (knobWidth), WidgetMath::truncateToInt (knobHeight));
}

void LumeraKnob::paint (juce::Graphics& g)
{
    if (knobSize != 0)
        QMImageKnob::paint (g);
    else
        paintVectorKnob (g);
}

void LumeraKnob::paintVectorKnob (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const float angle = valueToAngle (WidgetMath::finiteOrZero (value));
    // Converts a clockwise angle from the top into one for sin and cos with y pointing down. In a
    // 40 x 40 knob, angle 0 puts the marker's centre at (20, 2) and a quarter turn puts it at (38,
    // 20).
    const float b = (float) (juce::MathConstants<double>::pi - (double) angle);

    g.setColour (juce::Colour (0xfffafafa));
    g.fillRect (0.0f, 0.0f, w, h);
    g.setColour (juce::Colour (0xff4a4a4a));

    const float rx = (w - 4.0f) * 0.5f;
    // At a width of 4 or less no radius is left, so the ring is skipped.
    if (rx > 0.0f)
    {
        const float ry = (h - 4.0f) * 0.5f;
        juce::Path ring;
        // The arc stops 0.3 radians short of the angle on both sides, leaving a gap where the
        // marker sits on the same radius.
        ring.addCentredArc (rx + 2.0f, ry + 2.0f, rx, ry, 0.0f, angle + 0.3f,
                            angle + juce::MathConstants<float>::twoPi - 0.3f, true);
        g.strokePath (ring, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    g.fillRect (w * 0.5f + std::sin (b) * (w * 0.5f - 2.0f) - 1.5f,
                h * 0.5f + std::cos (b) * (h * 0.5f - 2.0f) - 1.5f, 3.0f, 3.0f);
}
