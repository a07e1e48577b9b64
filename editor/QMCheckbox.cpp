#include "QMCheckbox.h"

QMCheckbox::QMCheckbox()
{
    switchButton.delegate = this;
    addAndMakeVisible (switchButton);
}

void QMCheckbox::mouseEnter (const juce::MouseEvent&)
{
    if (parameterDelegate != nullptr)
        parameterDelegate->parameterHoverStarted (this, parameterIndex);
}

void QMCheckbox::mouseExit (const juce::MouseEvent&)
{
    if (parameterDelegate != nullptr)
        parameterDelegate->parameterHoverEnded (this, parameterIndex);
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
        parameterDelegate->parameterGestureStarted (this, parameterIndex);
        parameterDelegate->parameterValueChanged (this, parameterIndex, newValue);
    }

    value = newValue;

    if (parameterDelegate != nullptr)
        parameterDelegate->parameterGestureEnded (this, parameterIndex);
}
