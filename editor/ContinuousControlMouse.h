#pragma once

#include "QMParameterComponent.h"

// The double-click and wheel behaviour that the knob and the slider share.
namespace ContinuousControlMouse
{
// The parameter's default, sent as a gesture of its own.
void resetToDefault (QMParameterComponent& control);

// One wheel turn changes the value without a gesture; Alt makes it ten times finer.
void applyWheelTurn (QMParameterComponent& control, const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel);
} // namespace ContinuousControlMouse
