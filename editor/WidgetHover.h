#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The hover of a widget built from inner components that take the mouse themselves. JUCE reports
// enter and exit per component, so moving between the parts would end and restart the hover; this
// gives one start when the mouse comes onto any part and one end when it leaves them all. The
// widget listens to its parts' mouse events and asks here on each enter and exit.
class WidgetHover
{
public:
    // True when this enter starts the widget's hover.
    bool entered() noexcept
    {
        if (hovering)
            return false;
        hovering = true;
        return true;
    }

    // True when this exit ends the widget's hover: JUCE already names the component the mouse is
    // now over, and it is no part of the widget.
    bool exited (const juce::Component& widget, const juce::MouseEvent& e) noexcept
    {
        if (! hovering)
            return false;
        const auto* now = e.source.getComponentUnderMouse();
        if (now != nullptr && (now == &widget || widget.isParentOf (now)))
            return false;
        hovering = false;
        return true;
    }

private:
    bool hovering = false;
};
