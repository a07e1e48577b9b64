#pragma once

#include "PresetChangeObserver.h"
#include "PresetFileDialogs.h"
#include "PresetManagerView.h"

#include <memory>

// Joins the preset browser to the processor's state and to files outside the library: loads,
// captures, imports, exports and deletes presets, and takes preset-change messages. Owns the view.
class PresetManagerController : public PresetManagerView::Delegate,
                                public PresetChangeObserver::Delegate
{
public:
    // The processor's preset state, as the editor reaches it.
    class PresetDataProvider
    {
    public:
        virtual ~PresetDataProvider() = default;
        // The parameter part of the state only, never the preset identity.
        virtual std::unique_ptr<juce::MemoryBlock> getState() = 0;
        // Header-less preset data; the processor then broadcasts its change message.
        virtual void setState (const void* data, size_t size) = 0;
    };

    PresetManagerController (PresetLibrary& library, juce::Component* host, PresetDataProvider* dataProvider,
                             const PresetManagerStyle& style);
    ~PresetManagerController() override;

    PresetManagerView& getView() noexcept { return view; }

    // Tests answer the file dialogs themselves.
    void setFileDialogs (std::shared_ptr<PresetFileDialogs> dialogs) { fileDialogs = std::move (dialogs); }

    // PresetManagerView::Delegate
    bool loadPreset (int folderIndex, int presetIndex) override;
    std::unique_ptr<juce::MemoryBlock> getCurrentState() override;
    void importPreset() override;
    void exportPreset() override;
    void deletePreset (int folderIndex, int presetIndex) override;

    // PresetChangeObserver::Delegate
    void presetChangeMessageReceived (const juce::String& message) override;

    static constexpr const char* importTitle = "Import Preset";
    static constexpr const char* exportTitle = "Export Preset";
    static constexpr const char* importedPresetName = "** Imported **";

private:
    juce::String filePattern() const;
    void loadImported (const juce::MemoryBlock& preset, const juce::String& name);

    PresetDataProvider* dataProvider;
    PresetLibrary* library;
    PresetManagerView view;
    std::shared_ptr<PresetFileDialogs> fileDialogs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerController)
};
