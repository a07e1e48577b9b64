/*
 * Stores and refreshes the value of parameter widgets, either one at a time from the delegate or
 * by a depth-first walk over a component tree.
 */
#include "QMParameterComponent.h"

void QMParameterComponent::setValue (float newValue, bool repaintNow)
{
    value = newValue;
    if (repaintNow)
        repaint();
}

bool QMParameterComponent::syncFromDelegate (bool notifyDelegate)
{
    if (parameterDelegate == nullptr)
        return false;

    const float v = parameterDelegate->getParameterValue (parameterIndex);
    if (value == v)
        return false;

    setValueAndRepaint (v);
    // Reports the stored member rather than v, since an overridden setter may have kept something
    // else.
    if (notifyDelegate)
        parameterDelegate->parameterValueChanged (this, parameterIndex, value);
    return true;
}

void syncParameterComponents (juce::Component& root)
{
    syncParameterComponents (root, nullptr);
}

void syncParameterComponents (juce::Component& root, const juce::Component* skipped)
{
    const auto children = root.getChildren(); // a copy: syncing may change the tree
    for (auto* child : children)
    {
        if (child == skipped)
            continue;
        if (auto* parameterComponent = dynamic_cast<QMParameterComponent*> (child))
        {
            // Index -2 passes this test, so such a widget is still asked through the virtual call.
            if (parameterComponent->getParameterIndex() != -1)
                parameterComponent->syncFromDelegate (false);
            continue;
        }
        syncParameterComponents (*child, skipped);
    }
}
