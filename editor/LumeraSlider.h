#pragma once

#include "QMSlider.h"

class AssetPack;

// The framework's fader: its own thin grey track, a handle image from the pack for either
// orientation and a label baked into the background.
class LumeraSlider : public QMSlider
{
public:
    LumeraSlider();
    ~LumeraSlider() override = default;

    void setup (int parameterIndexToUse, QMParameterDelegate* delegate, AssetPack& pack,
                LabelPosition labelPosition, juce::String labelText, bool isHorizontal);

    // Writes the orientation settings that setup gives; both handle images stay loaded.
    void setOrientation (bool isHorizontal);

    void paint (juce::Graphics&) override;

    juce::Image horizontalHandleImage;
    juce::Image verticalHandleImage;

private:
    JUCE_DECLARE_NON_COPYABLE (LumeraSlider)
};
