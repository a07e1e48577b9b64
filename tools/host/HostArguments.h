#pragma once

#include <juce_core/juce_core.h>

// The host tool's command line: every value checked, each fault one clear message.
struct HostArguments
{
    juce::String pluginPath, outPath, midiPath, statePath, saveStatePath;
    double rate = 44100.0;
    double tail = 4.0;
    int block = 512;
    bool help = false;

    struct Setting
    {
        juce::String name;
        float value = 0.0f;
    };
    juce::Array<Setting> settings;
};

// Fills arguments from argv; false with error set at the first fault. Parameter names are checked
// against knownParameterNames.
bool parseHostArguments (int argc, const char* const* argv, const juce::StringArray& knownParameterNames,
                         HostArguments& arguments, juce::String& error);

// A decimal number written out in full ("0.5", "-2", "1e3"): no empty text, no trailing text, no
// infinities or NaN.
bool parseDecimal (const juce::String& text, double& value);
