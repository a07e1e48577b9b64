/*
 * Implements the preset file dialogs with JUCE's FileChooser. The open and save entry points
 * differ only in the flags they hand to run, which blocks until the user has chosen or cancelled.
 */
#include "PresetFileDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class NativePresetFileDialogs : public PresetFileDialogs
{
public:
    bool chooseFileToOpen (const juce::String& title, const juce::String& pattern, juce::File& chosen) override
    {
        return run (title, pattern, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                    chosen);
    }

    bool chooseFileToSave (const juce::String& title, const juce::String& pattern, juce::File& chosen) override
    {
        // The overwrite question is asked inside the dialog, so a true result for an existing file
        // means the user has agreed to replace it.
        return run (title, pattern,
                    juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                        | juce::FileBrowserComponent::warnAboutOverwriting,
                    chosen);
    }

private:
    static bool run (const juce::String& title, const juce::String& pattern, int flags, juce::File& chosen)
    {
        // The empty File names no starting folder; true asks for the platform's own dialog.
        juce::FileChooser chooser (title, juce::File(), pattern, true, false, nullptr);
        // Cancelling returns before the assignment, so chosen keeps the caller's value.
        if (! chooser.showDialog (flags, nullptr))
            return false;
        chosen = chooser.getResult();
        return chosen != juce::File();
    }
};
} // namespace

std::shared_ptr<PresetFileDialogs> makeNativePresetFileDialogs()
{
    return std::make_shared<NativePresetFileDialogs>();
}
