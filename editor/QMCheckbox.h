#pragma once

#include "QMBackgroundElement.h"
#include "QMParameterComponent.h"
#include "QMSwitchButton.h"
#include "WidgetHover.h"

// A parameter shown as on (0.5 and above) or off by a switch button that fills the checkbox.
// Each toggle reaches the host as one complete gesture. The checkbox takes the mouse only where its
// button draws, so a control beneath the rest of its box keeps its presses; it hears its button's
// mouse events, so the hover it reports is the mouse over the drawn box.
class QMCheckbox : public QMParameterComponent,
                   public QMBackgroundElement,
                   public QMSwitchButton::Delegate
{
public:
    QMCheckbox();
    ~QMCheckbox() override = default;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void resized() override;

    // With update false the value is stored but the button keeps its state.
    void setValue (float newValue, bool update) override;
    void setValueAndRepaint (float newValue) override;
    void setValueForParameter (int index, float newValue) override;

    void switchToggled (bool on) override;

    QMSwitchButton switchButton;

private:
    WidgetHover hover;

    JUCE_DECLARE_NON_COPYABLE (QMCheckbox)
};
