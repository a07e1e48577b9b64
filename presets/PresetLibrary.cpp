// The preset library's listing and selections.
#include "PresetLibrary.h"

#include "PresetNames.h"
#include "ProductDataFolder.h"

// Turns the preset folders on disk into an ordered list of categories and their entries, and keeps
// the chosen entry as a separate copy. Construction runs rescan, which builds the categories and
// has loadCategory fill each one from the files that can be read and pass the data check. The
// selections search that list and copy the match, so the choice survives a reload, and
// loadCategory then matches it to its new position. After a scan, an index may mean another
// preset.
PresetLibrary::PresetLibrary (const juce::String& extension, int acceptedSize, const juce::String& groupId,
                              const juce::String& factoryName, const juce::String& userName,
                              const juce::File& dataFolder)
    : fileExtension (extension),
      appGroupId (groupId),
      acceptedDataSize (acceptedSize),
      folders (ProductDataFolder::productName, groupId, dataFolder),
      factoryFolderName (factoryName),
      userFolderName (userName)
{
    rescan();
}

juce::File PresetLibrary::defaultDataFolder()
{
    return ProductDataFolder::get();
}

juce::String PresetLibrary::makeDisplayName (const juce::String& name, bool isUser)
{
    return PresetNames::makeDisplayName (name, isUser);
}

juce::int32 PresetLibrary::nameHash (const juce::String& displayName) noexcept
{
    return PresetNames::nameHash (displayName);
}

// Starts from nothing, so the selection is dropped too; a caller that wants it back has to select
// again by names or hashes.
void PresetLibrary::rescan()
{
    categories.clearQuick();
    categories.minimiseStorageOverheads();
    // Cleared before the loading below, so that loadCategory does not try to match the old
    // selection against the new lists.
    current.valid = false;
    current.name = "missing preset";

    juce::File factoryFolder;
    if (folders.findFactoryFile (factoryFolderName, factoryFolder))
    {
        const auto paths = listFolder (factoryFolder, juce::File::findDirectories, "*");
        for (int i = 0; i < paths.size(); ++i)
        {
            PresetCategory category;
            category.folderName = juce::File (paths[i]).getFileName();
            // The raw folder name is kept for building paths, and this one is for show: "01_Bass"
            // is listed as "Bass".
            category.displayName = makeDisplayName (category.folderName, false);
            category.index = i;
            // Added before loading, because loadCategory looks the category up by index and fills
            // the stored element, not this local copy.
            categories.add (category);
            loadCategory (i);
        }
    }

    // Added even when either folder is missing, since getUserCategoryIndex takes the last category
    // to be the user's.
    PresetCategory user;
    user.isUser = true;
    user.displayName = userFolderName;
    user.folderName = userFolderName;
    user.index = categories.size();
    categories.add (user);
    loadCategory (user.index);
}

// Rebuilds one category in place. A factory category whose folder is missing keeps the entries it
// had, while the user category is emptied; both return false.
bool PresetLibrary::loadCategory (int c)
{
    if (! juce::isPositiveAndBelow (c, categories.size()))
        return false;

    PresetCategory& category = categories.getReference (c);
    juce::File folder;
    const bool found = category.isUser ? folders.findUserFile (category.folderName, folder)
                                       : folders.findFactoryFile (factoryFolderName + "/" + category.folderName, folder);
    if (! found)
    {
        // A user folder removed from outside holds no preset: its rows must not outlive their files.
        if (category.isUser)
        {
            category.presets.clearQuick();
            category.presets.minimiseStorageOverheads();
        }
        return false;
    }

    category.presets.clearQuick();
    category.presets.minimiseStorageOverheads();

    const auto paths = listFolder (folder, juce::File::findFiles, "*." + fileExtension);
    for (const auto& path : paths)
    {
        const auto block = folders.loadFile (path);
        // Rejected files leave no gap: with three files and the second refused, the third gets
        // index 1, because the index is the number of entries accepted so far.
        if (block == nullptr || ! isValidPresetData (*block))
            continue;

        PresetEntry entry;
        entry.valid = true;
        entry.name = makeDisplayName (juce::File (path).getFileName(), category.isUser);
        entry.indexInCategory = category.presets.size();
        entry.categoryIndex = c;
        entry.isUser = category.isUser;
        entry.filePath = path;
        category.presets.add (entry);
    }

    // The current preset follows its own file to its new position; when that file is no longer
    // listed, the last entry of the same name takes its place, and without one it keeps its fields.
    if (current.valid && current.categoryIndex == c)
    {
        const PresetEntry* byName = nullptr;
        for (const auto& entry : category.presets)
        {
            // The path decides before the name, as two files can share a display name: "a.b" and
            // "ab" with the same extension both show as "ab".
            if (entry.filePath == current.filePath)
            {
                current = entry;
                return true;
            }
            if (entry.name == current.name)
                byName = &entry;
        }
        if (byName != nullptr)
            current = *byName;
    }
    return true;
}

// Identifies the current preset by its names and not its positions, so added or removed files do
// not change the result. selectByHashes does the reverse lookup.
std::optional<PresetLibrary::NameHashes> PresetLibrary::getCurrentNameHashes() const
{
    if (! current.valid)
        return std::nullopt;
    // An index outside the list stands for an empty category name, which hashes to 0.
    const juce::int32 categoryHash = juce::isPositiveAndBelow (current.categoryIndex, categories.size())
                                         ? nameHash (categories.getReference (current.categoryIndex).displayName)
                                         : 0;
    return NameHashes { categoryHash, nameHash (current.name) };
}

bool PresetLibrary::selectByIndex (int c, int i)
{
    if (! juce::isPositiveAndBelow (c, categories.size()))
        return false;
    const auto& presets = categories.getReference (c).presets;
    if (! juce::isPositiveAndBelow (i, presets.size()))
        return false;
    current = presets.getReference (i);
    return true;
}

// Names must match exactly, case included. Categories may share a display name ("01_Bass" and
// "02_Bass"), so the search goes on past one that lacks the preset, and the first match wins.
bool PresetLibrary::selectByNames (const juce::String& categoryName, const juce::String& presetName)
{
    for (const auto& category : categories)
    {
        if (category.displayName != categoryName)
            continue;
        for (const auto& entry : category.presets)
        {
            if (entry.name == presetName)
            {
                current = entry;
                return true;
            }
        }
    }
    // The requested name stays readable although nothing was found; the path and indices are still
    // those of the earlier selection, so check valid before using them.
    current.valid = false;
    current.name = presetName;
    return false;
}

// Takes the first pair whose hashes match; different names can collide, as "Aa" and "BB" both give
// 2112. Unlike selectByNames, a miss leaves the current preset untouched.
bool PresetLibrary::selectByHashes (juce::int32 categoryHash, juce::int32 presetHash)
{
    for (int c = 0; c < categories.size(); ++c)
    {
        const auto& category = categories.getReference (c);
        if (nameHash (category.displayName) != categoryHash)
            continue;
        for (int i = 0; i < category.presets.size(); ++i)
            if (nameHash (category.presets.getReference (i).name) == presetHash)
                return selectByIndex (c, i);
    }
    return false;
}

bool PresetLibrary::isValidPresetData (const juce::MemoryBlock& block) const noexcept
{
    // The same accepted size serves here and in extractPresetData, so files and blocks handed in
    // from memory are held to one setting.
    return PresetData::isValid (block, acceptedDataSize);
}

std::unique_ptr<juce::MemoryBlock> PresetLibrary::extractPresetData (const void* data, juce::int32 size) const
{
    return PresetData::extract (data, size, acceptedDataSize);
}

void PresetLibrary::addPresetHeader (juce::MemoryBlock& block) const
{
    PresetData::addHeader (block, (juce::uint32) versionWord);
}

void PresetLibrary::stripPresetHeader (juce::MemoryBlock& block)
{
    PresetData::stripHeader (block);
}
