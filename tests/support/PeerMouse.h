#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A component put on the desktop as a real window (needs an X display: the test command runs the
// tests under Xvfb), and mouse events sent through that window's peer, so JUCE itself finds the
// component under the mouse (hitTest, getComponentAt) and delivers enter, exit, press, drag and
// release as it does for a musician's mouse. The window is override-redirect, lies off the screen
// and the message loop is not run, so no window manager, real pointer or other test's window
// meets it.
class PeerMouse
{
public:
    explicit PeerMouse (juce::Component& windowContent) : content (windowContent)
    {
        content.setOpaque (true);
        content.setTopLeftPosition (-8000, -8000);
        content.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        content.setVisible (true);
        peer = content.getPeer();
    }

    ~PeerMouse()
    {
        // Leave the last component the mouse was over, so no widget keeps a hover.
        if (peer != nullptr)
            send ({ -100.0f, -100.0f }, {});
        content.removeFromDesktop();
    }

    bool hasPeer() const { return peer != nullptr; }

    // Positions are in the window content's coordinates.
    void move (juce::Point<float> p, juce::ModifierKeys mods = {}) { send (p, mods.withoutMouseButtons()); }

    void press (juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        // A click well apart in time from the last one: never taken for a double-click.
        time += 2000;
        move (p, mods);
        send (p, withButton (mods));
    }

    void drag (juce::Point<float> p, juce::ModifierKeys mods = {}) { send (p, withButton (mods)); }
    void release (juce::Point<float> p, juce::ModifierKeys mods = {}) { send (p, mods.withoutMouseButtons()); }
    void click (juce::Point<float> p) { press (p); release (p); }
    void leave() { move ({ -100.0f, -100.0f }); }

    // The component JUCE delivers a press at p to.
    juce::Component* componentAt (juce::Point<float> p) const { return content.getComponentAt (p); }

    juce::Component* componentUnderMouse() const
    {
        return juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    }

private:
    static juce::ModifierKeys withButton (juce::ModifierKeys mods)
    {
        return mods.withFlags (juce::ModifierKeys::leftButtonModifier);
    }

    void send (juce::Point<float> p, juce::ModifierKeys mods)
    {
        time += 20;
        // The X peer sets the keyboard modifiers before it hands an event on; drags read Alt from here.
        juce::ModifierKeys::currentModifiers = mods;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

    juce::Component& content;
    juce::ComponentPeer* peer = nullptr;
    juce::int64 time = juce::Time::currentTimeMillis();
};
