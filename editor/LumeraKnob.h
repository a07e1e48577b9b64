#pragma once

#include "QMImageKnob.h"

class AssetPack;

// The framework's knob in sizes S (1) and M (2): a rotating front image over a scale image and label
// baked into the background. Size 0 draws a vector knob instead.
class LumeraKnob : public QMImageKnob
{
public:
    LumeraKnob() = default;
    ~LumeraKnob() override = default;

    void setup (int parameterIndexToUse, QMParameterDelegate* delegate, AssetPack& pack, int size,
                juce::String labelText);

    // Top-left corner at (x, y), sized to half the front image's pixel size.
    virtual void placeAt (float x, float y);

    void paint (juce::Graphics&) override;

    int knobSize = 0;
    float knobWidth = 0.0f;
    float knobHeight = 0.0f;

private:
    void paintVectorKnob (juce::Graphics&);

    JUCE_DECLARE_NON_COPYABLE (LumeraKnob)
};
