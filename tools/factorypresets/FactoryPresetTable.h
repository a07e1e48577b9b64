#pragma once

#include "ParameterTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

// The factory presets as written in the readable table, and the files made from them.
struct FactoryPreset
{
    juce::String category;
    juce::String name;
    std::array<float, parameterCount> values {};
};

// Parses the table text; false with a message naming the line when any row is wrong.
bool parseFactoryPresetTable (const juce::String& text, std::vector<FactoryPreset>& presets, juce::String& error);

// The categories in the order of their first row.
juce::StringArray factoryCategoryNames (const std::vector<FactoryPreset>& presets);

// "01_" + name for position 0; the prefix keeps the listing in the table's order.
juce::String withOrderingPrefix (int position, const juce::String& name);

// A preset file's content: the header and the 16 values as little-endian floats.
juce::MemoryBlock makeFactoryPresetFile (const FactoryPreset& preset);

// Writes <folder>/<NN_category>/<NN_name>.sivopreset for every preset.
bool writeFactoryPresets (const std::vector<FactoryPreset>& presets, const juce::File& folder, juce::String& error);
