/*
 * Prepares preset data for tests and reads it back. The folder object creates a directory when
 * constructed and deletes the whole tree when destroyed, while the free functions build a 64-byte
 * block of 16 floats, add a header and move such blocks to and from disk. Floats pass through
 * PresetData's word functions as 32-bit patterns, so building and checking share one byte order.
 */
#include "PresetTestFolder.h"

#include <cstring>
#include <filesystem>
#include <system_error>

PresetTestFolder::PresetTestFolder()
{
    // A unique name: ctest runs the cases as parallel processes, and a "first free name" picked by
    // two of them at once would be one folder shared by both.
    rootFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("sivo-presets-test-" + juce::Uuid().toString());
    rootFolder.createDirectory();
}

PresetTestFolder::~PresetTestFolder()
{
    // Some tests leave names that are not UTF-8, which JUCE's own directory walk cannot read.
    std::error_code error;
    // The overload taking an error_code reports a failed removal there instead of throwing, since
    // an exception leaving a destructor would end the program.
    std::filesystem::remove_all (rootFolder.getFullPathName().toStdString(), error);
}

juce::StringArray PresetTestFolder::listEverything() const
{
    juce::StringArray paths;
    for (const auto& entry : juce::RangedDirectoryIterator (rootFolder, true, "*",
                                                            juce::File::findFilesAndDirectories))
        paths.add (entry.getFile().getRelativePathFrom (rootFolder));
    paths.sort (false);
    return paths;
}

juce::MemoryBlock makeParameterPart (float firstValue)
{
    juce::MemoryBlock block (64, true);
    auto* bytes = static_cast<juce::uint8*> (block.getData());
    for (int i = 0; i < 16; ++i)
    {
        // Slots 1 to 15 hold i/16, such as 0.5 in slot 8, exact in a float and all different, so a
        // shifted value shows.
        const float value = i == 0 ? firstValue : (float) i / 16.0f;
        juce::uint32 bits;
        std::memcpy (&bits, &value, 4);
        PresetData::writeWord (bytes + 4 * i, bits);
    }
    return block;
}

juce::MemoryBlock makePresetFile (float firstValue)
{
    auto block = makeParameterPart (firstValue);
    PresetData::addHeader (block, PresetDataHeader::currentVersion);
    return block;
}

void writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (bytes.getData(), bytes.getSize());
}

juce::MemoryBlock readBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

float firstParameterOf (const juce::MemoryBlock& presetFile)
{
    // 20 bytes are the 16-byte header plus one float. A shorter block gives -1 and is not read.
    if (presetFile.getSize() < 20)
        return -1.0f;
    const juce::uint32 bits = PresetData::readWord (static_cast<const juce::uint8*> (presetFile.getData()) + 16);
    float value;
    std::memcpy (&value, &bits, 4);
    return value;
}

juce::String textOf (const char32_t* codePoints)
{
    juce::String text;
    // The array must end with a zero code point, which is not copied.
    for (const char32_t* c = codePoints; *c != 0; ++c)
        text += juce::String::charToString ((juce::juce_wchar) *c);
    return text;
}
