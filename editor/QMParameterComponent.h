#pragma once

#include "QMParameterDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Base of every parameter-bound widget: the normalised value it shows, the parameter it is bound to
// (-1 unbound; -2 for a widget that keeps two indices of its own) and its delegate.
class QMParameterComponent : public juce::Component
{
public:
    QMParameterComponent() = default;
    ~QMParameterComponent() override = default;

    virtual void setParameterDelegate (QMParameterDelegate* delegate) { parameterDelegate = delegate; }
    virtual void setValue (float newValue, bool repaintNow);
    virtual void setValueAndRepaint (float newValue) { setValue (newValue, true); }
    virtual float getValue() const { return value; }
    virtual void setParameterIndex (int index) { parameterIndex = index; }
    virtual int getParameterIndex() const { return parameterIndex; }
    virtual float getValueForParameter (int index) const { return getValue(); }
    virtual void setValueForParameter (int index, float newValue) { setValueAndRepaint (newValue); }

    // Takes the delegate's current value when it differs (NaN always differs); with notifyDelegate
    // the delegate hears of the new value. Returns whether anything changed.
    virtual bool syncFromDelegate (bool notifyDelegate);

    QMParameterDelegate* parameterDelegate = nullptr;
    float value = 0.0f;
    int parameterIndex = -1;

private:
    JUCE_DECLARE_NON_COPYABLE (QMParameterComponent)
};

// Brings every bound widget below root to its parameter's value, hidden ones included; unbound
// widgets (-1) and everything inside any parameter widget are skipped. Nobody is notified.
void syncParameterComponents (juce::Component& root);

// The same, leaving out the subtree of skipped (when not null): one that holds no bound widget
// but may hold thousands of components.
void syncParameterComponents (juce::Component& root, const juce::Component* skipped);
