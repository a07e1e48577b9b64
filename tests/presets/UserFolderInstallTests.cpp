/*
 * Runs the project's real install step as root into a temporary folder, then saves a preset there
 * as an unprivileged user. It checks the folder's mode and owner, and afterwards the saved file's
 * owner and bytes. Without install rules or root rights the test is skipped.
 */
#include "PresetLibrary.h"
#include "PresetTestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The number Linux systems usually give to the unprivileged user and group "nobody".
constexpr uid_t nobodyUser = 65534;
constexpr gid_t nobodyGroup = 65534;
} // namespace

// The data folder is installed by root (through sudo), the DAW runs as the musician.
TEST (UserFolderInstall, AUserWhoIsNotRootSavesIntoADataFolderInstalledByRoot)
{
#ifndef SIVO_DATA_INSTALL_DIR
    GTEST_SKIP() << "this build has no install rules for the data folder";
#else
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to install as root and to become another user";

    PresetTestFolder folder;
    ASSERT_EQ (chmod (folder.root().getFullPathName().toRawUTF8(), 0755), 0);   // others may pass through
    const auto destination = folder.root().getChildFile ("installed");
    // DESTDIR is put in front of each absolute install path, so the files land in the temporary
    // folder and not in the system.
    const std::string command = "DESTDIR='" + destination.getFullPathName().toStdString() + "' '" SIVO_CMAKE_COMMAND
                                "' --install '" SIVO_BUILD_DIR "' --component data > /dev/null";
    ASSERT_EQ (std::system (command.c_str()), 0) << command;

    const juce::File dataFolder (destination.getFullPathName() + SIVO_DATA_INSTALL_DIR);
    const juce::File userFolder (dataFolder.getFullPathName() + "/User Presets");
    struct stat info {};
    EXPECT_EQ (stat (userFolder.getFullPathName().toRawUTF8(), &info), 0) << "the install made no user folder";
    EXPECT_TRUE (S_ISDIR (info.st_mode));
    EXPECT_EQ (info.st_mode & 07777, 01777u);   // every user writes, only the owner removes a file
    EXPECT_EQ (info.st_uid, 0u);
    ASSERT_EQ (stat (dataFolder.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_uid, 0u);

    // Giving up root cannot be undone, so a child process does it and the parent stays root for
    // the checks and the cleanup.
    const pid_t child = fork();
    if (child == 0)
    {
        // The order matters: after setuid the process may no longer change its groups.
        if (setgroups (0, nullptr) != 0 || setgid (nobodyGroup) != 0 || setuid (nobodyUser) != 0)
            _exit (3);
        PresetLibrary library ("sivopreset", 64, "group", "Factory Presets", "User Presets", dataFolder);
        auto state = makeParameterPart (0.25f);
        const bool saved = library.savePreset (state, "Night Pad", library.getUserCategoryIndex());
        // _exit skips destructors and exit handlers. A normal return would let the child's copy of
        // the folder object delete the files the parent still has to inspect.
        _exit (saved && library.getCurrentPreset().name == "Night Pad" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ (waitpid (child, &status, 0), child);
    // False if a signal ended the child; the exit status would then mean nothing.
    ASSERT_TRUE (WIFEXITED (status));
    EXPECT_EQ (WEXITSTATUS (status), 0) << "the user could not save (3: could not become that user)";

    const juce::File saved (userFolder.getFullPathName() + "/Night Pad.sivopreset");
    ASSERT_EQ (stat (saved.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_uid, nobodyUser);
    // savePreset was given the 64 bare bytes, so this also shows that it writes the header in
    // front of them.
    EXPECT_EQ (readBytes (saved), makePresetFile (0.25f));
#endif
}
