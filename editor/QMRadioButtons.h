#pragma once

#include "QMBackgroundElement.h"
#include "QMParameterComponent.h"
#include "QMRadioButtonDelegate.h"
#include "WidgetHover.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// One parameter shown as a choice among up to ten image buttons, exactly one of them selected. The
// group hears its buttons' mouse events, so its hover covers the buttons and the gaps alike.
class QMRadioButtons : public QMParameterComponent,
                       public QMRadioButtonDelegate,
                       public QMBackgroundElement
{
public:
    static constexpr int maxButtons = 10;

    // One image button that knows its index and reports to its delegate (a group or a tab bar).
    class RadioButton : public juce::Component,
                        public QMBackgroundElement
    {
    public:
        RadioButton() = default;
        ~RadioButton() override = default;

        void setup (juce::Image normal, juce::Image selectedImg, juce::Image pressedImg,
                    QMRadioButtonDelegate* newDelegate, int newIndex);

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        virtual void paintFallback (juce::Graphics&, juce::Rectangle<int> bounds, int buttonIndex);

        juce::Image normalImage, selectedImage, pressedImage;
        int index = 0;
        bool selected = false;
        bool hovered = false;
        QMRadioButtonDelegate* delegate = nullptr;
        juce::String text;
        bool pressed = false;
        juce::Font font;

        // Used only when the button has no normal image.
        juce::uint32 normalTextColour = 0, selectedTextColour = 0, hoverTextColour = 0;
        juce::uint32 normalFillColour = 0, selectedFillColour = 0, hoverFillColour = 0;

        JUCE_DECLARE_NON_COPYABLE (RadioButton)
    };

    enum IndexMapping
    {
        rounded = 0,
        bucketed = 1,
        truncated = 2
    };

    struct ButtonEntry
    {
        RadioButton button;
        float width = 0.0f;
        float height = 0.0f;
        float spacing = 0.0f;
    };

    QMRadioButtons();
    ~QMRadioButtons() override = default;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void resized() override;
    void setValueAndRepaint (float newValue) override;

    void buttonClicked (int buttonIndex) override;
    void buttonHoverStarted (int buttonIndex) override {}
    void buttonHoverEnded (int buttonIndex) override {}

    // The button a value maps to under the current mapping and count, or -1 for none
    // (a value that is not finite, or one that maps outside the buttons).
    int indexForValue (float normalisedValue) const noexcept;

    // Marks the button at index selected and every other one unselected, repainting each.
    void selectButton (int buttonIndex);

    // Buttons in use: count, kept within the ten entries (owners of a plain group fill the entries
    // and count themselves).
    int usedButtons() const noexcept { return juce::jlimit (0, maxButtons, count); }

    // Copies the group's six fallback colours into every button.
    void applyFallbackColours();

    bool vertical = false;
    std::array<ButtonEntry, maxButtons> entries;
    int count = 0;
    IndexMapping indexMapping = rounded;

    // The group's own fallback colours; the constructor gives them to every button.
    juce::uint32 normalTextColour = 0xa0e0e0e0, selectedTextColour = 0xf0f0f0f0, hoverTextColour = 0xf0ffffff;
    juce::uint32 normalFillColour = 0xf0202020, selectedFillColour = 0xa0202020, hoverFillColour = 0xf0202020;

private:
    WidgetHover hover;

    JUCE_DECLARE_NON_COPYABLE (QMRadioButtons)
};
