#pragma once

#include "QMMeters.h"

class AssetPack;

// The stereo pair of vertical LED bars; the owner writes each bar's level and repaints it.
class LumeraMeters : public juce::Component
{
public:
    LumeraMeters() = default;
    ~LumeraMeters() override = default;

    void setup (AssetPack& pack);
    void resized() override;

    QMMeters leftMeter;
    QMMeters rightMeter;

private:
    JUCE_DECLARE_NON_COPYABLE (LumeraMeters)
};
