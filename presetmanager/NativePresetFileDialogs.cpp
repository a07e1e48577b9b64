#include "PresetFileDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// JUCE's own test for a desktop dialog program: `which` finds it.
bool programIsInstalled (const juce::String& name)
{
    juce::ChildProcess which;
    if (! which.start ("which " + name))
        return false;
    which.waitForProcessToFinish (60 * 1000);
    return which.getExitCode() == 0;
}

// Whether the save dialog that juce::FileChooser shows asks before it returns an existing file.
// JUCE 7 asks in its own file browser and passes --confirm-overwrite to zenity; it gives kdialog
// no such flag. It picks kdialog in a KDE session, or when zenity is missing.
bool saveDialogAsksBeforeReplacing()
{
    if (! juce::FileChooser::isPlatformDialogAvailable())
        return true;
    const bool kdeSession = juce::SystemStats::getEnvironmentVariable ("KDE_FULL_SESSION", {}).equalsIgnoreCase ("true");
    const bool usesKDialog = programIsInstalled ("kdialog") && (kdeSession || ! programIsInstalled ("zenity"));
    return ! usesKDialog;
}

class NativePresetFileDialogs : public PresetFileDialogs
{
public:
    bool chooseFileToOpen (const juce::String& title, const juce::String& pattern, juce::File& chosen) override
    {
        return run (title, pattern, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                    chosen);
    }

    bool chooseFileToSave (const juce::String& title, const juce::String& pattern, SaveChoice& chosen) override
    {
        if (! run (title, pattern,
                   juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::warnAboutOverwriting,
                   chosen.file))
            return false;
        chosen.replacingAgreed = saveDialogAsksBeforeReplacing();
        return true;
    }

    // The question JUCE's file browser asks before it returns an existing file, word for word.
    bool confirmReplacing (const juce::File& existing) override
    {
        return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, TRANS ("File already exists"),
                                                   TRANS ("There's already a file called: FLNM")
                                                           .replace ("FLNM", existing.getFullPathName())
                                                       + "\n\n" + TRANS ("Are you sure you want to overwrite it?"),
                                                   TRANS ("Overwrite"), TRANS ("Cancel"), nullptr, nullptr);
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
