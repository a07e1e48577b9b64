/*
 * Both functions store the new value in the control, report it to the delegate and repaint.
 * Without a delegate the reset does nothing, while the wheel still moves the control.
 */
#include "ContinuousControlMouse.h"

#include "WidgetMath.h"

namespace ContinuousControlMouse
{
void resetToDefault (QMParameterComponent& control)
{
    auto* delegate = control.parameterDelegate;
    if (! control.isEnabled() || delegate == nullptr)
        return;

    const int index = control.parameterIndex;
    control.value = delegate->getParameterDefaultValue (index);
    // The change has to lie between start and end for the delegate to see one complete gesture.
    delegate->parameterGestureStarted (&control, index);
    delegate->parameterValueChanged (&control, index, control.value);
    delegate->parameterGestureEnded (&control, index);
    control.repaint();
}

void applyWheelTurn (QMParameterComponent& control, const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! control.isEnabled())
        return;

    // A deltaY of 0.5 moves the value by 0.1, or by 0.01 with Alt.
    const double step = (double) wheel.deltaY * (e.mods.isAltDown() ? 0.02 : 0.2);
    control.value = WidgetMath::clampUnit ((float) (step + (double) WidgetMath::finiteOrZero (control.value)));

    if (control.parameterDelegate != nullptr)
        control.parameterDelegate->parameterValueChanged (&control, control.parameterIndex, control.value);
    control.repaint();
}
} // namespace ContinuousControlMouse
