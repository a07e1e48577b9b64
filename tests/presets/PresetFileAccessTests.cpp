/*
 * Exercises the reading and writing of preset files on a real file system, with links, FIFOs,
 * device files, a file size limit and several threads. Reads must return the whole content of a
 * regular file or nothing, and writes must leave either the complete new file or the old one. The
 * same promises are then checked through PresetLibrary when it saves and deletes. Work that might
 * block for ever runs in a child process with a deadline.
 */
#include "PresetFileAccess.h"
#include "PresetLibrary.h"
#include "PresetTestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
std::unique_ptr<PresetLibrary> makeLibrary (const PresetTestFolder& folder)
{
    return std::make_unique<PresetLibrary> ("sivopreset", 64, "group", "Factory Presets", "User Presets", folder.data());
}

// Lists folders and hidden files too, so a forgotten temporary file shows up in the comparison.
// The sort respects case: capitals come before small letters, and "~" comes last.
juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());
    names.sort (false);
    return names;
}

std::string pathOf (const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

// Runs body in a child process; the child's exit code, or -1 when it had not ended after the
// given time (it is then killed). A child that blocks for ever must not hang the test run.
int exitCodeOfChild (const std::function<int()>& body, std::chrono::seconds limit)
{
    const pid_t child = fork();
    // Leaves without running the exit handlers or static destructors inherited from the test
    // program. Failures recorded by gtest in the child would be lost, so the body must report
    // through its exit code.
    if (child == 0)
        _exit (body());

    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running, so this loop polls and
    // does not block.
    while (waitpid (child, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill (child, SIGKILL);
            // Collects the killed child so that it does not remain as a zombie.
            waitpid (child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    // A child ended by a signal gives 128 plus the signal number, for example 139 for signal 11,
    // so a crash differs from the codes 0, 2 and 3 used below.
    return WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
}

// Lowers the largest file this process may write, with SIGXFSZ ignored so that a write past it
// fails with an error instead of ending the process; both are restored afterwards.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (rlim_t bytes)
    {
        getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit lowered = previous;
        // Lowers only the soft limit. The hard limit stays, so the destructor may raise the soft
        // one again without special rights.
        lowered.rlim_cur = bytes;
        applied = setrlimit (RLIMIT_FSIZE, &lowered) == 0;
    }
    // Restores the limit first and the handler second, so that no write in between can meet the
    // low limit with the signal active again.
    ~ScopedFileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }
    bool wasApplied() const noexcept { return applied; }

private:
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
    bool applied = false;
};
} // namespace

TEST (PresetFileAccess, BoundedReadTakesOnlyRegularFilesUpToTheLimit)
{
    PresetTestFolder folder;
    const auto chosen = folder.root().getChildFile ("Chosen Anywhere/Import.sivopreset");
    writeBytes (chosen, makePresetFile (0.25f));
    auto read = readRegularFileBounded (chosen, PresetData::maxFileSize);
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (*read, makePresetFile (0.25f));

    const auto link = folder.root().getChildFile ("link.sivopreset");
    // A link to a regular file is followed, and the bytes come from its target.
    ASSERT_EQ (symlink (pathOf (chosen).c_str(), pathOf (link).c_str()), 0);
    read = readRegularFileBounded (link, PresetData::maxFileSize);
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (read->getSize(), 80u);

    const auto empty = folder.root().getChildFile ("empty");
    ASSERT_TRUE (empty.create());
    read = readRegularFileBounded (empty, PresetData::maxFileSize);
    // An empty file gives an empty block, while null means that the read was refused or failed.
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (read->getSize(), 0u);

    // The limit is inclusive: the 80-byte file passes at 80. At 79 it is refused as a whole, not
    // cut short.
    EXPECT_NE (readRegularFileBounded (chosen, 80), nullptr);
    EXPECT_EQ (readRegularFileBounded (chosen, 79), nullptr);

    const auto fifo = folder.root().getChildFile ("fifo");
    // A plain blocking open of a FIFO for reading waits until a writer appears, and here none ever
    // does.
    ASSERT_EQ (mkfifo (pathOf (fifo).c_str(), 0600), 0);
    for (const auto& refused : { fifo, folder.root(), folder.root().getChildFile ("missing"), juce::File ("/dev/zero"),
                                 juce::File ("/dev/null"), juce::File() })
        EXPECT_EQ (readRegularFileBounded (refused, PresetData::maxFileSize), nullptr) << refused.getFullPathName();
}

TEST (PresetFileAccess, BoundedReadNeverBlocksOnAFifoSwappedInAfterAnyCheck)
{
    PresetTestFolder folder;
    const auto target = folder.root().getChildFile ("swapped.sivopreset");
    const auto preset = makePresetFile (0.5f);
    writeBytes (target, preset);

    // A second thread keeps putting a FIFO and a regular file in the target's place, each with one
    // rename, while the reader reads it: every read either gets the whole preset or nothing.
    const int code = exitCodeOfChild ([&]
    {
        std::atomic<bool> stop { false };
        std::thread swapper ([&]
        {
            const std::string targetPath = pathOf (target);
            const std::string fifoPath = targetPath + ".fifo";
            const std::string filePath = targetPath + ".file";
            while (! stop)
            {
                // A rename replaces the target in one step, so the path never goes missing between
                // the two kinds of file. Exit code 3 marks a failed set-up, as opposed to 2 for
                // wrong bytes.
                if (mkfifo (fifoPath.c_str(), 0600) != 0 || rename (fifoPath.c_str(), targetPath.c_str()) != 0)
                    _exit (3);
                // Written beside the target and then renamed, so the reader cannot meet a
                // half-written preset.
                writeBytes (juce::File (filePath), preset);
                if (rename (filePath.c_str(), targetPath.c_str()) != 0)
                    _exit (3);
            }
        });
        int wrong = 0;
        // Null is a correct answer here, since the FIFO may be in place at that moment. Only a
        // read that returns other bytes counts as wrong.
        for (int i = 0; i < 20000; ++i)
            if (auto read = readRegularFileBounded (target, PresetData::maxFileSize); read != nullptr && *read != preset)
                ++wrong;
        stop = true;
        swapper.join();
        return wrong == 0 ? 0 : 2;
    }, std::chrono::seconds (30));

    EXPECT_NE (code, -1) << "a read blocked on the FIFO";
    EXPECT_EQ (code, 0);
}

TEST (PresetFileAccess, AtomicWriteReplacesExactlyTheGivenFile)
{
    PresetTestFolder folder;
    // Joined as text because getChildFile takes a name with a leading "~" for an absolute path.
    const auto target = juce::File (folder.root().getFullPathName() + "/~Export.sivopreset");
    ASSERT_TRUE (writeFileAtomically (target, makePresetFile (0.1f)));
    EXPECT_EQ (readBytes (target), makePresetFile (0.1f));

    // A longer old file is replaced by exactly the new bytes.
    juce::MemoryBlock longer (500);
    longer.fillWith (9);
    ASSERT_TRUE (writeFileAtomically (target, longer));
    ASSERT_TRUE (writeFileAtomically (target, makePresetFile (0.2f)));
    EXPECT_EQ (readBytes (target), makePresetFile (0.2f));
    ASSERT_TRUE (writeFileAtomically (target, juce::MemoryBlock()));
    EXPECT_EQ (target.getSize(), 0);

    // A link is replaced by the file; what it pointed to stays.
    const auto pointedTo = folder.root().getChildFile ("pointed-to");
    writeBytes (pointedTo, makePresetFile (0.3f));
    const auto link = folder.root().getChildFile ("link.sivopreset");
    ASSERT_EQ (symlink (pathOf (pointedTo).c_str(), pathOf (link).c_str()), 0);
    ASSERT_TRUE (writeFileAtomically (link, makePresetFile (0.4f)));
    EXPECT_FALSE (link.isSymbolicLink());
    EXPECT_EQ (readBytes (link), makePresetFile (0.4f));
    EXPECT_EQ (readBytes (pointedTo), makePresetFile (0.3f));

    // Failures: a folder in the file's place, a missing folder, no path. Nothing is left behind.
    const auto blocked = folder.root().getChildFile ("Blocked.sivopreset");
    blocked.createDirectory();
    EXPECT_FALSE (writeFileAtomically (blocked, makePresetFile()));
    EXPECT_TRUE (blocked.isDirectory());
    EXPECT_FALSE (writeFileAtomically (folder.root().getChildFile ("missing/x.sivopreset"), makePresetFile()));
    EXPECT_FALSE (writeFileAtomically (juce::File(), makePresetFile()));
    EXPECT_EQ (namesIn (folder.root()), juce::StringArray ({ "Blocked.sivopreset", "link.sivopreset", "pointed-to",
                                                            "~Export.sivopreset" }));
}

TEST (PresetFileAccess, AFailedOverwriteKeepsTheOldBytes)
{
    PresetTestFolder folder;
    const auto file = folder.user().getChildFile ("Pad.sivopreset");
    writeBytes (file, makePresetFile (0.5f));
    auto library = makeLibrary (folder);
    // Makes the preset current, so the end of the test can check that a failed save leaves the
    // selection alone.
    ASSERT_TRUE (library->selectByIndex (0, 0));

    // The results are kept and checked after the block: the limit holds for the whole process, so
    // a failure message written to a file could hit it too.
    bool saved = true, written = true;
    {
        // Both writes need 80 bytes, so they fail partway through and not at the start.
        const ScopedFileSizeLimit limit (40);   // half a preset file
        ASSERT_TRUE (limit.wasApplied());
        auto state = makeParameterPart (0.9f);
        saved = library->savePreset (state, "Pad", 0);
        written = writeFileAtomically (file, makePresetFile (0.9f));
    }
    EXPECT_FALSE (saved);
    EXPECT_FALSE (written);
    EXPECT_EQ (readBytes (file), makePresetFile (0.5f));
    EXPECT_EQ (namesIn (folder.user()), juce::StringArray ({ "Pad.sivopreset" }));
    const auto current = library->getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, "Pad");
}

TEST (PresetFileAccess, ThreadsSavingOneNameAtOnceLeaveOneWholeFile)
{
    PresetTestFolder folder;
    writeBytes (folder.user().getChildFile ("Other.sivopreset"), makePresetFile());
    // Two plug-in instances in one host: each has its own library.
    constexpr int threads = 4, savesEach = 50;
    // The libraries are built before the threads start and each thread uses only its own, so the
    // file system is the one place where the saves meet.
    std::vector<std::unique_ptr<PresetLibrary>> libraries;
    for (int t = 0; t < threads; ++t)
        libraries.push_back (makeLibrary (folder));

    std::atomic<int> failures { 0 };
    std::vector<std::thread> savers;
    for (int t = 0; t < threads; ++t)
        savers.emplace_back ([&, t]
        {
            for (int i = 0; i < savesEach; ++i)
            {
                // Each thread writes its own value, 0, 0.25, 0.5 or 0.75, so the final file shows
                // whose save it holds.
                auto state = makeParameterPart ((float) t / threads);
                if (! libraries[(size_t) t]->savePreset (state, "Shared", 0))
                    ++failures;
            }
        });
    for (auto& saver : savers)
        saver.join();

    EXPECT_EQ (failures.load(), 0);
    EXPECT_EQ (namesIn (folder.user()), juce::StringArray ({ "Other.sivopreset", "Shared.sivopreset" }));
    // Which thread saves last is not fixed, so one complete version from any of them will do. A
    // mixture of two would match none.
    const auto bytes = readBytes (folder.user().getChildFile ("Shared.sivopreset"));
    bool isOneOfThem = false;
    for (int t = 0; t < threads; ++t)
        isOneOfThem = isOneOfThem || bytes == makePresetFile ((float) t / threads);
    EXPECT_TRUE (isOneOfThem) << testing::PrintToString (bytes);
}

TEST (PresetFileAccess, ALinkInTheUserFolderIsReplacedOrDeletedItself)
{
    PresetTestFolder folder;
    const auto outside = folder.root().getChildFile ("Outside/Kept.sivopreset");
    writeBytes (outside, makePresetFile (0.25f));
    const auto link = folder.user().getChildFile ("Linked.sivopreset");
    // The folder has to exist before links can be created in it.
    folder.user().createDirectory();
    ASSERT_EQ (symlink (pathOf (outside).c_str(), pathOf (link).c_str()), 0);
    const auto secondLink = folder.user().getChildFile ("Second.sivopreset");
    ASSERT_EQ (symlink (pathOf (outside).c_str(), pathOf (secondLink).c_str()), 0);
    auto library = makeLibrary (folder);
    // Links to preset files are listed like ordinary presets.
    ASSERT_EQ (library->getCategories()[0].presets.size(), 2);

    auto state = makeParameterPart (0.75f);
    ASSERT_TRUE (library->savePreset (state, "Linked", 0));
    EXPECT_FALSE (link.isSymbolicLink());
    EXPECT_EQ (readBytes (link), makePresetFile (0.75f));
    EXPECT_EQ (readBytes (outside), makePresetFile (0.25f));

    // Looked up by name after the save, so the test does not rely on a fixed position in the list.
    const auto second = library->findPreset ("Second", 0);
    ASSERT_TRUE (second.valid);
    ASSERT_TRUE (library->deletePreset (0, second.indexInCategory));
    struct stat info {};
    // lstat examines the link itself and does not follow it, so failure means that the link is
    // gone.
    EXPECT_NE (lstat (pathOf (secondLink).c_str(), &info), 0);
    EXPECT_EQ (readBytes (outside), makePresetFile (0.25f));
    EXPECT_EQ (namesIn (folder.user()), juce::StringArray ({ "Linked.sivopreset" }));
}
