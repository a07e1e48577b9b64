/*
 * Answers questions about X windows by opening a short-lived connection for each call and walking
 * down from the window or measuring it there. A failed connection or a window id of 0 gives 0 or
 * an empty rectangle.
 */
#include "XWindowTree.h"

#include <X11/Xlib.h>

#include <cstddef>

namespace XWindowTree
{
namespace
{
// Errors (a window that went away between two questions) are answers, not reasons to exit; the
// process's own handler (JUCE's) is back in place once the connection's requests are done.
int ignoreErrors (Display*, XErrorEvent*) { return 0; }

class Connection
{
public:
    Connection() : display (XOpenDisplay (nullptr)), previous (XSetErrorHandler (ignoreErrors)) {}

    ~Connection()
    {
        if (display != nullptr)
        {
            // Errors arrive late, so they are collected while ignoreErrors is still installed; the
            // handler is process-wide and goes back last.
            XSync (display, False);
            XCloseDisplay (display);
        }
        XSetErrorHandler (previous);
    }

    Display* get() const { return display; }
    bool operator== (std::nullptr_t) const { return display == nullptr; }

private:
    Display* display;
    XErrorHandler previous;
};

bool viewable (Display* d, Window w)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes (d, w, &attributes) != 0 && attributes.map_state == IsViewable;
}

// XQueryTree lists children from the bottom of the stack up, so the lowest viewable one is taken.
Window firstViewableChild (Display* d, Window w)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (d, w, &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        if (viewable (d, children[i]))
            found = children[i];
    if (children != nullptr)
        XFree (children);
    return found;
}
} // namespace

// With levels 0 the window itself comes back unchecked; a level without a viewable child ends the
// walk with 0.
unsigned long descendant (unsigned long window, int levels)
{
    Connection d;
    if (d == nullptr || window == 0)
        return 0;
    Window w = (Window) window;
    for (int i = 0; i < levels && w != 0; ++i)
        w = firstViewableChild (d.get(), w);
    return w;
}

juce::Rectangle<int> size (unsigned long window)
{
    Connection d;
    if (d == nullptr || window == 0)
        return {};
    XWindowAttributes attributes;
    if (XGetWindowAttributes (d.get(), (Window) window, &attributes) == 0)
        return {};
    return { attributes.width, attributes.height };
}
} // namespace XWindowTree
