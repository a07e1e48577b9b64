#pragma once

#include <juce_core/juce_core.h>

// The product data folder: <common application data>/Quillmere/Sivo (/opt/Quillmere/Sivo on Linux).
// The environment variable SIVO_DATA_DIR, when set and not empty, names another folder instead
// (tests, and installs without root).
namespace ProductDataFolder
{
inline constexpr const char* makerName = "Quillmere";
inline constexpr const char* productName = "Sivo";
inline constexpr const char* overrideVariable = "SIVO_DATA_DIR";

juce::File getDefault();   // the machine-wide folder, ignoring the override
juce::File get();          // the folder in force
} // namespace ProductDataFolder
