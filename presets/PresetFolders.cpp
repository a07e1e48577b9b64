/*
 * Resolves slash-separated preset paths below a user root and a factory root, which both start out
 * as the base folder given to the constructor, and reads, writes and lists files there. Loading
 * and writing both work on the user root. Names from disk pass through isListedName before they
 * become paths, and PresetLibrary::isSavableName asks the same function, so a name that listing
 * would skip is not accepted for saving.
 */
#include "PresetFolders.h"

#include "PresetDataFormat.h"
#include "PresetFileAccess.h"
#include "PresetNames.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
std::filesystem::path toPath (const juce::File& file)
{
    return std::filesystem::u8path (file.getFullPathName().toRawUTF8());
}

// An absolute path as it is; a relative one piece by piece below root, each piece joined as text.
juce::File resolveBelow (const juce::File& root, const juce::String& relativePath)
{
    // The root is ignored here. PresetLibrary::readPresetData relies on this, as it passes an
    // entry's full path through loadFile.
    if (relativePath.startsWithChar ('/'))
        return juce::File (relativePath);

    juce::StringArray pieces;
    // Empty pieces are skipped below, so "a//b" gives root/a/b and an empty path gives root
    // itself.
    pieces.addTokens (relativePath, "/", "");
    juce::File result = root;
    for (const auto& piece : pieces)
        if (piece.isNotEmpty())
            result = childFileNamed (result, piece);
    return result;
}

bool isSingleFileName (const juce::String& name)
{
    // childFileNamed only asserts that there is no separator, so writeFile needs this test at run
    // time; "." and ".." would name a folder.
    return name.isNotEmpty() && name != "." && name != ".." && ! name.containsChar ('/');
}
} // namespace

PresetFolders::PresetFolders (const juce::String& product, const juce::String& groupId, const juce::File& base)
    : appGroupId (groupId), baseFolder (base), userRoot (base), factoryRoot (base), productName (product)
{
}

bool PresetFolders::findUserFile (const juce::String& relativePath, juce::File& result) const
{
    // The result is set even when nothing exists there: PresetLibrary::getSaveTarget ignores the
    // return value and uses the path.
    result = resolveBelow (userRoot, relativePath);
    return result.exists();
}

bool PresetFolders::findFactoryFile (const juce::String& relativePath, juce::File& result) const
{
    result = resolveBelow (factoryRoot, relativePath);
    return result.exists();
}

std::unique_ptr<juce::MemoryBlock> PresetFolders::loadFile (const juce::String& path) const
{
    juce::File file;
    if (! findUserFile (path, file))
        return nullptr;
    return readRegularFileBounded (file, PresetData::maxFileSize);
}

bool PresetFolders::writeFile (const juce::String& folderPath, const juce::String& fileName,
                               const juce::MemoryBlock& data) const
{
    juce::StringArray pieces;
    pieces.addTokens (folderPath, "/", "");

    juce::File folder = userRoot;
    for (const auto& piece : pieces)
    {
        if (piece.isEmpty())
            continue;
        folder = childFileNamed (folder, piece);
        // Folders made for earlier pieces stay when a later piece turns out to be a file.
        if (folder.exists() && ! folder.isDirectory())
        {
            std::fputs ("Invalid path (pathname is file)\n", stdout);
            std::fflush (stdout);
            return false;
        }
        if (! folder.exists())
            folder.createDirectory();   // a failure shows in the write below
    }

    if (! isSingleFileName (fileName))
        return false;   // the file must sit directly in the folder
    return writeFileAtomically (childFileNamed (folder, fileName), data);
}

bool isListedName (const char* name, size_t size, const juce::String& wildcard)
{
    if (! PresetNames::isWellFormedUtf8 (name, size))
        return false;
    return juce::String::fromUTF8 (name, (int) size).matchesWildcard (wildcard, ! juce::File::areFileNamesCaseSensitive());
}

juce::Array<juce::String> listFolder (const juce::File& folder, int kind, const juce::String& wildcard)
{
    juce::Array<juce::String> paths;
    if (! folder.isDirectory())
        return paths;

    // The names are read as bytes first: a name that is not valid UTF-8 (possible on Linux) would
    // overrun JUCE's string conversion, so isListedName skips it like any other unusable candidate.
    const bool wantFolders = (kind & juce::File::findDirectories) != 0;
    const bool wantFiles = (kind & juce::File::findFiles) != 0;
    std::error_code error;
    // With the error_code forms a folder that can't be read ends the loop instead of throwing, and
    // paths found before an error are still returned.
    for (std::filesystem::directory_iterator it (toPath (folder), error), end; ! error && it != end; it.increment (error))
    {
        std::string raw;
        try
        {
            raw = it->path().filename().u8string();
        }
        catch (...)
        {
            continue;   // not representable as UTF-8
        }
        if (! isListedName (raw.data(), raw.size(), wildcard))
            continue;

        std::error_code typeError;
        // Whatever is not a folder counts as a file, even a FIFO; readRegularFileBounded rejects
        // that on loading.
        const bool isFolder = it->is_directory (typeError);
        if (typeError || (isFolder ? ! wantFolders : ! wantFiles))
            continue;

        paths.add (childFileNamed (folder, juce::String::fromUTF8 (raw.data(), (int) raw.size())).getFullPathName());
    }

    // Directory iteration has no defined order. The paths share one folder prefix, so the names
    // decide.
    std::stable_sort (paths.begin(), paths.end(), [] (const juce::String& a, const juce::String& b)
                      { return PresetNames::compareFoldingAsciiCase (a, b) < 0; });
    return paths;
}
