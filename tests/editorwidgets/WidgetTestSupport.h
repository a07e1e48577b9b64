/*
 * Supplies what the widget tests share: input, asset packs and ways to measure what was painted. A
 * test builds a pack with TestPack or openMissingPack, sets up a widget with a RecordingDelegate,
 * sends it events through MouseDriver and then reads the recorded calls. For the picture, render
 * paints the widget into an image in which boundsOfPixels, boundsOfColour or centroidOfPixels find
 * the matching pixels. saveSnapshot writes an image to disk for people to look at and compares
 * nothing.
 */
#pragma once

#include "../support/JuceTestEnvironment.h"

#include "AssetPack.h"
#include "QMParameterComponent.h"
#include "QMParameterDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Records every call a widget makes to its parameter delegate, in order.
class RecordingDelegate : public QMParameterDelegate
{
public:
    // The value has a meaning for "value" calls; the other kinds store 0.
    struct Call
    {
        std::string kind; // "start", "value", "end", "hoverStart", "hoverEnd"
        int index;
        float value;
    };

    void parameterValueChanged (QMParameterComponent*, int index, float v) override { calls.push_back ({ "value", index, v }); }
    void parameterHoverStarted (QMParameterComponent*, int index) override { calls.push_back ({ "hoverStart", index, 0.0f }); }
    void parameterHoverEnded (QMParameterComponent*, int index) override { calls.push_back ({ "hoverEnd", index, 0.0f }); }
    void parameterGestureStarted (QMParameterComponent*, int index) override { calls.push_back ({ "start", index, 0.0f }); }
    void parameterGestureEnded (QMParameterComponent*, int index) override { calls.push_back ({ "end", index, 0.0f }); }
    // Looks for the index first, because operator[] alone would add an entry to the map. Reads are
    // not recorded, so they never show up in kinds.
    float getParameterDefaultValue (int index) override { return defaults.count (index) ? defaults[index] : 0.0f; }
    float getParameterValue (int index) override { return current.count (index) ? current[index] : 0.0f; }

    // "start 3", "value 3", "end 3", ... in call order.
    std::vector<std::string> kinds() const
    {
        std::vector<std::string> out;
        for (const auto& c : calls)
            out.push_back (c.kind + " " + std::to_string (c.index));
        return out;
    }

    // Values of all parameters are mixed in call order. For a pad that reports both axes on each
    // drag, even positions hold x and odd ones y.
    std::vector<float> values() const
    {
        std::vector<float> out;
        for (const auto& c : calls)
            if (c.kind == "value")
                out.push_back (c.value);
        return out;
    }

    // Forgets the calls but keeps defaults and current, so the simulated host state stays as it
    // was.
    void clear() { calls.clear(); }

    std::vector<Call> calls;
    std::map<int, float> defaults;
    std::map<int, float> current;
};

using Strings = std::vector<std::string>;

// Sends real JUCE mouse events, made here, to one component's handlers, in the component's own
// coordinates, as JUCE would deliver them to the component under the mouse.
class MouseDriver
{
public:
    // Keeps a reference, so the component must live at least as long as the driver.
    explicit MouseDriver (juce::Component& c) : target (c) {}

    static juce::ModifierKeys alt() { return juce::ModifierKeys (juce::ModifierKeys::altModifier); }

    void enter (juce::Point<float> p = {}) { target.mouseEnter (make (p, {}, 0, false)); }
    void exit (juce::Point<float> p = {}) { target.mouseExit (make (p, {}, 0, false)); }

    void press (juce::Point<float> p, juce::ModifierKeys mods = {}, int clicks = 1)
    {
        // Remembered for the rest of the gesture: later drags and the release carry the same down
        // position and click count.
        downPosition = p;
        clickCount = clicks;
        dragged = false;
        target.mouseDown (make (p, withButton (mods), clicks, false));
    }

    void drag (juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        // Stays set until the next press, so the release can tell the component that the mouse was
        // dragged.
        dragged = true;
        target.mouseDrag (make (p, withButton (mods), clickCount, true));
    }

    void release (juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        target.mouseUp (make (p, mods, clickCount, dragged));
    }

    void click (juce::Point<float> p) { press (p); release (p); }

    // The order JUCE delivers a double-click in: two clicks, then the double-click after the second release.
    void doubleClick (juce::Point<float> p)
    {
        press (p, {}, 1);
        release (p);
        press (p, {}, 2);
        release (p);
        // Needed as a separate call because nothing here derives a double-click from the two
        // presses; the handlers are called directly.
        target.mouseDoubleClick (make (p, {}, 2, false));
    }

    void wheel (float deltaY, juce::ModifierKeys mods = {})
    {
        // Describes one plain vertical wheel step. The pointer position is fixed at (1, 1), so a
        // test cannot choose where the wheel turns.
        juce::MouseWheelDetails details {};
        details.deltaX = 0.0f;
        details.deltaY = deltaY;
        details.isReversed = false;
        details.isSmooth = false;
        details.isInertial = false;
        target.mouseWheelMove (make ({ 1.0f, 1.0f }, mods, 0, false), details);
    }

private:
    static juce::ModifierKeys withButton (juce::ModifierKeys mods)
    {
        // withFlags adds to the flags already there, so Alt and the left button can be held
        // together.
        return mods.withFlags (juce::ModifierKeys::leftButtonModifier);
    }

    juce::MouseEvent make (juce::Point<float> p, juce::ModifierKeys mods, int clicks, bool wasDragged) const
    {
        // One time serves as both the event time and the mouse-down time, so a press never appears
        // to have lasted. The target is both the event component and the originator, which keeps
        // the position in its own coordinates.
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &target, &target, now, downPosition, now,
                                 clicks, wasDragged);
    }

    juce::Component& target;
    juce::Point<float> downPosition;
    int clickCount = 1;
    bool dragged = false;
};

// Writes an asset pack in the "qmar" layout to a temporary file and opens it.
class TestPack
{
public:
    void addImage (const std::string& name, const juce::Image& image)
    {
        // Stored as encoded PNG data, so tests go through the same decoding as with a real pack.
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (image, out);
        entries.emplace_back (name, out.getMemoryBlock());
    }

    // One of the Overpass fonts the product ships.
    void addFont (const std::string& name, const char* fileName)
    {
        juce::MemoryBlock data;
        juce::File (SIVO_FONT_DIR).getChildFile (fileName).loadFileAsData (data);
        entries.emplace_back (name, data);
    }

    void addProductFonts()
    {
        addFont ("fonts/overpass-regular.ttf", "Overpass-Regular.ttf");
        addFont ("fonts/overpass-semibold.ttf", "Overpass-SemiBold.ttf");
    }

    std::unique_ptr<AssetPack> open()
    {
        // The file has a 32-byte header (two ints and 24 zero bytes), then 64 bytes of name per
        // entry, then all positions, all sizes and finally the data. These loops must run over
        // entries in the same order, since an entry is tied to its data by its index alone.
        juce::MemoryOutputStream out;
        const auto n = (int) entries.size();
        out.writeInt ((int) 0x716d6172);
        out.writeInt (n);
        for (int i = 0; i < 24; ++i)
            out.writeByte (0);
        for (const auto& e : entries)
        {
            char field[64] = {};
            // Copies at most 63 characters into a zeroed field, so the name always ends in a zero
            // byte. Longer names are cut.
            e.first.copy (field, 63);
            out.write (field, 64);
        }
        // Positions count from the start of the file. Each entry takes 64 + 4 + 4 = 72 bytes of
        // tables, so with four entries the data starts at 32 + 288 = 320.
        int position = 32 + 72 * n;
        for (const auto& e : entries)
        {
            out.writeInt (position);
            position += (int) e.second.getSize();
        }
        for (const auto& e : entries)
            out.writeInt ((int) e.second.getSize());
        for (const auto& e : entries)
            out.write (e.second.getData(), e.second.getSize());

        // The temporary file is deleted with this object, or when open is called again, so keep
        // the TestPack for as long as the pack is in use.
        file = std::make_unique<juce::TemporaryFile> (".qma");
        file->getFile().replaceWithData (out.getData(), out.getDataSize());
        return std::make_unique<AssetPack> (file->getFile());
    }

private:
    std::vector<std::pair<std::string, juce::MemoryBlock>> entries;
    std::unique_ptr<juce::TemporaryFile> file;
};

// A pack that holds nothing: every widget takes its fallback.
inline std::unique_ptr<AssetPack> openMissingPack()
{
    // A default File has an empty path, so there is no file to read.
    return std::make_unique<AssetPack> (juce::File());
}

inline juce::Image solidImage (int w, int h, juce::Colour colour)
{
    // Both sides must be above 0, as JUCE does not allow an image without area.
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics (image).fillAll (colour);
    return image;
}

// The component and its children as they paint into their own bounds.
inline juce::Image render (juce::Component& c)
{
    // Uses at least one pixel each way, so a component without size can still be rendered. The
    // image starts fully clear, so alpha 0 means that nothing was painted there.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}

inline bool near (juce::Colour a, juce::Colour b, int tolerance = 8)
{
    // The channels are widened to int before subtracting, so a negative difference does not wrap.
    // Each channel, alpha included, may differ by up to the tolerance itself.
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

// The smallest rectangle holding every pixel that matches; empty when none does.
inline juce::Rectangle<int> boundsOfPixels (const juce::Image& image, const std::function<bool (juce::Colour)>& matches)
{
    // The limits start reversed, so the first match sets all four, and right stays at -1 when
    // there is none. Both ends are included: matches from x = 65 to 124 give a width of 124 - 65 +
    // 1 = 60.
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (matches (image.getPixelAt (x, y)))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
    if (right < 0)
        return {};
    return { left, top, right - left + 1, bottom - top + 1 };
}

inline juce::Rectangle<int> boundsOfColour (const juce::Image& image, juce::Colour colour, int tolerance = 8)
{
    return boundsOfPixels (image, [&] (juce::Colour c) { return near (c, colour, tolerance); });
}

// Centre of mass of the matching pixels (weighted equally).
inline juce::Point<float> centroidOfPixels (const juce::Image& image, const std::function<bool (juce::Colour)>& matches)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (matches (image.getPixelAt (x, y)))
            {
                // Adds the centre of the pixel, not its corner: a single match at (3, 4) gives
                // (3.5, 4.5). The (-1, -1) returned for no match therefore cannot be mistaken for
                // a real result.
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
    if (n == 0)
        return { -1.0f, -1.0f };
    return { (float) (sx / n), (float) (sy / n) };
}

inline juce::File snapshotFolder()
{
    auto folder = juce::File (SIVO_WIDGET_SNAPSHOT_DIR);
    folder.createDirectory();
    return folder;
}

inline void saveSnapshot (const juce::Image& image, const juce::String& name)
{
    auto file = snapshotFolder().getChildFile (name + ".png");
    // FileOutputStream appends to an existing file, so an old snapshot has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    // On failure this leaves saveSnapshot, not the calling test, which is marked as failed but
    // goes on.
    ASSERT_TRUE (out.openedOk());
    juce::PNGImageFormat().writeImageToStream (image, out);
}
