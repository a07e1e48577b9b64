#pragma once

#include "QMBackgroundElement.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One LED bar: segmentCount square segments of side segmentSize, lit up to the level (dB) that the
// owner writes. Segment colours follow their thresholds: green, yellow above -13 dB, red above -3 dB.
class QMMeters : public juce::Component,
                 public QMBackgroundElement
{
public:
    QMMeters();
    ~QMMeters() override = default;

    void paint (juce::Graphics& g) override;
    void resized() override {}

    // Fallback drawing of one segment: 0 green, 1 yellow, 2 red, 3 unlit.
    virtual void paintSegment (juce::Graphics& g, juce::Rectangle<float> area, int colourIndex);

    // Threshold of segment i of n, in dB: 105 sqrt(i / n) - 100.
    static float segmentThreshold (int index, int count);
    // 0 green, 1 yellow, 2 red.
    static int colourClassForThreshold (float thresholdDb);
    static bool isLit (float levelDb, float thresholdDb);

    juce::Image ledImages[3];
    juce::Image offImage;
    float segmentSize = 4.0f;
    bool horizontal = true;
    int segmentCount = 30;
    float level = -100.0f;

private:
    JUCE_DECLARE_NON_COPYABLE (QMMeters)
};
