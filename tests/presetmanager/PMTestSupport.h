#pragma once

#include "../editorwidgets/WidgetTestSupport.h"

#include "BrowserResources.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

// Counts the repaints a component asks for (JUCE tells a component's cached image of every
// repaint of it or of its children). Owned by the component once installed.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    static RepaintCounter& install (juce::Component& c)
    {
        auto* counter = new RepaintCounter();
        c.setCachedComponentImage (counter);
        counter->count = 0; // installing repaints once
        return *counter;
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++count; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
    void releaseResources() override {}

    int count = 0;
};

// Presses and releases the mouse as JUCE's dispatch does: the press goes to the frontmost
// component under the point (Component::getComponentAt, so hit tests and child order count) and
// the release to the same component, wherever it happens. Points are in the root's coordinates.
class Pointer
{
public:
    explicit Pointer (juce::Component& rootComponent) : root (rootComponent) {}

    juce::Component* press (juce::Point<int> p)
    {
        target = root.getComponentAt (p);
        if (target == nullptr)
            return nullptr;
        downPosition = local (p);
        target->mouseDown (make (p));
        return target.getComponent();
    }

    void release (juce::Point<int> p)
    {
        if (auto* t = target.getComponent())
            t->mouseUp (make (p));
        target = nullptr;
    }

    juce::Component* click (juce::Point<int> p)
    {
        auto* hit = press (p);
        release (p);
        return hit;
    }

private:
    juce::Point<float> local (juce::Point<int> p) const
    {
        return target->getLocalPoint (&root, p).toFloat();
    }

    juce::MouseEvent make (juce::Point<int> p) const
    {
        const auto now = juce::Time::getCurrentTime();
        auto* t = target.getComponent();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), local (p),
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, t, t, now, downPosition, now, 1, false);
    }

    juce::Component& root;
    juce::Component::SafePointer<juce::Component> target;
    juce::Point<float> downPosition;
};

// Lets pending asynchronous messages (text editor notices) arrive.
inline void deliverMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

inline juce::Image decoded (const EmbeddedResource& r)
{
    return juce::ImageFileFormat::loadFrom (r.data, (size_t) r.size);
}

inline int countPixels (const juce::Image& image, const std::function<bool (juce::Colour)>& matches)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (matches (image.getPixelAt (x, y)))
                ++n;
    return n;
}

// Whether an area shows an image (drawn at the area's size): compared where the image is opaque,
// since its soft edges blend with whatever lies behind.
inline bool samePixels (const juce::Image& shown, juce::Rectangle<int> area, const juce::Image& expected, int tolerance = 10)
{
    juce::Image scaled (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g (scaled);
        g.drawImage (expected, scaled.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            if (scaled.getPixelAt (x, y).getAlpha() == 255
                && ! near (shown.getPixelAt (area.getX() + x, area.getY() + y), scaled.getPixelAt (x, y), tolerance))
                return false;
    return true;
}
