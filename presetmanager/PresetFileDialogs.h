#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Where the preset manager asks which file to import or export. The product shows JUCE's file
// chooser; tests answer with files of their own.
class PresetFileDialogs
{
public:
    virtual ~PresetFileDialogs() = default;

    // True with the chosen file, false when the user cancels. Both may run a modal loop, during
    // which the editor can be closed.
    virtual bool chooseFileToOpen (const juce::String& title, const juce::String& pattern, juce::File& chosen) = 0;
    virtual bool chooseFileToSave (const juce::String& title, const juce::String& pattern, juce::File& chosen) = 0;
};

// Modal juce::FileChooser dialogs: the desktop's own where there is one, else JUCE's file browser.
std::shared_ptr<PresetFileDialogs> makeNativePresetFileDialogs();
