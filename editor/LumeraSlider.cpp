/*
 * Draws a fader as a rounded track with an image handle on top, in either orientation. setup loads
 * both handle images up front, so setOrientation can switch between them later without the asset
 * pack.
 */
#include "LumeraSlider.h"

#include "AssetPack.h"

LumeraSlider::LumeraSlider()
{
    value = 0.5f;
    trackColour = 0xff333333;
}

void LumeraSlider::setup (int parameterIndexToUse, QMParameterDelegate* delegate, AssetPack& pack,
                          LabelPosition labelPosition, juce::String labelText, bool isHorizontal)
{
    horizontalHandleImage = loadImage (pack, "fader_handle_horizontal.png");
    verticalHandleImage = loadImage (pack, "fader_handle_vertical.png");

    parameterIndex = parameterIndexToUse;
    parameterDelegate = delegate;

    // Must follow the image loading, because it copies one of the two images into handleImage.
    setOrientation (isHorizontal);

    LabelStyle style (0xff4a4a4a, 24.0f, loadFont (pack, "fonts/overpass-regular.ttf"), labelPosition);
    style.offsetX = 0.0f;
    style.offsetY = 0.0f;
    setImageAndLabel (juce::Image(), labelText, style);

    trackWidth = 2.0f;
}

// Swaps image and handle size together so that the handle isn't stretched to the other shape. It
// doesn't repaint, so a caller switching a visible slider has to do that.
void LumeraSlider::setOrientation (bool isHorizontal)
{
    horizontal = isHorizontal;
    if (isHorizontal)
    {
        handleImage = horizontalHandleImage;
        handleWidth = 14.0f;
        handleHeight = 42.0f;
    }
    else
    {
        handleImage = verticalHandleImage;
        handleWidth = 38.0f;
        handleHeight = 18.0f;
    }
}

void LumeraSlider::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff868a8d));
    g.fillRoundedRectangle (getTrackBounds (trackWidth), 1.5f);

    // Without a handle image the track alone is drawn.
    if (! handleImage.isValid())
        return;

    g.drawImage (handleImage, getHandleBounds(), juce::RectanglePlacement::stretchToFit);
}
