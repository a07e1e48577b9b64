#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The browser lists' thin scroll bar: a grey track with a light rounded thumb, always vertical.
class ScrollerLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;
};
