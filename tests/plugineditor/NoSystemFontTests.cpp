// Sivo's editor on a machine without a single font: no asset pack and no system font either.
// A program of its own, because JUCE reads the font folders once per process.
#include "EditorTestSupport.h"

#include <cstdlib>

namespace
{
// Before JUCE looks for fonts (at static initialisation), point it at an empty folder.
struct EmptyFontFolder
{
    EmptyFontFolder()
    {
        folder.createDirectory();
        ::setenv ("JUCE_FONT_PATH", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~EmptyFontFolder() { folder.deleteRecursively(); }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("sivo-no-fonts-" + juce::Uuid().toString());
} emptyFontFolder;
} // namespace

TEST (EditorWithoutAnyFont, BuildsLaysOutAndPaints)
{
    TestDataFolder data;
    SivoAudioProcessor processor;
    {
        SivoAudioProcessorEditor e (processor);
        EXPECT_TRUE (juce::Font::findAllTypefaceNames().isEmpty()) << "a font was found after all";
        EXPECT_EQ (e.getWidth(), 1024);
        EXPECT_TRUE (e.getBackground().getImage().isValid());
        const auto picture = paintEditor (e);
        EXPECT_TRUE (near (picture.getPixelAt (300, 20), juce::Colour (0xffd3e6f2), 2));

        // A gesture measures and shows its value text in the missing font.
        MouseDriver mouse (e.attackSlider);
        mouse.press ({ 20.0f, 16.0f });
        mouse.drag ({ 40.0f, 16.0f });
        paintEditor (e);
        mouse.release ({ 40.0f, 16.0f });

        e.setSize (700, 335);
        paintEditor (e);
    }
}
