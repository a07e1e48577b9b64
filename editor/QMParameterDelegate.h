/*
 * Declares the callbacks by which widgets report hovers, gestures and values, and read texts,
 * names, defaults and current values back. Apart from the text and name placeholders, the defaults
 * do nothing or return 0.
 */
#pragma once

#include <juce_core/juce_core.h>

// A forward declaration is enough for pointers and avoids a circular include.
class QMParameterComponent;

// The only road between parameter widgets and host parameters, all by parameter index.
class QMParameterDelegate
{
public:
    virtual ~QMParameterDelegate() = default;

    virtual void parameterValueChanged (QMParameterComponent* component, int parameterIndex, float value) {}
    virtual void parameterHoverStarted (QMParameterComponent* component, int parameterIndex) {}
    virtual void parameterHoverEnded (QMParameterComponent* component, int parameterIndex) {}
    // In a drag, value changes fall between this call and parameterGestureEnded.
    virtual void parameterGestureStarted (QMParameterComponent* component, int parameterIndex) {}
    virtual void parameterGestureEnded (QMParameterComponent* component, int parameterIndex) {}
    virtual juce::String getParameterText (int parameterIndex) { return "strVal"; }
    virtual juce::String getParameterName (int parameterIndex) { return "PAR" + juce::String (parameterIndex); }
    virtual float getParameterDefaultValue (int parameterIndex) { return 0.0f; }
    virtual float getParameterValue (int parameterIndex) { return 0.0f; }
};
