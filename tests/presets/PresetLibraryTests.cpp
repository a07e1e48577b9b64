/*
 * Builds real folders of preset files, points a PresetLibrary at them and checks what it lists and
 * which preset is current. Files are written before the library is constructed, because
 * construction already fills the listing; later changes on disk are picked up through
 * loadCategory. The helpers reduce a listing to its names in order or check its numbering, and the
 * selection tests share a fixture with a fixed tree. Much of the checking concerns misses: a
 * failed reload or selection must leave a defined state behind. mkfifo, symlink and raw file names
 * tie the tests to a POSIX system.
 */
#include "PresetLibrary.h"
#include "PresetTestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
PresetLibrary makeLibrary (const PresetTestFolder& folder)
{
    return PresetLibrary ("sivopreset", 64, "group.test", "Factory Presets", "User Presets", folder.data());
}

juce::StringArray categoryNames (const PresetLibrary& library)
{
    juce::StringArray names;
    for (const auto& category : library.getCategories())
        names.add (category.displayName);
    return names;
}

// The names come out in library order, so comparing the result with a StringArray checks the order
// as well as the content.
juce::StringArray presetNames (const PresetLibrary& library, int category)
{
    juce::StringArray names;
    for (const auto& entry : library.getCategories()[category].presets)
        names.add (entry.name);
    return names;
}

// Checks the numbering every listing must keep, also after files were skipped or a folder
// vanished: stored indices equal positions, and the user category is the last one. A failed ASSERT
// in here leaves this helper but not the calling test, which then carries on.
void expectConsistent (const PresetLibrary& library)
{
    const auto categories = library.getCategories();
    // Without this check an empty listing would pass, as the loops below would have nothing to
    // test.
    ASSERT_FALSE (categories.isEmpty());
    for (int c = 0; c < categories.size(); ++c)
    {
        EXPECT_EQ (categories[c].index, c);
        // Comparing with the last position demands exactly one user category and fixes its place
        // behind the factory ones.
        EXPECT_EQ (categories[c].isUser, c == categories.size() - 1);
        for (int i = 0; i < categories[c].presets.size(); ++i)
        {
            const auto& entry = categories.getReference (c).presets.getReference (i);
            EXPECT_TRUE (entry.valid);
            EXPECT_EQ (entry.indexInCategory, i);
            EXPECT_EQ (entry.categoryIndex, c);
            EXPECT_EQ (entry.isUser, categories[c].isUser);
        }
    }
}
} // namespace

TEST (PresetLibraryListing, WithoutFoldersOnlyTheEmptyUserCategory)
{
    PresetTestFolder folder;
    const auto library = makeLibrary (folder);
    ASSERT_EQ (library.getNumCategories(), 1);
    const auto user = library.getCategories()[0];
    EXPECT_TRUE (user.isUser);
    EXPECT_EQ (user.displayName, "User Presets");
    EXPECT_EQ (user.index, 0);
    EXPECT_TRUE (user.presets.isEmpty());

    // Before anything is selected the current preset is an invalid placeholder, and an invalid
    // preset yields no hashes.
    const auto current = library.getCurrentPreset();
    EXPECT_FALSE (current.valid);
    EXPECT_EQ (current.name, "missing preset");
    EXPECT_FALSE (library.getCurrentNameHashes().has_value());
}

TEST (PresetLibraryListing, OrderAndDisplayNames)
{
    PresetTestFolder folder;
    // Created out of order and in mixed case, so the expected order can't come from the creation
    // order.
    for (const char* name : { "b_X", "A_Y", "c_Z", "10_Keys", "9_Bass", "ab", "a_x", "NoPrefix" })
        folder.factory().getChildFile (name).createDirectory();

    const auto keys = folder.factory().getChildFile ("10_Keys");
    writeBytes (keys.getChildFile ("03_Soft_Bell.sivopreset"), makePresetFile());
    writeBytes (keys.getChildFile ("01_.sivopreset"), makePresetFile());
    writeBytes (keys.getChildFile ("NoUnderscore.sivopreset"), makePresetFile());
    writeBytes (keys.getChildFile ("02_Dot.ted.sivopreset"), makeParameterPart());   // header-less is fine
    writeBytes (keys.getChildFile ("04_Notes.txt"), makePresetFile());
    // The right extension is not enough: a folder is not a preset, and the file nested one level
    // deeper below must not be found either. The .txt file above fails on its extension.
    keys.getChildFile ("05_Folder.sivopreset").createDirectory();
    writeBytes (keys.getChildFile ("06_Nested").getChildFile ("07_Deep.sivopreset"), makePresetFile());

    writeBytes (folder.user().getChildFile ("zeta.sivopreset"), makePresetFile());
    writeBytes (folder.user().getChildFile (juce::String::fromUTF8 ("\xc3\x89toile.sivopreset")), makePresetFile());
    writeBytes (folder.user().getChildFile ("Warm.Pad.B.sivopreset"), makePresetFile());
    writeBytes (folder.user().getChildFile ("alpha.sivopreset"), makePresetFile());
    // A file name that is nothing but the extension is still listed, with an empty display name.
    // It sorts first because "." comes before the letters.
    writeBytes (folder.user().getChildFile (".sivopreset"), makePresetFile());

    const auto library = makeLibrary (folder);
    expectConsistent (library);

    // By code point with a-z folded: digits first, "10_" before "9_", "_" after the letters.
    EXPECT_EQ (categoryNames (library), juce::StringArray ({ "Keys", "Bass", "Unknown name", "x", "Y", "X", "Z",
                                                             "Unknown name", "User Presets" }));
    // Two categories show "Unknown name", so folderName is what tells them apart: position 2 is
    // "ab", position 7 is "NoPrefix".
    const auto categories = library.getCategories();
    EXPECT_EQ (categories[0].folderName, "10_Keys");
    EXPECT_EQ (categories[2].folderName, "ab");

    // Presets are sorted by file name, not by what is shown: "01_" gives "", "02_Dot.ted" gives
    // "Dotted", and "NoUnderscore" comes last because letters follow digits.
    EXPECT_EQ (presetNames (library, 0), juce::StringArray ({ "", "Dotted", "Soft_Bell", "Unknown name" }));
    // The accented capital is U+00C9, above every ASCII letter and not folded, so it lands after
    // "zeta". The list mixes literals with a juce::String, so its element type has to be spelled
    // out.
    EXPECT_EQ (presetNames (library, 8),
               juce::StringArray (std::initializer_list<juce::String> { "", "alpha", "WarmPadB", "zeta", juce::String::fromUTF8 ("\xc3\x89toile") }));
    EXPECT_EQ (categories[8].presets[1].filePath, folder.user().getChildFile ("alpha.sivopreset").getFullPathName());
}

TEST (PresetLibraryListing, FilesThatFailTheChecksAreSkippedAndTheRestRenumbered)
{
    PresetTestFolder folder;
    const auto user = folder.user();
    writeBytes (user.getChildFile ("a.sivopreset"), makePresetFile());
    writeBytes (user.getChildFile ("b.sivopreset"), juce::MemoryBlock (10, true));   // too short
    auto wrongSize = makePresetFile();
    // One word of an otherwise accepted file is changed, so a rejection can only come from that
    // word.
    PresetData::writeWord (static_cast<juce::uint8*> (wrongSize.getData()) + 12, 81);
    writeBytes (user.getChildFile ("c.sivopreset"), wrongSize);
    user.getChildFile ("d.sivopreset").createDirectory();
    // Opening a FIFO for reading normally blocks until a writer appears. A listing that opened it
    // that way would hang here instead of failing.
    ASSERT_EQ (mkfifo (user.getChildFile ("e.sivopreset").getFullPathName().toRawUTF8(), 0600), 0);
    // /dev/zero never reports an end of file, so reading it to the end would not finish. The link
    // has to be judged by what it points to.
    ASSERT_EQ (symlink ("/dev/zero", user.getChildFile ("f.sivopreset").getFullPathName().toRawUTF8()), 0);
    // A well-formed header over more than 64 KiB.
    juce::MemoryBlock huge (70000, true);
    // The header goes on after the block has its full 70000 bytes, which is already beyond 65536.
    PresetData::addHeader (huge, PresetDataHeader::currentVersion);
    writeBytes (user.getChildFile ("g.sivopreset"), huge);
    writeBytes (user.getChildFile ("h.sivopreset"), juce::MemoryBlock());
    writeBytes (user.getChildFile ("i.sivopreset"), makeParameterPart());
    // The relative target is resolved from the link's own folder. Unlike the link to /dev/zero,
    // this one leads to a regular preset file and is listed under its own name, "j".
    ASSERT_EQ (symlink ("i.sivopreset", user.getChildFile ("j.sivopreset").getFullPathName().toRawUTF8()), 0);

    // Names that are not UTF-8 (Linux allows any bytes) are skipped before they become strings.
    for (const char* raw : { "k\xc0u.sivopreset", "l\xff.sivopreset", "..\xc0uuuuu\xef\xef\xefuu.sivopreset" })
    {
        // The path is joined as raw bytes and opened with fopen, because a juce::String is meant
        // to hold valid text and could not be relied on to carry these bytes unchanged.
        const std::string path = user.getFullPathName().toStdString() + "/" + raw;
        // A file system may refuse such a name. The file is then simply absent, and the expected
        // listing stays the same.
        if (FILE* f = std::fopen (path.c_str(), "wb"))
        {
            // The temporary block lives until the end of this statement, so its data pointer is
            // valid during the write. The block must hold at least 80 bytes.
            std::fwrite (makePresetFile().getData(), 1, 80, f);
            std::fclose (f);
        }
    }

    const auto library = makeLibrary (folder);
    expectConsistent (library);
    EXPECT_EQ (presetNames (library, 0), juce::StringArray ({ "a", "i", "j" }));
    // "b" to "h" leave no gaps: "i" directly follows "a" and gets index 1.
    EXPECT_EQ (library.getCategories()[0].presets[1].indexInCategory, 1);
}

// A regular file where a folder is expected counts as no folder: no factory category appears, and
// the user category is there but empty.
TEST (PresetLibraryListing, FileInPlaceOfAFolderListsNothing)
{
    PresetTestFolder folder;
    writeBytes (folder.factory(), makePresetFile());
    writeBytes (folder.user(), makePresetFile());
    const auto library = makeLibrary (folder);
    ASSERT_EQ (library.getNumCategories(), 1);
    EXPECT_TRUE (library.getCategories()[0].presets.isEmpty());
}

TEST (PresetLibraryListing, CurrentPresetFollowsItsFileAcrossAReload)
{
    PresetTestFolder folder;
    writeBytes (folder.user().getChildFile ("Pad.sivopreset"), makePresetFile());
    writeBytes (folder.user().getChildFile ("Strings.sivopreset"), makePresetFile());
    auto library = makeLibrary (folder);
    ASSERT_TRUE (library.selectByIndex (0, 1));
    const auto stringsPath = folder.user().getChildFile ("Strings.sivopreset").getFullPathName();
    EXPECT_EQ (library.getCurrentPreset().filePath, stringsPath);

    writeBytes (folder.user().getChildFile ("Bass.sivopreset"), makePresetFile());
    writeBytes (folder.user().getChildFile ("Organ.sivopreset"), makePresetFile());
    // The two new files sort around the old ones, giving Bass, Organ, Pad, Strings. "Strings"
    // moves from index 1 to 3, and the current preset must be found again by its path, not by its
    // old index.
    ASSERT_TRUE (library.loadCategory (0));
    auto current = library.getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, "Strings");
    EXPECT_EQ (current.indexInCategory, 3);
    EXPECT_EQ (current.filePath, stringsPath);

    // When its file is gone, the current preset keeps its fields.
    ASSERT_TRUE (juce::File (stringsPath).deleteFile());
    ASSERT_TRUE (library.loadCategory (0));
    // Three presets remain, at 0 to 2, so the kept index 3 no longer points into the list. Callers
    // can't assume that a valid current preset is still listed.
    current = library.getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.indexInCategory, 3);
    EXPECT_EQ (current.filePath, stringsPath);
    EXPECT_EQ (library.getCategories()[0].presets.size(), 3);
}

TEST (PresetLibraryListing, LoadCategoryOutOfRangeOrMissingFolderKeepsEntries)
{
    PresetTestFolder folder;
    writeBytes (folder.factory().getChildFile ("01_A").getChildFile ("01_One.sivopreset"), makePresetFile());
    auto library = makeLibrary (folder);
    EXPECT_FALSE (library.loadCategory (-1));
    // There are two categories, "01_A" at 0 and the user one at 1, so 2 is the first index past
    // the end.
    EXPECT_FALSE (library.loadCategory (2));
    ASSERT_TRUE (folder.factory().getChildFile ("01_A").deleteRecursively());
    EXPECT_FALSE (library.loadCategory (0));
    EXPECT_EQ (presetNames (library, 0), juce::StringArray ({ "One" }));
}

TEST (PresetLibraryListing, AMissingUserFolderListsNoPresetWhileFactoryFoldersKeepTheirs)
{
    PresetTestFolder folder;
    writeBytes (folder.factory().getChildFile ("01_A").getChildFile ("01_One.sivopreset"), makePresetFile());
    for (const char* name : { "Mine", "Wide" })
        writeBytes (folder.user().getChildFile (juce::String (name) + ".sivopreset"), makePresetFile());
    auto library = makeLibrary (folder);
    ASSERT_EQ (presetNames (library, 1), juce::StringArray ({ "Mine", "Wide" }));

    // Removed from outside while the plug-in runs: what is listed is what is on disk.
    ASSERT_TRUE (folder.user().deleteRecursively());
    // The call returns false here and for the missing factory folder below, yet this one empties
    // its list and the other keeps its entries. The return value alone doesn't tell whether the
    // listing changed.
    EXPECT_FALSE (library.loadCategory (1));
    EXPECT_TRUE (library.getCategories()[1].presets.isEmpty());
    expectConsistent (library);

    ASSERT_TRUE (folder.factory().getChildFile ("01_A").deleteRecursively());
    EXPECT_FALSE (library.loadCategory (0));
    EXPECT_EQ (presetNames (library, 0), juce::StringArray ({ "One" }));
}

// Gives each test a fresh tree. The categories are 0 "SOFT" (TESMARO, Velvet), 1 "Pads" (First), 2
// "Pads" (Second) and 3 "User Presets" (Mine); the doubled "Pads" is there for the searches by
// name and hash.
class PresetLibrarySelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* path : { "01_SOFT/01_TESMARO", "01_SOFT/02_Velvet", "02_Pads/01_First", "03_Pads/01_Second" })
            writeBytes (folder.factory().getChildFile (juce::String (path) + ".sivopreset"), makePresetFile());
        writeBytes (folder.user().getChildFile ("Mine.sivopreset"), makePresetFile());
        library = std::make_unique<PresetLibrary> ("sivopreset", 64, "group", "Factory Presets", "User Presets",
                                                   folder.data());
    }

    PresetTestFolder folder;
    // Held by pointer because it can only be built in SetUp, once the files exist. Being declared
    // after the folder, it is destroyed before it.
    std::unique_ptr<PresetLibrary> library;
};

TEST_F (PresetLibrarySelection, ByIndexHitsAndMisses)
{
    ASSERT_TRUE (library->selectByIndex (0, 1));
    EXPECT_EQ (library->getCurrentPreset().name, "Velvet");

    // Negative indices, the first category past the end, and the first preset past the end of a
    // two-preset and a one-preset category. A miss by index leaves the selection as it was.
    const std::pair<int, int> misses[] = { { -1, 0 }, { 0, -1 }, { 4, 0 }, { 0, 2 }, { 3, 1 } };
    for (const auto& [c, i] : misses)
    {
        EXPECT_FALSE (library->selectByIndex (c, i)) << c << "," << i;
        EXPECT_EQ (library->getCurrentPreset().name, "Velvet");
        EXPECT_TRUE (library->getCurrentPreset().valid);
    }
}

TEST_F (PresetLibrarySelection, ByNamesHitsAndMisses)
{
    ASSERT_TRUE (library->selectByNames ("SOFT", "TESMARO"));
    auto current = library->getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.categoryIndex, 0);
    EXPECT_EQ (current.indexInCategory, 0);

    // A later category of the same display name is searched too.
    ASSERT_TRUE (library->selectByNames ("Pads", "Second"));
    EXPECT_EQ (library->getCurrentPreset().categoryIndex, 2);

    EXPECT_FALSE (library->selectByNames ("SOFT", "tesmaro"));   // exact, case counts
    // A miss by name does change the current preset: it takes the requested name and becomes
    // invalid, while its indices still describe the earlier selection.
    current = library->getCurrentPreset();
    EXPECT_FALSE (current.valid);
    EXPECT_EQ (current.name, "tesmaro");
    EXPECT_EQ (current.categoryIndex, 2);   // the other fields stay

    EXPECT_TRUE (library->selectByNames ("User Presets", "Mine"));
    EXPECT_FALSE (library->selectByNames ("Nowhere", "Mine"));
}

TEST_F (PresetLibrarySelection, ByHashesHitsAndMisses)
{
    ASSERT_TRUE (library->selectByHashes (2550826, -704679469));
    auto current = library->getCurrentPreset();
    EXPECT_EQ (current.name, "TESMARO");
    EXPECT_EQ (current.categoryIndex, 0);

    const auto hashes = library->getCurrentNameHashes();
    ASSERT_TRUE (hashes.has_value());
    EXPECT_EQ (hashes->category, 2550826);
    EXPECT_EQ (hashes->preset, -704679469);

    // The first "Pads" has no "Second", so the search by hash must also go on to the next category
    // with a matching name.
    ASSERT_TRUE (library->selectByHashes (PresetLibrary::nameHash ("Pads"), PresetLibrary::nameHash ("Second")));
    EXPECT_EQ (library->getCurrentPreset().categoryIndex, 2);

    // Here the category matches and the preset doesn't; in the next call neither does. Both leave
    // the current preset untouched and valid, unlike a miss by name.
    EXPECT_FALSE (library->selectByHashes (2550826, 0));
    EXPECT_FALSE (library->selectByHashes (0, 0));
    current = library->getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, "Second");

    library->clearCurrentValid();
    EXPECT_FALSE (library->getCurrentPreset().valid);
    EXPECT_EQ (library->getCurrentPreset().name, "Second");
    // The name is still there, but the hashes depend on the valid flag and are withheld.
    EXPECT_FALSE (library->getCurrentNameHashes().has_value());
}
