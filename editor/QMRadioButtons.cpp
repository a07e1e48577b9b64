/*
 * Shows one parameter as a row or column of buttons and converts between its value and a button
 * index. A click runs from RadioButton::mouseUp to the group's buttonClicked, which selects the
 * button, computes the value and reports it as one whole gesture. A value from outside goes the
 * other way, through indexForValue and selectButton, and is not reported. The buttons hold plain
 * flags and colours that their owner writes, and they report nothing until they have a delegate.
 */
#include "QMRadioButtons.h"

#include <cmath>

//==============================================================================
void QMRadioButtons::RadioButton::setup (juce::Image normal, juce::Image selectedImg, juce::Image pressedImg,
                                         QMRadioButtonDelegate* newDelegate, int newIndex)
{
    index = newIndex;
    delegate = newDelegate;
    // A button that is set up again starts unselected, so its owner has to select it afterwards.
    // Text, font and colours stay as they were.
    pressed = false;
    selected = false;
    hovered = false;
    normalImage = normal;
    selectedImage = selectedImg;
    pressedImage = pressedImg;
    repaint();
}

void QMRadioButtons::RadioButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    if (delegate != nullptr)
        delegate->buttonHoverStarted (index);
    repaint();
}

void QMRadioButtons::RadioButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    if (delegate != nullptr)
        delegate->buttonHoverEnded (index);
    repaint();
}

void QMRadioButtons::RadioButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void QMRadioButtons::RadioButton::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;
    const auto p = e.getPosition();
    // JUCE sends mouseUp to the component that was pressed, so dragging off before the release
    // cancels the click. A button already selected does not report again.
    const bool inside = p.x >= 0 && p.x < getWidth() && p.y >= 0 && p.y < getHeight();
    if (inside && ! selected && delegate != nullptr)
        delegate->buttonClicked (index);
    repaint();
}

void QMRadioButtons::RadioButton::paint (juce::Graphics& g)
{
    if (! normalImage.isValid())
    {
        paintFallback (g, getLocalBounds(), index);
        return;
    }

    // Selected outranks pressed. Without a pressed image, the selected one already shows while the
    // mouse is held.
    const juce::Image* chosen = &normalImage;
    if (selected)
        chosen = &selectedImage;
    else if (pressed)
        chosen = pressedImage.isValid() ? &pressedImage : &selectedImage;

    g.drawImage (*chosen, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}

void QMRadioButtons::RadioButton::paintFallback (juce::Graphics& g, juce::Rectangle<int> bounds, int buttonIndex)
{
    const auto fill = selected ? selectedFillColour : hovered ? hoverFillColour : normalFillColour;
    const auto textColour = selected ? selectedTextColour : hovered ? hoverTextColour : normalTextColour;

    g.setColour (juce::Colour (fill));
    g.fillRect (bounds);

    static const juce::String letters ("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Without a text, button 0 shows A and button 1 shows B.
    const auto shown = text.isNotEmpty() ? text : letters.substring (buttonIndex, buttonIndex + 1);

    g.setColour (juce::Colour (textColour));
    g.setFont (font);
    g.drawText (shown, bounds, juce::Justification::centred, true);
}

//==============================================================================
QMRadioButtons::QMRadioButtons()
{
    // The buttons' own colours start at 0, which is fully transparent. Call this again after
    // changing the group's colours.
    applyFallbackColours();
    // All ten are listened to, used or not, so count may be set later.
    for (auto& entry : entries)
        entry.button.addMouseListener (this, false);
}

void QMRadioButtons::applyFallbackColours()
{
    for (auto& entry : entries)
    {
        auto& b = entry.button;
        b.normalTextColour = normalTextColour;
        b.selectedTextColour = selectedTextColour;
        b.hoverTextColour = hoverTextColour;
        b.normalFillColour = normalFillColour;
        b.selectedFillColour = selectedFillColour;
        b.hoverFillColour = hoverFillColour;
    }
}

void QMRadioButtons::mouseEnter (const juce::MouseEvent&)
{
    // Moving between a button and a gap also raises enter and exit events; the delegate is told
    // only when hover reports a change for the group.
    if (! hover.entered())
        return;
    if (parameterDelegate != nullptr)
        parameterDelegate->parameterHoverStarted (this, parameterIndex);
    repaint();
}

void QMRadioButtons::mouseExit (const juce::MouseEvent& e)
{
    if (! hover.exited (*this, e))
        return;
    if (parameterDelegate != nullptr)
        parameterDelegate->parameterHoverEnded (this, parameterIndex);
    repaint();
}

void QMRadioButtons::resized()
{
    // The position stays a float and is truncated only on placing, so fractions do not add up:
    // widths of 10.5 without spacing start at 0, 10 and 21. A changed count or entry size takes
    // effect when this runs again.
    float position = 0.0f;
    for (int i = 0; i < usedButtons(); ++i)
    {
        auto& entry = entries[(size_t) i];
        if (vertical)
        {
            entry.button.setBounds (0, (int) position, (int) entry.width, (int) entry.height);
            position += entry.height + entry.spacing;
        }
        else
        {
            entry.button.setBounds ((int) position, 0, (int) entry.width, (int) entry.height);
            position += entry.width + entry.spacing;
        }
    }
}

int QMRadioButtons::indexForValue (float v) const noexcept
{
    // For n = 4 and v = 0.5, bucketed gives round (2) = 2, truncated trunc (1.5) = 1 and rounded
    // round (1.5) = 2.
    const auto n = (float) usedButtons();
    float mapped = 0.0f;
    switch (indexMapping)
    {
        // The upper limit keeps v = 1 on the last button: for n = 4, min (4, 3) = 3.
        case bucketed:  mapped = std::fmin (std::round (n * v), n - 1.0f); break;
        case truncated: mapped = std::trunc ((n - 1.0f) * v); break;
        case rounded:
        default:        mapped = std::round ((n - 1.0f) * v); break;
    }

    // Only whole numbers of a button's range are converted; NaN and far-off values select nothing.
    if (! (mapped >= 0.0f && mapped < (float) maxButtons))
        return -1;
    return (int) mapped;
}

// An index of -1 matches no button and so clears the selection.
void QMRadioButtons::selectButton (int buttonIndex)
{
    for (int i = 0; i < usedButtons(); ++i)
    {
        auto& button = entries[(size_t) i].button;
        button.selected = (i == buttonIndex);
        button.repaint();
    }
}

void QMRadioButtons::setValueAndRepaint (float newValue)
{
    // Keeps the exact number, not the button's own: with three buttons under rounded, 0.4 selects
    // index 1 and stays 0.4.
    value = newValue;
    selectButton (indexForValue (newValue));
}

void QMRadioButtons::buttonClicked (int buttonIndex)
{
    selectButton (buttonIndex);

    // With one button there is nothing to divide by: its button stands for 0.
    float newValue = 0.0f;
    const int n = usedButtons();
    // Follows the divisor indexForValue multiplies by: button 2 of 4 sends 2 / 4 = 0.5 when
    // bucketed, otherwise 2 / 3.
    if (indexMapping == bucketed)
        newValue = n > 0 ? (float) buttonIndex / (float) n : 0.0f;
    else
        newValue = n > 1 ? (float) buttonIndex / (float) (n - 1) : 0.0f;
    newValue = juce::jlimit (0.0f, 1.0f, newValue);
    // Stored before the delegate is called, so a callback that reads the widget sees the new
    // value.
    value = newValue;

    if (parameterDelegate != nullptr)
    {
        // A click has no duration, so start, change and end go out together.
        parameterDelegate->parameterGestureStarted (this, parameterIndex);
        parameterDelegate->parameterValueChanged (this, parameterIndex, newValue);
        parameterDelegate->parameterGestureEnded (this, parameterIndex);
    }
}
