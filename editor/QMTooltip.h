#pragma once

#include "LabelPosition.h"
#include "QMTooltipParent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// A fading tooltip placed around a target inside the nearest QMTooltipParent. show() fades it in;
// the owner clears `shown` to fade it out; the 16 ms timer runs until it has faded to 0.
class QMTooltip : public juce::Component,
                  public juce::Timer
{
public:
    QMTooltip();
    ~QMTooltip() override = default;

    virtual void paintBackground (juce::Graphics& g);
    virtual void paintText (juce::Graphics& g);
    virtual void show (juce::Component* target, int width, int height, LabelPosition position, float gap,
                       juce::Point<float> offset, int justificationFlags);

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    float borderThickness = 0.5f;
    bool shown = false;
    juce::String text;
    std::uint32_t textColour = 0xa0000000;
    std::uint32_t backgroundColour = 0xd0ffffe0;
    std::uint32_t outlineColour = 0xa0000000;
    juce::Font font;
    float fadeLevel = 0.0f;
    float fadeStep = 0.1f;
    float cornerSize = 2.0f;
    int justification = juce::Justification::centred;

    static constexpr int timerIntervalMs = 16;

private:
    JUCE_DECLARE_NON_COPYABLE (QMTooltip)
};
