#pragma once

#include "PMSimpleButton.h"
#include "PresetEntry.h"
#include "PresetManagerStyle.h"

// The preset bar: the current preset's name between a previous and a next arrow. A click on the
// bar outside the arrows asks for the browser; the arrows ask to step. It decides nothing itself.
class PMRevealButton : public juce::Component,
                       public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void revealPresetManager() = 0;
        virtual void selectNextPreset() = 0;
        virtual void selectPreviousPreset() = 0;
        virtual bool hasNextPreset() = 0;
        virtual bool hasPreviousPreset() = 0;
    };

    PMRevealButton (Delegate* delegate, PresetManagerStyle style);
    ~PMRevealButton() override = default;

    // Shows the entry and enables each arrow by the delegate's answer.
    void setPresetEntry (const PresetEntry& entry);
    const PresetEntry& getPresetEntry() const noexcept { return shownEntry; }
    bool isPressed() const noexcept { return pressed; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (PMSimpleButton* button) override;

    PMSimpleButton previousButton, nextButton;

private:
    int previousOffsetX = 0, previousOffsetY = 0, nextOffsetX = 0, nextOffsetY = 0;
    PresetManagerStyle style;
    int justification = juce::Justification::centred;
    bool pressed = false;
    Delegate* delegate;
    PresetEntry shownEntry;
    int textAdjustX = 0, textAdjustY = 0, textAdjustWidth = 0, textAdjustHeight = 0;

    JUCE_DECLARE_NON_COPYABLE (PMRevealButton)
};
