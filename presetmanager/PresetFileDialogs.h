#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Where the preset manager asks which file to import or export, and whether an existing file may
// be replaced. The product shows JUCE's file chooser and its kind of question; tests answer with
// files and answers of their own.
class PresetFileDialogs
{
public:
    virtual ~PresetFileDialogs() = default;

    // A file chosen to save to.
    struct SaveChoice
    {
        juce::File file;
        // The dialog itself asked before returning a file that exists, so replacing this file
        // (and no other) is agreed.
        bool replacingAgreed = false;
    };

    // True with the chosen file, false when the user cancels. Each may run a modal loop, during
    // which the editor can be closed.
    virtual bool chooseFileToOpen (const juce::String& title, const juce::String& pattern, juce::File& chosen) = 0;
    virtual bool chooseFileToSave (const juce::String& title, const juce::String& pattern, SaveChoice& chosen) = 0;
    // True when the user agrees to replace the existing file; false for Cancel.
    virtual bool confirmReplacing (const juce::File& existing) = 0;
};

// Modal juce::FileChooser dialogs: the desktop's own where there is one, else JUCE's file browser;
// the question before replacing is the one JUCE's file browser asks.
std::shared_ptr<PresetFileDialogs> makeNativePresetFileDialogs();
