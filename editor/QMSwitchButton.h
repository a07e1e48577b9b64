#pragma once

#include "QMBackgroundElement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A two-state image button: a click (press and release on it) toggles it.
class QMSwitchButton : public juce::Component,
                       public QMBackgroundElement
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void switchToggled (bool on) = 0;
    };

    QMSwitchButton() = default;
    ~QMSwitchButton() override = default;

    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // The button takes the mouse only where it draws: on its image, or anywhere on the fallback.
    bool hitTest (int x, int y) override;

    virtual void paintFallback (juce::Graphics&);

    // Where paint puts the image shown now (centred at half its pixel size), or the whole button
    // when it draws the fallback.
    juce::Rectangle<float> getDrawnArea() const;

    std::function<void (QMSwitchButton&, bool)> onToggle;
    bool switchedOn = false;
    bool pressed = false;
    juce::Image onImage, offImage, pressedImage;
    Delegate* delegate = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE (QMSwitchButton)
};
