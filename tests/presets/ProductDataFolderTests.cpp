/*
 * Checks how an environment variable chooses the data folder: an absolute path is taken as it is,
 * a relative one is placed below the working folder, and a leading "~" stands for the home folder.
 * An empty value gives the default folder.
 */
#include "ProductDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Holds the variable at one value for its scope. The destructor unsets it, so no case sees the
// value of the one before.
class ScopedDataDirSetting
{
public:
    explicit ScopedDataDirSetting (const char* value) { ::setenv (ProductDataFolder::overrideVariable, value, 1); }
    ~ScopedDataDirSetting() { ::unsetenv (ProductDataFolder::overrideVariable); }
};
} // namespace

TEST (ProductDataFolder, TheSettingAlwaysNamesAnAbsoluteFolder)
{
    const juce::String working = juce::File::getCurrentWorkingDirectory().getFullPathName();
    const juce::String home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    struct Case { const char* setting; juce::String expected; };
    const Case cases[] = {
        { "/srv/sivo", "/srv/sivo" },
        { "data/sivo", working + "/data/sivo" },
        { "~", home },
        { "~/sivo", home + "/sivo" },
        // Not a user's home: a folder of that name in the working folder, never a relative path.
        { "~sivo-no-such-user/data", working + "/~sivo-no-such-user/data" },
        { "~sivo-no-such-user", working + "/~sivo-no-such-user" },
    };
    for (const auto& c : cases)
    {
        const ScopedDataDirSetting setting (c.setting);
        EXPECT_EQ (ProductDataFolder::get().getFullPathName(), c.expected) << c.setting;
    }

    // Set but empty counts as not set.
    const ScopedDataDirSetting empty ("");
    EXPECT_EQ (ProductDataFolder::get(), ProductDataFolder::getDefault());
    EXPECT_EQ (ProductDataFolder::getDefault().getFullPathName(), "/opt/Quillmere/Sivo");
}
