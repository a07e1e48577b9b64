/*
 * Ties a parameter value to a two-state button. Values from outside pass through setValue, which
 * switches the button; a toggle by the user comes back through switchToggled and is reported as 1
 * or 0.
 */
#include "QMCheckbox.h"

QMCheckbox::QMCheckbox()
{
    switchButton.delegate = this;
    addAndMakeVisible (switchButton);
    // The button covers the checkbox: its enter and exit are the checkbox's hover.
    switchButton.addMouseListener (this, false);
}

void QMCheckbox::mouseEnter (const juce::MouseEvent&)
{
    if (hover.entered() && parameterDelegate != nullptr)
        parameterDelegate->parameterHoverStarted (this, parameterIndex);
}

void QMCheckbox::mouseExit (const juce::MouseEvent& e)
{
    if (hover.exited (*this, e) && parameterDelegate != nullptr)
        parameterDelegate->parameterHoverEnded (this, parameterIndex);
}

bool QMCheckbox::hitTest (int x, int y)
{
    // The drawn area is in the button's coordinates and is moved into the checkbox's before the
    // test.
    return switchButton.getDrawnArea().translated ((float) switchButton.getX(), (float) switchButton.getY())
        .contains ((float) x, (float) y);
}

void QMCheckbox::resized()
{
    switchButton.setBounds (0, 0, getWidth(), getHeight());
}

void QMCheckbox::setValue (float newValue, bool update)
{
    if (newValue == value)
        return;

    value = newValue;
    if (update)
    {
        // Only the button is two-state: 0.7 shows as on, but value stays 0.7.
        switchButton.switchedOn = newValue >= 0.5f;
        switchButton.repaint();
    }
}

void QMCheckbox::setValueAndRepaint (float newValue)
{
    setValue (newValue, true);
}

void QMCheckbox::setValueForParameter (int, float newValue)
{
    setValue (newValue, true);
}

void QMCheckbox::switchToggled (bool on)
{
    const float newValue = on ? 1.0f : 0.0f;

    if (parameterDelegate != nullptr)
    {
        // The change has to lie between the start and end of the gesture.
        parameterDelegate->parameterGestureStarted (this, parameterIndex);
        parameterDelegate->parameterValueChanged (this, parameterIndex, newValue);
    }

    // Stored directly, since the button is where the new state came from and needs no update.
    value = newValue;

    if (parameterDelegate != nullptr)
        parameterDelegate->parameterGestureEnded (this, parameterIndex);
}
