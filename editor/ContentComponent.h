#pragma once

#include "QMTooltipParent.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's single content area: pages, tab bar, meters, preset bar and the value tooltip live
// in it, and tooltips attach to it.
class ContentComponent : public juce::Component,
                         public QMTooltipParent
{
public:
    ContentComponent() = default;
    ~ContentComponent() override = default;

    void paint (juce::Graphics& g) override { g.fillAll (fillColour); }

    juce::Colour fillColour { juce::Colours::transparentBlack };

private:
    JUCE_DECLARE_NON_COPYABLE (ContentComponent)
};
