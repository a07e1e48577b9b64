#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// A product data folder of the test's own in the temporary folder, named by SIVO_DATA_DIR while it
// lives, so nothing a test does reaches the machine's real data folder.
class TestDataFolder
{
public:
    TestDataFolder()
        : root (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile ("sivo-test-" + juce::Uuid().toString()))
    {
        root.createDirectory();
        ::setenv ("SIVO_DATA_DIR", root.getFullPathName().toRawUTF8(), 1);
    }

    ~TestDataFolder()
    {
        ::unsetenv ("SIVO_DATA_DIR");
        root.deleteRecursively();
    }

    // Writes an 80-byte preset file (header and 16 little-endian floats) below "Factory Presets".
    juce::File addFactoryPreset (const juce::String& categoryFolder, const juce::String& fileName, const float (&values)[16]) const
    {
        juce::MemoryBlock data;
        juce::MemoryOutputStream out (data, false);
        out.writeInt (0x5175696C); // "Quil"
        out.writeInt (0x5369766F); // "Sivo"
        out.writeInt (0x01000000);
        out.writeInt (80);
        for (float v : values)
            out.writeFloat (v);
        out.flush();

        auto file = root.getChildFile ("Factory Presets").getChildFile (categoryFolder).getChildFile (fileName + ".sivopreset");
        file.getParentDirectory().createDirectory();
        file.replaceWithData (data.getData(), data.getSize());
        return file;
    }

    const juce::File root;

    JUCE_DECLARE_NON_COPYABLE (TestDataFolder)
};
