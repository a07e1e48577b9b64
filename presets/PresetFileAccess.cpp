#include "PresetFileAccess.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace
{
class FileDescriptor
{
public:
    explicit FileDescriptor (int descriptor) noexcept : fd (descriptor) {}
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
    FileDescriptor (const FileDescriptor&) = delete;
    FileDescriptor& operator= (const FileDescriptor&) = delete;

    int get() const noexcept { return fd; }
    bool close() noexcept
    {
        const int result = ::close (fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

bool writeAll (int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*> (data);
    while (size > 0)
    {
        const ssize_t written = ::write (fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= (size_t) written;
    }
    return true;
}
} // namespace

juce::File childFileNamed (const juce::File& folder, const juce::String& name)
{
    jassert (! name.containsChar ('/'));
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + name);
}

std::unique_ptr<juce::MemoryBlock> readRegularFileBounded (const juce::File& file, juce::int64 maxBytes)
{
    const juce::String path = file.getFullPathName();
    if (path.isEmpty() || maxBytes < 0)
        return nullptr;

    // Without O_NONBLOCK, opening a FIFO waits for a writer; whatever stands at the path by now is
    // what the descriptor's checks see.
    FileDescriptor fd (::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return nullptr;

    struct stat info {};
    if (::fstat (fd.get(), &info) != 0 || ! S_ISREG (info.st_mode) || info.st_size < 0 || info.st_size > maxBytes)
        return nullptr;

    // One byte more than the file holds shows when it has grown since the look; what is read is
    // what counts.
    auto block = std::make_unique<juce::MemoryBlock> ((size_t) info.st_size + 1);
    size_t total = 0;
    for (;;)
    {
        if (total == block->getSize())
        {
            if ((juce::int64) total > maxBytes)
                return nullptr;
            block->setSize (std::min ((size_t) total * 2, (size_t) maxBytes + 1));
        }
        const ssize_t read = ::read (fd.get(), static_cast<char*> (block->getData()) + total, block->getSize() - total);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return nullptr;
        if (read == 0)
            break;
        total += (size_t) read;
    }
    if ((juce::int64) total > maxBytes)
        return nullptr;

    block->setSize (total);
    return block;
}

bool writeFileAtomically (const juce::File& target, const juce::MemoryBlock& data)
{
    const juce::String targetPath = target.getFullPathName();
    const juce::File folder = target.getParentDirectory();
    if (targetPath.isEmpty() || target.getFileName().isEmpty() || ! folder.isDirectory())
        return false;

    // A unique name in the target's own folder: the rename stays on one file system, and two
    // writers at once never share the file. Hidden, and never a preset file's extension.
    std::string temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 8 && descriptor < 0; ++attempt)
    {
        temporary = childFileNamed (folder, ".sivo-save-" + juce::Uuid().toString() + ".partial")
                        .getFullPathName().toStdString();
        descriptor = ::open (temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST)
            return false;
    }
    if (descriptor < 0)
        return false;

    FileDescriptor fd (descriptor);
    bool complete = writeAll (fd.get(), data.getData(), data.getSize());
    complete = complete && ::fsync (fd.get()) == 0;   // on disk before it can replace the old file
    complete = fd.close() && complete;

    // A rename within one folder replaces the target in one step.
    if (complete && ::rename (temporary.c_str(), targetPath.toRawUTF8()) == 0)
        return true;

    ::unlink (temporary.c_str());
    return false;
}

bool canReplaceFileAtomically (const juce::File& target)
{
    const juce::File folder = target.getParentDirectory();
    if (target.getFileName().isEmpty() || ! folder.isDirectory())
        return false;

#if JUCE_WINDOWS
    // No sticky folders: a folder that takes new files, and a target that may be replaced.
    return folder.hasWriteAccess() && (! target.exists() || target.hasWriteAccess());
#else
    // The new file is created in the folder and renamed over the target: both need write and
    // search permission on the folder, as this process's effective identity.
    const auto* folderPath = folder.getFullPathName().toRawUTF8();
    struct stat folderInfo {};
    if (::stat (folderPath, &folderInfo) != 0 || ::faccessat (AT_FDCWD, folderPath, W_OK | X_OK, AT_EACCESS) != 0)
        return false;

    struct stat targetInfo {};
    if (::lstat (target.getFullPathName().toRawUTF8(), &targetInfo) != 0)
        return errno == ENOENT;   // a new file needs only the folder
    if (S_ISDIR (targetInfo.st_mode))
        return false;              // a file is never renamed over a folder

    // In a sticky folder only the target's owner, the folder's owner or root may replace it,
    // whatever the target's own mode.
    if ((folderInfo.st_mode & S_ISVTX) == 0)
        return true;
    const uid_t self = ::geteuid();
    return self == 0 || targetInfo.st_uid == self || folderInfo.st_uid == self;
#endif
}
