#pragma once

#include "QMBackgroundElement.h"
#include "QMParameterComponent.h"
#include "QMSwitchButton.h"

// A parameter shown as on (0.5 and above) or off by a switch button that fills the checkbox.
// Each toggle reaches the host as one complete gesture.
class QMCheckbox : public QMParameterComponent,
                   public QMBackgroundElement,
                   public QMSwitchButton::Delegate
{
public:
    QMCheckbox();
    ~QMCheckbox() override = default;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void resized() override;

    // With update false the value is stored but the button keeps its state.
    void setValue (float newValue, bool update) override;
    void setValueAndRepaint (float newValue) override;
    void setValueForParameter (int index, float newValue) override;

    void switchToggled (bool on) override;

    QMSwitchButton switchButton;

private:
    JUCE_DECLARE_NON_COPYABLE (QMCheckbox)
};
