/*
 * Paints a segmented level bar: a segment's index gives its threshold, the threshold its colour,
 * and the level compared with it decides whether it is lit. The bar runs from left to right or
 * from the bottom up. A valid first LED image switches the whole bar to images; otherwise plain
 * squares are filled.
 */
#include "QMMeters.h"

#include <cmath>

QMMeters::QMMeters()
{
    // Lets the mouse reach whatever lies beneath the bar.
    setInterceptsMouseClicks (false, false);
}

float QMMeters::segmentThreshold (int index, int count)
{
    // The square root narrows the dB steps towards the top: of 30 segments, index 0 gives -100, 15
    // about -25.8 and 29 about 3.2.
    return std::pow ((float) index / (float) count, 0.5f) * 105.0f - 100.0f;
}

int QMMeters::colourClassForThreshold (float thresholdDb)
{
    if (thresholdDb > -3.0f)
        return 2;
    if (thresholdDb > -13.0f)
        return 1;
    return 0;
}

bool QMMeters::isLit (float levelDb, float thresholdDb)
{
    // A segment at -20 dB lights only above -18. A NaN level fails the comparison and stays unlit.
    return levelDb - 2.0f > thresholdDb && levelDb > -99.9f;
}

void QMMeters::paintSegment (juce::Graphics& g, juce::Rectangle<float> area, int colourIndex)
{
    switch (colourIndex)
    {
        case 0: g.setColour (juce::Colour (0xff55dd55)); break;
        case 1: g.setColour (juce::Colour (0xffaaee55)); break;
        case 2: g.setColour (juce::Colour (0xffff5555)); break;
        case 3: g.setColour (juce::Colour (0xff202020)); break;
        default: break;
    }
    g.fillRect (area);
}

void QMMeters::paint (juce::Graphics& g)
{
    const float s = segmentSize;
    if (! (std::isfinite (s) && s > 0.0f) || segmentCount < 1)
        return;

    // The last segment ends at the far edge: 30 segments of size 4 on 149 pixels step by 5.
    const float length = horizontal ? (float) getWidth() : (float) getHeight();
    // A bar of one segment has no step; it draws that segment at the start.
    const float step = segmentCount >= 2 ? (length - s) / (float) (segmentCount - 1) : 0.0f;
    const bool useImages = ledImages[0].isValid();
    // drawImage uses the context's current opacity.
    if (useImages)
        g.setOpacity (1.0f);

    for (int i = 0; i < segmentCount && (i == 0 || segmentCount >= 2); ++i)
    {
        const float threshold = segmentThreshold (i, segmentCount);
        const int colourClass = colourClassForThreshold (threshold);
        const bool lit = isLit (level, threshold);

        const juce::Rectangle<float> area = horizontal ? juce::Rectangle<float> ((float) i * step, 0.0f, s, s)
                                                       : juce::Rectangle<float> (0.0f, (float) getHeight() - (float) i * step - s, s, s);
        if (useImages)
        {
            const auto& segmentImage = lit ? ledImages[colourClass] : offImage;
            if (segmentImage.isValid())
                g.drawImage (segmentImage, area, juce::RectanglePlacement::stretchToFit);
        }
        else
        {
            paintSegment (g, area, lit ? colourClass : 3);
        }
    }
}
