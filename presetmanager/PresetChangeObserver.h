#pragma once

#include <juce_core/juce_core.h>

// Preset-change messages from outside the plug-in: "r" re-reads the user presets; any other text
// is preset data as Base64.
struct PresetChangeObserver
{
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void presetChangeMessageReceived (const juce::String& message) = 0;
    };
};
