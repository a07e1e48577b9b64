#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The preset manager's one button: draws its normal, pressed or disabled image, keeps its own
// enabled flag (never the component's enablement) and reports a click when released inside.
class PMSimpleButton : public juce::Component
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void buttonClicked (PMSimpleButton* button) = 0;
    };

    PMSimpleButton() = default;
    ~PMSimpleButton() override = default;

    // An image size with both dimensions above 0 is drawn centred at that size; otherwise the
    // image is stretched over the button. Does not repaint.
    void setImages (const juce::Image& normal, const juce::Image& pressed, const juce::Image& disabled,
                    Delegate* delegate, float imageWidth, float imageHeight);

    // Repaints only when the flag changes.
    void setEnabled (bool shouldBeEnabled);
    bool isButtonEnabled() const noexcept { return enabled; }
    bool isPressed() const noexcept { return pressed; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    // Shown only by the fallback drawing, when there is no normal image.
    juce::String caption;

private:
    juce::Image normalImage, pressedImage, disabledImage;
    float imageWidth = 0.0f, imageHeight = 0.0f;
    Delegate* delegate = nullptr;
    bool enabled = true;
    bool pressed = false;

    JUCE_DECLARE_NON_COPYABLE (PMSimpleButton)
};
