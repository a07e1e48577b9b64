#include "PresetManagerController.h"

#include "PresetFileAccess.h"

#include <limits>

namespace
{
// JUCE's chooser on Linux returns the name as typed, and JUCE reads anything after a dot as an
// extension ("Mix.2"): every name that does not already end with the preset extension gets it, so
// Load lists every export. The ending is tested as the import dialog's pattern matches it in
// JUCE's file browser, ignoring case.
juce::File exportFileFor (const juce::File& chosen, const juce::String& extension)
{
    const auto name = chosen.getFileName();
    const auto ending = "." + extension;
    if (name.matchesWildcard ("*" + ending, true))
        return chosen;
    return childFileNamed (chosen.getParentDirectory(), name + ending);
}
} // namespace

PresetManagerController::PresetManagerController (PresetLibrary& presetLibrary, juce::Component* host,
                                                  PresetDataProvider* provider, const PresetManagerStyle& style)
    : dataProvider (provider),
      library (&presetLibrary),
      view (presetLibrary, host, this, style),
      fileDialogs (makeNativePresetFileDialogs())
{
}

PresetManagerController::~PresetManagerController() = default;

bool PresetManagerController::loadPreset (int folderIndex, int presetIndex)
{
    auto data = library->readPresetData (folderIndex, presetIndex);
    if (data == nullptr || ! library->isValidPresetData (*data))
        return false;
    PresetLibrary::stripPresetHeader (*data);   // only when it starts with the maker tag
    dataProvider->setState (data->getData(), data->getSize());
    return true;
}

std::unique_ptr<juce::MemoryBlock> PresetManagerController::getCurrentState()
{
    return dataProvider->getState();
}

juce::String PresetManagerController::filePattern() const
{
    return "*." + library->getFileExtension();
}

void PresetManagerController::loadImported (const juce::MemoryBlock& preset, const juce::String& name)
{
    dataProvider->setState (preset.getData(), preset.getSize());
    library->setCurrentPresetName (name);
    view.showCurrentPreset();
}

void PresetManagerController::importPreset()
{
    // The host may close the editor, and with it this controller, while the dialog is open:
    // the dialogs stay alive through this call, and nothing of ours is touched once the view is gone.
    const auto dialogs = fileDialogs;
    const juce::Component::SafePointer<PresetManagerView> alive (&view);
    juce::File file;
    const bool chosen = dialogs->chooseFileToOpen (importTitle, filePattern(), file);
    if (alive == nullptr || ! chosen)
        return;   // after Cancel the browser stays open

    // Only a regular file of preset size is read, without blocking on a FIFO or a device.
    if (const auto bytes = readRegularFileBounded (file, PresetData::maxFileSize))
        if (const auto preset = library->extractPresetData (bytes->getData(), (juce::int32) bytes->getSize()))
            loadImported (*preset, file.getFileName());

    view.backgroundClicked();
}

void PresetManagerController::exportPreset()
{
    auto state = dataProvider->getState();
    if (state == nullptr)
        return;
    library->addPresetHeader (*state);
    const auto extension = library->getFileExtension();

    // Nothing of this controller is used after a dialog: the host may have closed the editor.
    const auto dialogs = fileDialogs;
    PresetFileDialogs::SaveChoice chosen;
    if (! dialogs->chooseFileToSave (exportTitle, filePattern(), chosen))
        return;

    // The chooser asked about the path it returned, if at all; a file at any other path is
    // replaced only after the same question. An existing file is replaced only once the new one is whole.
    const auto file = exportFileFor (chosen.file, extension);
    const bool agreed = chosen.replacingAgreed && file == chosen.file;
    if ((file.existsAsFile() || file.isSymbolicLink()) && ! agreed && ! dialogs->confirmReplacing (file))
        return;
    writeFileAtomically (file, *state);
}

void PresetManagerController::deletePreset (int folderIndex, int presetIndex)
{
    if (library->deletePreset (folderIndex, presetIndex))
        view.showFolder (folderIndex);
}

void PresetManagerController::presetChangeMessageReceived (const juce::String& message)
{
    if (message == "r")
    {
        const int last = library->getCategories().size() - 1;   // the user category
        library->loadCategory (last);
        view.showFolder (last);
        return;
    }

    juce::MemoryOutputStream decoded;
    if (! juce::Base64::convertFromBase64 (decoded, message))
        return;
    if (decoded.getDataSize() > (size_t) std::numeric_limits<juce::int32>::max())
        return;
    if (const auto preset = library->extractPresetData (decoded.getData(), (juce::int32) decoded.getDataSize()))
        loadImported (*preset, importedPresetName);
}
