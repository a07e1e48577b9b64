#pragma once

#include "QMCheckbox.h"

class AssetPack;

// The framework's checkbox: a fixed 32 x 32 box with three pack images and a baked label, moved
// 16 pixels towards the box once when it is first placed.
class LumeraCheckbox : public QMCheckbox
{
public:
    LumeraCheckbox() = default;
    ~LumeraCheckbox() override = default;

    void setup (int parameterIndexToUse, QMParameterDelegate* delegate, AssetPack& pack, juce::String labelText,
                LabelPosition labelPosition);

    // (x, y) lies 8 pixels inside the box's top-left corner.
    virtual void placeAt (int x, int y);

    int placedLabelPosition = -1;
    juce::Point<float> baseLabelOffset;
    juce::Point<float> adjustedLabelOffset;
    bool placed = false;

private:
    JUCE_DECLARE_NON_COPYABLE (LumeraCheckbox)
};
