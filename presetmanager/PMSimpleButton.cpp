/*
 * Turns a press and a release into one delegate call and draws the image that matches the state.
 * mouseDown arms the button; mouseUp disarms it and reports the click. Until setImages has
 * supplied a delegate and a normal image, clicks go nowhere and paint falls back to the caption.
 */
#include "PMSimpleButton.h"

void PMSimpleButton::setImages (const juce::Image& normal, const juce::Image& pressedState, const juce::Image& disabled,
                                Delegate* newDelegate, float width, float height)
{
    normalImage = normal;
    pressedImage = pressedState;
    disabledImage = disabled;
    delegate = newDelegate;
    imageWidth = width;
    imageHeight = height;
}

void PMSimpleButton::setEnabled (bool shouldBeEnabled)
{
    if (enabled == shouldBeEnabled)
        return;
    enabled = shouldBeEnabled;
    repaint();
}

void PMSimpleButton::mouseDown (const juce::MouseEvent&)
{
    if (! enabled)
        return;
    pressed = true;
    repaint();
}

void PMSimpleButton::mouseUp (const juce::MouseEvent& event)
{
    if (! enabled || ! pressed)
        return;
    // Cleared before the delegate runs, so a repaint during the call no longer shows the button as
    // pressed.
    pressed = false;

    const auto p = event.getEventRelativeTo (this).getPosition();
    // The delegate may run a modal file dialog, during which the host can close the editor.
    const juce::Component::SafePointer<PMSimpleButton> self (this);
    if (p.x >= 0 && p.x < getWidth() && p.y >= 0 && p.y < getHeight() && delegate != nullptr)
        delegate->buttonClicked (this);
    if (self != nullptr)
        repaint();
}

void PMSimpleButton::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    if (normalImage.isNull())
    {
        g.fillAll (juce::Colour (0xff000000));
        g.setColour (juce::Colour (enabled ? 0xffffffff : 0xff808080));
        g.setFont (14.0f);
        g.drawText (caption, 0, 0, w, h, juce::Justification::centred, true);
        return;
    }

    juce::Rectangle<float> target (0.0f, 0.0f, (float) w, (float) h);
    // A 48 by 24 image in a 60 by 30 button lands at (6, 3); one wider than the button gets a
    // negative x and is clipped.
    if (imageWidth > 0.0f && imageHeight > 0.0f)
        target = { (float) (w / 2.0 - imageWidth / 2.0), (float) (h / 2.0 - imageHeight / 2.0), imageWidth, imageHeight };

    // Disabled outranks pressed.
    const auto& image = ! enabled ? disabledImage : pressed ? pressedImage : normalImage;
    if (image.isValid())
        g.drawImage (image, target, juce::RectanglePlacement::stretchToFit);
}
