#include "PresetFolders.h"

#include "PresetDataFormat.h"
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
} // namespace

PresetFolders::PresetFolders (const juce::String& product, const juce::String& groupId, const juce::File& base)
    : appGroupId (groupId), baseFolder (base), userRoot (base), factoryRoot (base), productName (product)
{
}

bool PresetFolders::findUserFile (const juce::String& relativePath, juce::File& result) const
{
    result = userRoot.getChildFile (relativePath);
    return result.exists();
}

bool PresetFolders::findFactoryFile (const juce::String& relativePath, juce::File& result) const
{
    result = factoryRoot.getChildFile (relativePath);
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
        folder = folder.getChildFile (piece);
        if (folder.exists() && ! folder.isDirectory())
        {
            std::fputs ("Invalid path (pathname is file)\n", stdout);
            std::fflush (stdout);
            return false;
        }
        if (! folder.exists())
            folder.createDirectory();   // a failure shows in the write below
    }

    const juce::File target = folder.getChildFile (fileName);
    if (fileName.isEmpty() || target.getParentDirectory() != folder)
        return false;   // the file must sit directly in the folder
    if (! folder.isDirectory())
        return false;

    // A stream opened on an existing file writes after its end, and a write that stops half-way
    // must not lose the old preset: write a new file beside it and move it over the old one.
    // A unique name, so that two instances saving at once never share the temporary file.
    const juce::File temporary = folder.getChildFile (".sivo-save-" + juce::Uuid().toString() + ".partial");
    bool complete = false;
    {
        juce::FileOutputStream out (temporary, 8192);
        if (out.openedOk())
        {
            complete = data.getSize() == 0 || out.write (data.getData(), data.getSize());
            out.flush();
            complete = complete && out.getStatus().wasOk();
        }
    }
    complete = complete && temporary.existsAsFile() && temporary.getSize() == (juce::int64) data.getSize();

    // A rename within one folder replaces the target in one step; JUCE's move would fall back to
    // copying, which is neither atomic nor refused when a folder stands at the target.
    if (complete)
    {
        std::error_code error;
        std::filesystem::rename (toPath (temporary), toPath (target), error);
        if (! error)
            return true;
    }

    temporary.deleteFile();
    return false;
}

juce::Array<juce::String> listFolder (const juce::File& folder, int kind, const juce::String& wildcard)
{
    juce::Array<juce::String> paths;
    if (! folder.isDirectory())
        return paths;

    // The names are read as bytes first: a name that is not valid UTF-8 (possible on Linux) would
    // overrun JUCE's string conversion, so it is skipped like any other unusable candidate.
    const bool wantFolders = (kind & juce::File::findDirectories) != 0;
    const bool wantFiles = (kind & juce::File::findFiles) != 0;
    const bool ignoreCase = ! juce::File::areFileNamesCaseSensitive();
    std::error_code error;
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
        if (! PresetNames::isWellFormedUtf8 (raw.data(), raw.size()))
            continue;

        std::error_code typeError;
        const bool isFolder = it->is_directory (typeError);
        if (typeError || (isFolder ? ! wantFolders : ! wantFiles))
            continue;

        const juce::String name = juce::String::fromUTF8 (raw.data(), (int) raw.size());
        if (name.matchesWildcard (wildcard, ignoreCase))
            paths.add (folder.getChildFile (name).getFullPathName());
    }

    std::stable_sort (paths.begin(), paths.end(), [] (const juce::String& a, const juce::String& b)
                      { return PresetNames::compareFoldingAsciiCase (a, b) < 0; });
    return paths;
}

std::unique_ptr<juce::MemoryBlock> readRegularFileBounded (const juce::File& file, juce::int64 maxBytes)
{
    // Opening a FIFO or a device could block or never end: only regular files are opened.
    std::error_code error;
    const auto path = toPath (file);
    if (! std::filesystem::is_regular_file (path, error) || error)
        return nullptr;
    const auto reportedSize = std::filesystem::file_size (path, error);
    if (error || reportedSize > (std::uintmax_t) maxBytes)
        return nullptr;

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return nullptr;

    // The size may change between the look and the read; what is read is what counts.
    auto block = std::make_unique<juce::MemoryBlock> ((size_t) maxBytes + 1);
    auto* bytes = static_cast<char*> (block->getData());
    size_t total = 0;
    while (total < block->getSize())
    {
        const int read = in.read (bytes + total, (int) std::min<size_t> (block->getSize() - total, 1 << 16));
        if (read <= 0)
            break;
        total += (size_t) read;
    }
    if (in.getStatus().failed() || total > (size_t) maxBytes)
        return nullptr;

    block->setSize (total);
    return block;
}
