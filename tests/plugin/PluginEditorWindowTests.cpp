// The bundle's editor in a real window (run under Xvfb by the test command).
#include "PluginHost.h"

#include "../support/DisplayRequirement.h"
#include "../support/JuceTestEnvironment.h"
#include "../support/TestDataFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace
{
// What the X server shows in an area of the screen: the plug-in paints into a window of its own,
// embedded in the host's, so only the screen has the whole picture.
juce::Image grabScreen (juce::Rectangle<int> area)
{
    juce::Image image;
    ::Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return image;
    XImage* grabbed = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                 (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap);
    if (grabbed != nullptr)
    {
        image = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto pixel = XGetPixel (grabbed, x, y);
                image.setPixelAt (x, y, juce::Colour ((juce::uint8) ((pixel >> 16) & 0xff), (juce::uint8) ((pixel >> 8) & 0xff),
                                                      (juce::uint8) (pixel & 0xff)));
            }
        XDestroyImage (grabbed);
    }
    XCloseDisplay (display);
    return image;
}
} // namespace

TEST (PluginEditorWindow, OpensPaintsAndClosesInADesktopWindow)
{
    SIVO_NEEDS_DISPLAY();

    TestDataFolder data;
    auto loaded = PluginHost::loadVst3 (juce::File (SIVO_VST3_BUNDLE), 44100.0, 256);
    ASSERT_NE (loaded.instance, nullptr) << loaded.error;

    std::unique_ptr<juce::AudioProcessorEditor> editor (loaded.instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_GT (editor->getWidth(), 0);
    EXPECT_GT (editor->getHeight(), 0);

    editor->setTopLeftPosition (40, 40);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (600);
    ASSERT_NE (editor->getPeer(), nullptr) << "the window was not created";
    EXPECT_TRUE (editor->isShowing());

    const auto snapshot = grabScreen (editor->getScreenBounds());
    ASSERT_TRUE (snapshot.isValid());
    juce::uint32 first = snapshot.getPixelAt (0, 0).getARGB();
    int differing = 0;
    for (int y = 0; y < snapshot.getHeight(); y += 4)
        for (int x = 0; x < snapshot.getWidth(); x += 4)
            differing += snapshot.getPixelAt (x, y).getARGB() != first ? 1 : 0;
    EXPECT_GT (differing, 20) << "the editor painted nothing";

    const auto png = juce::File (SIVO_SNAPSHOT_DIR).getChildFile ("plugin-editor-window.png");
    png.getParentDirectory().createDirectory();
    png.deleteFile();
    juce::FileOutputStream out (png);
    juce::PNGImageFormat().writeImageToStream (snapshot, out);

    // Closing while the window still stands lets the plug-in take its own window down first.
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
