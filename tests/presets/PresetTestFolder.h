#pragma once

#include "PresetDataFormat.h"

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <vector>

// A fresh temporary folder for one test, removed afterwards. The library's data folder is
// data(), one level down, so a path that escapes it still lands inside the temporary folder.
class PresetTestFolder
{
public:
    PresetTestFolder();
    ~PresetTestFolder();

    const juce::File& root() const noexcept { return rootFolder; }
    juce::File data() const { return rootFolder.getChildFile ("data"); }
    juce::File factory() const { return data().getChildFile ("Factory Presets"); }
    juce::File user() const { return data().getChildFile ("User Presets"); }

    // Every file and folder below the temporary folder, as paths relative to it, sorted.
    juce::StringArray listEverything() const;

private:
    juce::File rootFolder;
};

// 16 parameter values as little-endian floats, with or without the 16-byte header.
juce::MemoryBlock makeParameterPart (float firstValue = 0.5f);
juce::MemoryBlock makePresetFile (float firstValue = 0.5f);

void writeBytes (const juce::File& file, const juce::MemoryBlock& bytes);
juce::MemoryBlock readBytes (const juce::File& file);
float firstParameterOf (const juce::MemoryBlock& presetFile);   // reads the value after the header

// Text from code points, so that invisible characters stand in a test as what they are.
juce::String textOf (const char32_t* codePoints);

namespace juce
{
// Readable failure messages for byte comparisons.
inline void PrintTo (const MemoryBlock& block, std::ostream* os)
{
    *os << block.getSize() << " bytes: " << String::toHexString (block.getData(), (int) block.getSize()).toStdString();
}
} // namespace juce
