#pragma once

#include <juce_core/juce_core.h>

// One preset as the library lists it. A default entry is invalid; reading a list outside its
// range yields one.
struct PresetEntry
{
    bool valid = false;
    juce::String name;            // display name
    juce::int32 indexInCategory = 0;
    juce::int32 categoryIndex = 0;
    bool isUser = false;
    juce::String filePath;        // full path of the preset file
};

// One category: a factory folder, or the user folder (always the last category).
struct PresetCategory
{
    bool isUser = false;
    juce::String displayName;
    juce::String folderName;      // the folder's own name on disk, prefix included
    juce::int32 index = 0;
    juce::Array<PresetEntry> presets;
};
