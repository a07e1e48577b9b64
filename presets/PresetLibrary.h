#pragma once

#include "PresetDataFormat.h"
#include "PresetEntry.h"
#include "PresetFolders.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// The in-memory model of the presets on disk: the factory categories (one per folder below
// "<data folder>/<factory folder>"), the user category (always last), and the current preset.
// No lock of its own: message thread and the host's state calls only, never the audio thread.
class PresetLibrary
{
public:
    static constexpr juce::int32 versionWord = (juce::int32) PresetDataHeader::currentVersion;

    // Scans dataFolder at once. The processor passes "sivopreset", 64, its group identifier,
    // "Factory Presets" and "User Presets", and leaves dataFolder at the product data folder.
    PresetLibrary (const juce::String& fileExtension, int acceptedDataSize, const juce::String& appGroupId,
                   const juce::String& factoryFolderName, const juce::String& userFolderName,
                   const juce::File& dataFolder = defaultDataFolder());

    static juce::File defaultDataFolder();   // ProductDataFolder::get()

    // Listing
    void rescan();
    bool loadCategory (int categoryIndex);   // false when its folder is missing: the user category then lists none
    juce::Array<PresetCategory> getCategories() const { return categories; }
    int getNumCategories() const noexcept { return categories.size(); }
    int getUserCategoryIndex() const noexcept { return categories.size() - 1; }
    static juce::String makeDisplayName (const juce::String& fileOrFolderName, bool isUser);

    // The current preset
    PresetEntry getCurrentPreset() const { return current; }
    void clearCurrentValid() noexcept { current.valid = false; }
    struct NameHashes { juce::int32 category; juce::int32 preset; };
    std::optional<NameHashes> getCurrentNameHashes() const;   // none while the current preset is invalid
    static juce::int32 nameHash (const juce::String& displayName) noexcept;

    // Selections; false leaves current as each one says.
    bool selectByIndex (int categoryIndex, int indexInCategory);
    bool selectByNames (const juce::String& categoryName, const juce::String& presetName);
    bool selectByHashes (juce::int32 categoryHash, juce::int32 presetHash);

    // Stepping
    bool hasNext() const;
    PresetEntry selectNext();       // the "error" entry when it cannot move
    PresetEntry selectPrevious();

    // Files
    std::unique_ptr<juce::MemoryBlock> readPresetData (int categoryIndex, int indexInCategory) const;
    juce::String getPresetName (int categoryIndex, int indexInCategory) const;
    void setCurrentPresetName (const juce::String& name);
    PresetEntry findPreset (const juce::String& name, int categoryIndex) const;
    bool savePreset (juce::MemoryBlock& data, const juce::String& name, int categoryIndex);
    bool deletePreset (int categoryIndex, int indexInCategory);
    bool isSavableName (const juce::String& name) const;   // the rule for typed names (Save as)
    // Whether Save can write this preset again: a valid user preset whose own file this user may
    // replace the way writeFile does (canReplaceFileAtomically).
    bool canRewritePreset (const PresetEntry& entry) const;

    // The file savePreset (data, name, categoryIndex) would write; none (an empty path) when it
    // would refuse. In order: the current preset's own file when it is saved under its own name
    // (before the name rule: a listed file may have a name that could not be typed), then for a
    // savable name the file named exactly "<name>.<extension>" when one exists, a file whose name
    // differs from it only in the case of a to z, the file of a preset whose display name matches
    // the name's display name in that way, then one whose display name reads the same
    // (PresetNames::displayForm), and otherwise the new file "<name>.<extension>".
    juce::File getSaveTarget (const juce::String& name, int categoryIndex) const;

    // Preset data
    bool isValidPresetData (const juce::MemoryBlock& block) const noexcept;
    std::unique_ptr<juce::MemoryBlock> extractPresetData (const void* data, juce::int32 size) const;
    void addPresetHeader (juce::MemoryBlock& block) const;
    static void stripPresetHeader (juce::MemoryBlock& block);

    const juce::String& getFileExtension() const noexcept { return fileExtension; }
    int getAcceptedDataSize() const noexcept { return acceptedDataSize; }
    const PresetFolders& getFolders() const noexcept { return folders; }
    const juce::String& getFactoryFolderName() const noexcept { return factoryFolderName; }
    const juce::String& getUserFolderName() const noexcept { return userFolderName; }

private:
    static PresetEntry errorEntry();
    bool isUserCategory (int categoryIndex) const;

    juce::String fileExtension;
    juce::String appGroupId;
    int acceptedDataSize;
    PresetEntry current;
    juce::Array<PresetCategory> categories;
    PresetFolders folders;
    juce::String factoryFolderName;
    juce::String userFolderName;
};
