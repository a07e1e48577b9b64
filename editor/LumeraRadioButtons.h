#pragma once

#include "QMRadioButtons.h"

class AssetPack;

// The framework's radio group: buttons made from pack images with a baked label below each,
// laid out in a grid.
class LumeraRadioButtons : public QMRadioButtons
{
public:
    LumeraRadioButtons() = default;
    ~LumeraRadioButtons() override = default;

    // Appends one button drawn at half the selected image's pixel size. Returns false, changing
    // nothing, when the group already holds its ten buttons.
    bool addButton (AssetPack& pack, juce::Image selectedImg, juce::Image normalImg, juce::Image pressedImg,
                    juce::String buttonLabel);

    void resized() override;
    bool syncFromDelegate (bool notifyDelegate) override;

    float spacingX = 0.0f;
    float spacingY = 0.0f;
    int gridCount = 1; // at least 1

private:
    JUCE_DECLARE_NON_COPYABLE (LumeraRadioButtons)
};
