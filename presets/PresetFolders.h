#pragma once

#include "PresetFileAccess.h"

#include <juce_core/juce_core.h>

#include <memory>

// The preset folders below the product data folder, and the only code that reads or writes
// preset files.
class PresetFolders
{
public:
    // baseFolder: the product data folder (ProductDataFolder::get() for the real one, a temporary
    // folder in tests). Nothing is created or tested here.
    PresetFolders (const juce::String& productName, const juce::String& appGroupId, const juce::File& baseFolder);

    // The child of the user (or factory) root at a relative path ("/" separates folders; each piece
    // is a name, never a path of its own), or an absolute path as it is; true when something exists
    // there.
    bool findUserFile (const juce::String& relativePath, juce::File& result) const;
    bool findFactoryFile (const juce::String& relativePath, juce::File& result) const;

    // The whole file, when it is a regular file of at most PresetData::maxFileSize bytes that can
    // be read; null otherwise.
    std::unique_ptr<juce::MemoryBlock> loadFile (const juce::String& path) const;

    // Writes data as <user root>/<folderPath>/<fileName>, creating the folders on the way. The file
    // is replaced atomically (writeFileAtomically).
    // Prints "Invalid path (pathname is file)\n" when a file stands where a folder should be.
    bool writeFile (const juce::String& folderPath, const juce::String& fileName, const juce::MemoryBlock& data) const;

    const juce::File& getBaseFolder() const noexcept { return baseFolder; }
    const juce::File& getUserRoot() const noexcept { return userRoot; }
    const juce::File& getFactoryRoot() const noexcept { return factoryRoot; }
    const juce::String& getProductName() const noexcept { return productName; }
    const juce::String& getAppGroupId() const noexcept { return appGroupId; }

private:
    juce::String appGroupId;
    juce::File baseFolder;
    juce::File userRoot;
    juce::File factoryRoot;
    juce::String productName;
};

// Full paths of a folder's direct children of one kind (juce::File::findDirectories or
// findFiles) matching the wildcard, hidden ones included, sorted by name folding only a-z.
juce::Array<juce::String> listFolder (const juce::File& folder, int kind, const juce::String& wildcard);

// Whether listFolder lists a child of this name, given as the bytes the file system holds, for the
// wildcard: the name must be well-formed UTF-8 and match. The typed-name rule asks it too, so that
// nothing is saved that the list would not show (and so could not delete).
bool isListedName (const char* name, size_t size, const juce::String& wildcard);
