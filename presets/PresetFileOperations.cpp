// The preset library's file operations: reading, stepping, saving and deleting.
#include "PresetLibrary.h"

#include "PresetFileAccess.h"
#include "PresetNames.h"

#include <sys/stat.h>

PresetEntry PresetLibrary::errorEntry()
{
    PresetEntry entry;
    entry.name = "error";
    return entry;
}

bool PresetLibrary::isUserCategory (int c) const
{
    return juce::isPositiveAndBelow (c, categories.size()) && categories.getReference (c).isUser;
}

bool PresetLibrary::hasNext() const
{
    if (! current.valid)
        return false;

    auto count = [this] (int c)
    { return juce::isPositiveAndBelow (c, categories.size()) ? categories.getReference (c).presets.size() : 0; };

    const int last = categories.size() - 1;
    if (current.categoryIndex >= last && current.indexInCategory >= count (last) - 1)
        return false;
    if (current.categoryIndex == categories.size() - 2 && current.indexInCategory >= count (current.categoryIndex) - 1
        && count (last) == 0)
        return false;
    return true;
}

PresetEntry PresetLibrary::selectNext()
{
    if (! hasNext())
        return errorEntry();

    const int c = current.categoryIndex;
    const int count = juce::isPositiveAndBelow (c, categories.size()) ? categories.getReference (c).presets.size() : 0;
    if (current.indexInCategory == count - 1)
        selectByIndex (c + 1, 0);   // an empty next category leaves current where it is
    else
        selectByIndex (c, current.indexInCategory + 1);
    return current;
}

PresetEntry PresetLibrary::selectPrevious()
{
    if (! current.valid || (current.categoryIndex <= 0 && current.indexInCategory <= 0))
        return errorEntry();

    if (current.indexInCategory > 0)
    {
        selectByIndex (current.categoryIndex, current.indexInCategory - 1);
    }
    else
    {
        const int previous = current.categoryIndex - 1;
        const int count = juce::isPositiveAndBelow (previous, categories.size())
                              ? categories.getReference (previous).presets.size() : 0;
        selectByIndex (previous, count - 1);   // an empty previous category leaves current where it is
    }
    return current;
}

std::unique_ptr<juce::MemoryBlock> PresetLibrary::readPresetData (int c, int i) const
{
    if (! juce::isPositiveAndBelow (c, categories.size()))
        return nullptr;
    const auto& presets = categories.getReference (c).presets;
    if (! juce::isPositiveAndBelow (i, presets.size()))
        return nullptr;
    return folders.loadFile (presets.getReference (i).filePath);
}

juce::String PresetLibrary::getPresetName (int c, int i) const
{
    if (! juce::isPositiveAndBelow (c, categories.size()))
        return {};
    return categories.getReference (c).presets[i].name;
}

void PresetLibrary::setCurrentPresetName (const juce::String& name)
{
    current.valid = false;
    current.name = makeDisplayName (name, true);
}

PresetEntry PresetLibrary::findPreset (const juce::String& name, int c) const
{
    if (! juce::isPositiveAndBelow (c, categories.size()))
        return {};
    for (const auto& entry : categories.getReference (c).presets)
        if (PresetNames::equalsFoldingAsciiCase (entry.name, name))
            return entry;
    return {};
}

bool PresetLibrary::isSavableName (const juce::String& name) const
{
    // Judged by what the list will show: a file it skips could never be deleted from the browser,
    // and "..." or "   " would be a row without text.
    const juce::String fileName = name + "." + fileExtension;
    return PresetNames::isPortablePresetName (name, fileExtension)
           && isListedName (fileName.toRawUTF8(), fileName.getNumBytesAsUTF8(), "*." + fileExtension)
           && PresetNames::showsAsText (makeDisplayName (fileName, true));
}

bool PresetLibrary::canRewritePreset (const PresetEntry& entry) const
{
    return entry.valid && entry.isUser && isUserCategory (entry.categoryIndex) && entry.filePath.isNotEmpty()
           && canReplaceFileAtomically (juce::File (entry.filePath));
}

juce::File PresetLibrary::getSaveTarget (const juce::String& name, int c) const
{
    if (! isUserCategory (c))
        return {};

    juce::File userFolder;
    folders.findUserFile (userFolderName, userFolder);
    const juce::String dottedExtension = "." + fileExtension;

    // Saving the current preset under its own name rewrites its own file, whatever its display
    // name dropped (Mix.2.sivopreset is shown as Mix2) and whatever its file name is: one copied in
    // from outside may hold characters that the name rule keeps out of typed names.
    if (current.valid && current.categoryIndex == c && current.name == name && current.filePath.isNotEmpty()
        && juce::File (current.filePath).getParentDirectory() == userFolder)
        return juce::File (current.filePath);

    if (! isSavableName (name))
        return {};

    // The file of exactly that name, whatever stands there (a link, or something unreadable that
    // the listing skipped), wins over every folded match: Linux can hold Pad and pad side by side.
    const juce::File exact = childFileNamed (userFolder, name + dottedExtension);
    struct stat info {};
    if (::lstat (exact.getFullPathName().toRawUTF8(), &info) == 0)
        return exact;

    const auto& presets = categories.getReference (c).presets;

    // A name that is an existing file's name but for the case of a to z is that preset.
    for (const auto& entry : presets)
    {
        const juce::String fileName = juce::File (entry.filePath).getFileName();
        if (fileName.endsWith (dottedExtension)
            && PresetNames::equalsFoldingAsciiCase (fileName.dropLastCharacters (dottedExtension.length()), name))
            return juce::File (entry.filePath);
    }

    // So is a name that would show as a listed display name but for the case of a to z (the
    // library's lookup): "Pad." or "P.ad" must not add a second "Pad".
    const juce::String shownName = makeDisplayName (name + dottedExtension, true);
    const PresetEntry shown = findPreset (shownName, c);
    if (shown.valid)
        return juce::File (shown.filePath);

    // And one that reads as a listed name: "Pad ", "Pad" with a no-break space or with a zero
    // width space would be a second row reading "Pad".
    const juce::String form = PresetNames::displayForm (shownName);
    for (const auto& entry : presets)
        if (PresetNames::displayForm (entry.name) == form)
            return juce::File (entry.filePath);

    return exact;
}

bool PresetLibrary::savePreset (juce::MemoryBlock& data, const juce::String& name, int c)
{
    const juce::File target = getSaveTarget (name, c);
    if (target.getFullPathName().isEmpty())
        return false;

    addPresetHeader (data);
    const bool written = folders.writeFile (userFolderName, target.getFileName(), data);

    loadCategory (c);
    const PresetEntry kept = current;

    // The written file becomes current by its file, not by a name that its display may have changed.
    if (written)
    {
        for (const auto& entry : categories.getReference (c).presets)
        {
            if (juce::File (entry.filePath) == target)
            {
                current = entry;
                return true;
            }
        }
    }
    current = kept;
    return false;
}

bool PresetLibrary::deletePreset (int c, int i)
{
    if (! isUserCategory (c))
        return false;

    if (current.categoryIndex == c && current.indexInCategory == i)
        current.valid = false;

    const auto& presets = categories.getReference (c).presets;
    if (! juce::isPositiveAndBelow (i, presets.size()))
        return false;

    const bool deleted = juce::File (presets.getReference (i).filePath).deleteFile();
    if (deleted)
        loadCategory (c);
    return deleted;
}
