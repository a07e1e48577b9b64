/*
 * Exercises a preset library against real folders on disk: stepping, reading, saving, deleting,
 * and the choice of the file that a typed name is saved into. A test lays out preset files with
 * distinct parameter values, builds a library over them, acts on it, then compares the bytes on
 * disk, the listed names and the current preset. Files go in before the library is built, or are
 * followed by loadCategory, as the listing does not follow the disk by itself. Category indices
 * count the factory folders first and the user category last, so the user category is 0 when no
 * factory folder exists.
 */
#include "PresetLibrary.h"
#include "PresetTestFolder.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<PresetLibrary> makeLibrary (const PresetTestFolder& folder)
{
    // The 64 is the size of a preset's data without its header; with the header in front, a file
    // has the 80 bytes that the tests check for.
    return std::make_unique<PresetLibrary> ("sivopreset", 64, "group", "Factory Presets", "User Presets", folder.data());
}

juce::StringArray userFileNames (const PresetTestFolder& folder)
{
    // Folders are listed along with files, so a temporary file or a stray folder left behind by a
    // failed write shows up in the comparison.
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder.user(), false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());
    // The directory order is not defined, so the names are sorted for comparison. False means case
    // counts: capitals come before small letters, and "Mix.2" before "Mix2" because the dot has
    // the lower code.
    names.sort (false);
    return names;
}
} // namespace

// Builds one fixed layout for the stepping tests. It places an empty category between two filled
// ones and makes the last, the user category, empty or filled on request, because stepping treats
// these two kinds of empty category differently.
class PresetStepping : public ::testing::Test
{
protected:
    // Categories: 0 "A" (two presets), 1 "Empty", 2 "C" (one preset), 3 the user category.
    void build (bool withUserPreset)
    {
        // The number prefixes set the order on disk and are not part of the shown names:
        // "01_A/01_One" appears as "One".
        writeBytes (folder.factory().getChildFile ("01_A/01_One.sivopreset"), makePresetFile());
        writeBytes (folder.factory().getChildFile ("01_A/02_Two.sivopreset"), makePresetFile());
        folder.factory().getChildFile ("02_Empty").createDirectory();
        writeBytes (folder.factory().getChildFile ("03_C/01_Three.sivopreset"), makePresetFile());
        if (withUserPreset)
            writeBytes (folder.user().getChildFile ("Mine.sivopreset"), makePresetFile());
        library = makeLibrary (folder);
        // The user category counts even when it holds no preset, so the total is 4 in both
        // layouts. The ASSERT macros return without a value, which is why build must be a void
        // function.
        ASSERT_EQ (library->getNumCategories(), 4);
    }

    void expectCurrent (int c, int i)
    {
        const auto current = library->getCurrentPreset();
        EXPECT_TRUE (current.valid);
        EXPECT_EQ (current.categoryIndex, c);
        EXPECT_EQ (current.indexInCategory, i);
    }

    // Declared before the library so that it is destroyed after it: members go in reverse order,
    // and the library works on paths inside this folder.
    PresetTestFolder folder;
    std::unique_ptr<PresetLibrary> library;
};

TEST_F (PresetStepping, NextStopsAtAnEmptyCategoryAndAtTheEnd)
{
    build (false);
    ASSERT_TRUE (library->selectByIndex (0, 0));
    // From (0, 0) the step stays within category 0 and lands on (0, 1).
    EXPECT_TRUE (library->hasNext());
    EXPECT_EQ (library->selectNext().name, "Two");
    expectCurrent (0, 1);

    // The next category is empty: current stays.
    EXPECT_TRUE (library->hasNext());
    EXPECT_EQ (library->selectNext().name, "Two");
    expectCurrent (0, 1);

    // Last factory preset with an empty user category: nowhere to go.
    ASSERT_TRUE (library->selectByIndex (2, 0));
    // An empty category in the middle still counts as a next one, but the user category counts
    // only when it holds a preset. This is why hasNext was true at (0, 1) and is false here.
    EXPECT_FALSE (library->hasNext());
    // A step with nowhere to go reports this through the returned value, an invalid preset named
    // "error", and leaves the current preset as it was.
    const auto error = library->selectNext();
    EXPECT_FALSE (error.valid);
    EXPECT_EQ (error.name, "error");
    expectCurrent (2, 0);

    // Without a valid current preset there is no position to step from, so stepping fails even
    // though categories with presets exist.
    library->clearCurrentValid();
    EXPECT_FALSE (library->hasNext());
    EXPECT_EQ (library->selectNext().name, "error");
}

TEST_F (PresetStepping, NextReachesTheUserCategory)
{
    // The same position as in the test above, (2, 0), now has a next preset because the user
    // category holds one file.
    build (true);
    ASSERT_TRUE (library->selectByIndex (2, 0));
    EXPECT_TRUE (library->hasNext());
    EXPECT_EQ (library->selectNext().name, "Mine");
    expectCurrent (3, 0);
    EXPECT_FALSE (library->hasNext());
    EXPECT_EQ (library->selectNext().name, "error");
}

TEST_F (PresetStepping, PreviousStopsAtAnEmptyCategoryAndAtTheStart)
{
    build (true);
    ASSERT_TRUE (library->selectByIndex (3, 0));
    EXPECT_EQ (library->selectPrevious().name, "Three");
    expectCurrent (2, 0);

    EXPECT_EQ (library->selectPrevious().name, "Three");   // previous category is empty
    expectCurrent (2, 0);

    // Category 0 has two presets, so the first step back reaches (0, 0) and the second finds
    // nothing before it. The error must not disturb the position already reached.
    ASSERT_TRUE (library->selectByIndex (0, 1));
    EXPECT_EQ (library->selectPrevious().name, "One");
    const auto error = library->selectPrevious();
    EXPECT_EQ (error.name, "error");
    EXPECT_FALSE (error.valid);
    expectCurrent (0, 0);

    library->clearCurrentValid();
    EXPECT_EQ (library->selectPrevious().name, "error");
}

TEST (PresetFileOperations, ReadNameAndImportedName)
{
    PresetTestFolder folder;
    writeBytes (folder.user().getChildFile ("Pad.sivopreset"), makePresetFile (0.25f));
    auto library = makeLibrary (folder);

    // No factory folder exists here, so the user category has index 0 and category 1 is out of
    // range.
    const auto data = library->readPresetData (0, 0);
    ASSERT_NE (data, nullptr);
    // The data comes back with its header: 80 bytes, not 64.
    EXPECT_EQ (data->getSize(), 80u);
    EXPECT_EQ (firstParameterOf (*data), 0.25f);
    // An index past the end, an unknown category and a negative category give null rather than an
    // assertion or another preset's data. The name lookups below answer the same kind of index
    // with an empty string.
    EXPECT_EQ (library->readPresetData (0, 1), nullptr);
    EXPECT_EQ (library->readPresetData (1, 0), nullptr);
    EXPECT_EQ (library->readPresetData (-1, 0), nullptr);

    EXPECT_EQ (library->getPresetName (0, 0), "Pad");
    EXPECT_EQ (library->getPresetName (0, 1), "");
    EXPECT_EQ (library->getPresetName (5, 0), "");

    ASSERT_TRUE (library->selectByIndex (0, 0));
    // Setting a name from outside cuts the link to the selected file: the preset is no longer
    // valid, while the name is kept for display without its extension.
    library->setCurrentPresetName ("Warm Pad.sivopreset");
    EXPECT_FALSE (library->getCurrentPreset().valid);
    EXPECT_EQ (library->getCurrentPreset().name, "Warm Pad");
    // This name is for display only and is not held to the rules for file names: the asterisks
    // stay, though savePreset refuses them in a typed name.
    library->setCurrentPresetName ("** Imported **");
    EXPECT_EQ (library->getCurrentPreset().name, "** Imported **");
}

TEST (PresetSaving, FirstSaveCreatesTheUserFolderAndMakesThePresetCurrent)
{
    PresetTestFolder folder;
    auto library = makeLibrary (folder);
    // Building a library must not create folders; the first save does.
    ASSERT_FALSE (folder.data().exists());

    auto state = makeParameterPart (0.125f);
    ASSERT_TRUE (library->savePreset (state, "Warm Pad", 0));
    // The save works on the caller's block in place and puts the header in front of it, so the
    // block is 80 bytes long afterwards and equals the file's content.
    EXPECT_EQ (state.getSize(), 80u);   // the block received the header

    const auto file = folder.user().getChildFile ("Warm Pad.sivopreset");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (readBytes (file), makePresetFile (0.125f));

    const auto current = library->getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_TRUE (current.isUser);
    EXPECT_EQ (current.name, "Warm Pad");
    EXPECT_EQ (current.filePath, file.getFullPathName());
    EXPECT_EQ (userFileNames (folder), juce::StringArray ({ "Warm Pad.sivopreset" }));
}

TEST (PresetSaving, OverwriteReplacesTheFileWithExactlyTheNewBytes)
{
    PresetTestFolder folder;
    // An older, longer file of the same name: a write that appended would leave 160 bytes.
    juce::MemoryBlock old = makePresetFile (0.9f);
    old.append (makePresetFile (0.9f).getData(), 80);
    writeBytes (folder.user().getChildFile ("Pad.sivopreset"), old);
    writeBytes (folder.user().getChildFile ("Other.sivopreset"), makePresetFile());
    auto library = makeLibrary (folder);
    // "Pad" is on disk but not in the list, so the save below has to find its target by looking at
    // the file itself. Only "Other" is listed.
    ASSERT_EQ (library->getCategories()[0].presets.size(), 1);   // the 160-byte file is not valid

    auto state = makeParameterPart (0.3f);
    ASSERT_TRUE (library->savePreset (state, "Pad", 0));
    const auto bytes = readBytes (folder.user().getChildFile ("Pad.sivopreset"));
    EXPECT_EQ (bytes.getSize(), 80u);
    EXPECT_EQ (bytes, makePresetFile (0.3f));

    // A fresh block is needed for the second save, because the first one now carries its header.
    auto again = makeParameterPart (0.6f);
    ASSERT_TRUE (library->savePreset (again, "Pad", 0));
    EXPECT_EQ (readBytes (folder.user().getChildFile ("Pad.sivopreset")), makePresetFile (0.6f));
    EXPECT_EQ (userFileNames (folder), juce::StringArray ({ "Other.sivopreset", "Pad.sivopreset" }));
    EXPECT_EQ (library->getCurrentPreset().name, "Pad");
    // Once rewritten with 80 bytes, "Pad" is a valid preset and joins "Other" in the list, without
    // a separate loadCategory call.
    EXPECT_EQ (library->getCategories()[0].presets.size(), 2);
}

TEST (PresetSaving, NameDifferingOnlyInCaseIsThatPreset)
{
    PresetTestFolder folder;
    writeBytes (folder.user().getChildFile ("Pad.sivopreset"), makePresetFile (0.1f));
    auto library = makeLibrary (folder);

    auto state = makeParameterPart (0.7f);
    // "pAD" folds to the same letters as "Pad", so the existing file is rewritten. It keeps its
    // own spelling on disk, and the current preset takes its name from the file, not from what was
    // typed.
    ASSERT_TRUE (library->savePreset (state, "pAD", 0));
    EXPECT_EQ (userFileNames (folder), juce::StringArray ({ "Pad.sivopreset" }));
    EXPECT_EQ (readBytes (folder.user().getChildFile ("Pad.sivopreset")), makePresetFile (0.7f));
    const auto current = library->getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, "Pad");

    // Letters outside a to z are not folded: a second preset.
    auto accented = makeParameterPart();
    // The bytes are the UTF-8 form of a small e with acute, t, and the same e again; the second
    // name is the capital form of all three. With "Pad" this makes three presets.
    ASSERT_TRUE (library->savePreset (accented, juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9"), 0));
    auto accentedUpper = makeParameterPart();
    ASSERT_TRUE (library->savePreset (accentedUpper, juce::String::fromUTF8 ("\xc3\x89T\xc3\x89"), 0));
    EXPECT_EQ (library->getCategories()[0].presets.size(), 3);
}

TEST (PresetSaving, DottedNameWritesItsOwnFileAndSavingItAgainRewritesIt)
{
    PresetTestFolder folder;
    auto library = makeLibrary (folder);

    auto state = makeParameterPart (0.4f);
    ASSERT_TRUE (library->savePreset (state, "Mix.2", 0));
    const auto dotted = folder.user().getChildFile ("Mix.2.sivopreset");
    EXPECT_EQ (readBytes (dotted), makePresetFile (0.4f));
    auto current = library->getCurrentPreset();
    EXPECT_TRUE (current.valid);
    // Display names drop dots, so "Mix.2" shows as "Mix2". The file path keeps the dot, which
    // makes the path, not the name, the sure way to tell which file is current.
    EXPECT_EQ (current.name, "Mix2");
    EXPECT_EQ (current.filePath, dotted.getFullPathName());

    // Save of the current preset passes its display name: its own file is rewritten, even beside
    // a file copied in from outside that shows under the same name.
    writeBytes (folder.user().getChildFile ("Mix2.sivopreset"), makePresetFile (0.2f));
    // Brings the copied file into the list. The current preset must survive this with its path, as
    // the next save relies on it.
    ASSERT_TRUE (library->loadCategory (0));
    auto again = makeParameterPart (0.8f);
    // The name passed is "Mix2", for which an exact file now exists. The current preset's own file
    // has to win, or Save would overwrite the copied preset and leave the loaded one unchanged.
    ASSERT_TRUE (library->savePreset (again, current.name, current.categoryIndex));
    EXPECT_EQ (readBytes (dotted), makePresetFile (0.8f));
    EXPECT_EQ (readBytes (folder.user().getChildFile ("Mix2.sivopreset")), makePresetFile (0.2f));
    EXPECT_EQ (userFileNames (folder), juce::StringArray ({ "Mix.2.sivopreset", "Mix2.sivopreset" }));
    current = library->getCurrentPreset();
    EXPECT_EQ (current.filePath, dotted.getFullPathName());
}

TEST (PresetSaving, FactoryCategoriesAndUnknownCategoriesAreRefused)
{
    PresetTestFolder folder;
    writeBytes (folder.factory().getChildFile ("01_SOFT/01_TESMARO.sivopreset"), makePresetFile());
    auto library = makeLibrary (folder);
    // A valid selection is made first so that the end of the test can show that refused saves left
    // it alone.
    ASSERT_TRUE (library->selectByNames ("SOFT", "TESMARO"));
    const auto before = folder.listEverything();

    // With one factory folder the user category is 1. So 0 is a factory category, and -1 and 2 lie
    // just outside the range on either side.
    for (int category : { 0, -1, 2 })
    {
        auto state = makeParameterPart();
        EXPECT_FALSE (library->savePreset (state, "TESMARO", category)) << category;
        // The check comes before the header is added: a caller may pass the same block on after a
        // refusal without getting a second header later.
        EXPECT_EQ (state, makeParameterPart());   // untouched, no header
    }
    EXPECT_EQ (folder.listEverything(), before);
    EXPECT_EQ (library->getCurrentPreset().name, "TESMARO");
    EXPECT_TRUE (library->getCurrentPreset().valid);
}

TEST (PresetSaving, FileStandingWhereTheUserFolderShouldBe)
{
    PresetTestFolder folder;
    writeBytes (folder.factory().getChildFile ("01_SOFT/01_TESMARO.sivopreset"), makePresetFile());
    // Puts a regular file at the very path where the save would need the user folder, so the
    // folder cannot be created.
    writeBytes (folder.user(), makePresetFile (0.9f));
    auto library = makeLibrary (folder);
    ASSERT_TRUE (library->selectByNames ("SOFT", "TESMARO"));
    const auto before = folder.listEverything();

    testing::internal::CaptureStdout();
    auto state = makeParameterPart();
    const bool saved = library->savePreset (state, "Pad", 1);
    // The capture has to end before the expectations, as their messages go to the same stream. The
    // text is compared exactly, with its line break.
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_FALSE (saved);
    EXPECT_EQ (printed, "Invalid path (pathname is file)\n");
    EXPECT_EQ (folder.listEverything(), before);
    // The file in the way is left with its content; a save must not clear the path for itself by
    // deleting it.
    EXPECT_EQ (readBytes (folder.user()), makePresetFile (0.9f));
    EXPECT_TRUE (library->getCurrentPreset().valid);
    EXPECT_EQ (library->getCurrentPreset().name, "TESMARO");
}

TEST (PresetSaving, FailedWriteKeepsTheOldFileAndTheCurrentPreset)
{
    PresetTestFolder folder;
    writeBytes (folder.user().getChildFile ("Pad.sivopreset"), makePresetFile (0.5f));
    // The name "Blocked" passes the name rules, so the failure comes from the write itself and not
    // from an earlier refusal. The folder is not listed as a preset, so index 0 is "Pad".
    folder.user().getChildFile ("Blocked.sivopreset").createDirectory();   // a folder in the file's place
    auto library = makeLibrary (folder);
    ASSERT_TRUE (library->selectByIndex (0, 0));

    auto state = makeParameterPart (0.1f);
    EXPECT_FALSE (library->savePreset (state, "Blocked", 0));
    // The listing includes folders, so it shows both that the blocking folder is still there and
    // that no temporary file remains beside it.
    EXPECT_EQ (userFileNames (folder), juce::StringArray ({ "Blocked.sivopreset", "Pad.sivopreset" }));   // no leftovers
    EXPECT_EQ (readBytes (folder.user().getChildFile ("Pad.sivopreset")), makePresetFile (0.5f));
    EXPECT_TRUE (library->getCurrentPreset().valid);
    EXPECT_EQ (library->getCurrentPreset().name, "Pad");
}

TEST (PresetSaving, HostileNamesAreRefusedAndNothingIsWritten)
{
    PresetTestFolder folder;
    writeBytes (folder.user().getChildFile ("Pad.sivopreset"), makePresetFile());
    auto library = makeLibrary (folder);
    ASSERT_TRUE (library->selectByIndex (0, 0));
    const auto before = folder.listEverything();

    // The list covers empty names, steps to a parent folder, separators of both kinds, drive and
    // absolute paths, reserved device names in any case and with an extension, control characters,
    // characters that Windows forbids, and a name of 300 letters, longer than common file systems
    // allow.
    const juce::String hostile[] = { "", "../x", "../../x", "a/b", "a\\b", "C:x", "C:\\x", "/tmp/x", "CON", "nul.txt",
                                     "Com3", "LPT1.sivopreset", "a\tb", juce::String::charToString (1), "x<y", "x>y",
                                     "x\"y", "x|y", "x?y", "x*y", juce::String::repeatedString ("n", 300) };
    for (const auto& name : hostile)
    {
        auto state = makeParameterPart();
        EXPECT_FALSE (library->isSavableName (name)) << name;
        EXPECT_FALSE (library->savePreset (state, name, 0)) << name;
        EXPECT_EQ (state, makeParameterPart()) << name;
    }
    EXPECT_EQ (folder.listEverything(), before);
    // The folder listing covers the test folder alone. A relative name resolved against the
    // working directory would land outside it, so that place is checked by itself.
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("x.sivopreset").exists());
    EXPECT_EQ (library->getCurrentPreset().name, "Pad");
    EXPECT_TRUE (library->getCurrentPreset().valid);

    // Spaces at the ends are kept as typed.
    auto state = makeParameterPart();
    // The spaces are part of both the file name and the display name; trimming them would write
    // "a.sivopreset" instead.
    ASSERT_TRUE (library->savePreset (state, " a ", 0));
    EXPECT_TRUE (folder.user().getChildFile (" a .sivopreset").existsAsFile());
    EXPECT_EQ (library->getCurrentPreset().name, " a ");
}

TEST (PresetDeleting, DeletesOnlyUserPresetsAndRenumbers)
{
    PresetTestFolder folder;
    writeBytes (folder.factory().getChildFile ("01_SOFT/01_TESMARO.sivopreset"), makePresetFile());
    for (const char* name : { "A", "B", "C" })
        writeBytes (folder.user().getChildFile (juce::String (name) + ".sivopreset"), makePresetFile());
    auto library = makeLibrary (folder);

    // The three refusals have different causes: category 0 is a factory category, index 3 is one
    // past the last of three presets, and category 2 does not exist.
    EXPECT_FALSE (library->deletePreset (0, 0));
    EXPECT_TRUE (folder.factory().getChildFile ("01_SOFT/01_TESMARO.sivopreset").existsAsFile());
    EXPECT_FALSE (library->deletePreset (1, 3));
    EXPECT_FALSE (library->deletePreset (2, 0));

    ASSERT_TRUE (library->selectByIndex (1, 1));
    ASSERT_TRUE (library->deletePreset (1, 1));
    EXPECT_FALSE (folder.user().getChildFile ("B.sivopreset").exists());
    // Deleting the current preset makes it invalid but keeps its name, so "B" can still be shown
    // although its file is gone. The selection does not move on to a neighbour.
    const auto current = library->getCurrentPreset();
    EXPECT_FALSE (current.valid);
    EXPECT_EQ (current.name, "B");

    const auto user = library->getCategories()[1];
    ASSERT_EQ (user.presets.size(), 2);
    EXPECT_EQ (user.presets[1].name, "C");
    // "C" had index 2 before "B" was removed. Its stored index must follow its new place, since
    // later calls address presets by that index.
    EXPECT_EQ (user.presets[1].indexInCategory, 1);
}

TEST (PresetDeleting, ARowLeftAfterTheUserFolderWasRemovedGoesWithItsDelete)
{
    PresetTestFolder folder;
    for (const char* name : { "A", "B" })
        writeBytes (folder.user().getChildFile (juce::String (name) + ".sivopreset"), makePresetFile());
    auto library = makeLibrary (folder);
    // The library keeps the listing it read before the folder is removed, so two rows now stand
    // for files that no longer exist.
    ASSERT_TRUE (library->selectByIndex (0, 1));
    ASSERT_TRUE (folder.user().deleteRecursively());

    // The file is gone already, so the delete succeeds; the list then shows what is on disk.
    EXPECT_TRUE (library->deletePreset (0, 0));
    // The delete named row 0 only, yet "B" goes too, because the category is read again from disk
    // afterwards. That leaves no row for the second delete, which therefore fails.
    EXPECT_TRUE (library->getCategories()[0].presets.isEmpty());
    EXPECT_EQ (library->readPresetData (0, 0), nullptr);
    EXPECT_FALSE (library->deletePreset (0, 0));
    EXPECT_FALSE (folder.user().exists()) << "a delete creates nothing";
}

TEST (PresetFolderWrites, WriteFileReplacesAtomicallyAndCreatesFolders)
{
    PresetTestFolder folder;
    const PresetFolders folders ("Sivo", "group", folder.data());
    // A base folder given to the constructor serves as both the user and the factory root.
    EXPECT_EQ (folders.getUserRoot(), folder.data());
    EXPECT_EQ (folders.getFactoryRoot(), folder.data());

    // The sizes fall from 5000 bytes to 3 and then to 0. Writing over the old content without
    // replacing it would leave a tail of the earlier bytes at each step.
    juce::MemoryBlock big (5000);
    big.fillWith (7);
    // Neither "One" nor "Two" exists yet; the write has to create the whole chain of folders.
    ASSERT_TRUE (folders.writeFile ("One/Two", "f.bin", big));
    const auto file = folder.data().getChildFile ("One/Two/f.bin");
    EXPECT_EQ (readBytes (file), big);

    const juce::MemoryBlock small ("abc", 3);
    ASSERT_TRUE (folders.writeFile ("One/Two", "f.bin", small));
    EXPECT_EQ (readBytes (file), small);

    // An empty block is a legitimate content: the file stays and becomes empty, rather than being
    // removed or the call refused.
    ASSERT_TRUE (folders.writeFile ("One/Two", "f.bin", juce::MemoryBlock()));
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), 0);

    // The file name must be a plain name within the given folder. This one would resolve to
    // data/escape.bin, one level above "One".
    EXPECT_FALSE (folders.writeFile ("One", "../escape.bin", small));
    EXPECT_FALSE (folders.writeFile ("One", "", small));
    // The complete listing shows in one go that no temporary file stayed behind and that neither
    // refused call wrote anything.
    EXPECT_EQ (folder.listEverything(), juce::StringArray ({ "data", "data/One", "data/One/Two", "data/One/Two/f.bin" }));
}

TEST (PresetFolderWrites, LoadFileReadsOnlyBoundedRegularFiles)
{
    PresetTestFolder folder;
    const PresetFolders folders ("Sivo", "group", folder.data());
    const auto exact = folder.data().getChildFile ("exact.bin");
    // A block of exactly the limit is still loaded; growing it by one byte below must make the
    // load fail. The pair pins the limit as inclusive.
    juce::MemoryBlock limit ((size_t) PresetData::maxFileSize, true);
    writeBytes (exact, limit);
    const auto loaded = folders.loadFile (exact.getFullPathName());
    ASSERT_NE (loaded, nullptr);
    EXPECT_EQ (loaded->getSize(), (size_t) PresetData::maxFileSize);

    limit.setSize (limit.getSize() + 1, true);
    writeBytes (exact, limit);
    EXPECT_EQ (folders.loadFile (exact.getFullPathName()), nullptr);
    EXPECT_EQ (folders.loadFile (folder.data().getChildFile ("missing").getFullPathName()), nullptr);
    // A folder and a device both exist as paths but are not regular files, so they are refused
    // just as the missing file is.
    EXPECT_EQ (folders.loadFile (folder.data().getFullPathName()), nullptr);
    EXPECT_EQ (folders.loadFile ("/dev/null"), nullptr);
}

namespace
{
// Makes a folder the working directory for one test: a relative path that reaches the file system
// then lands there instead of next to the test program.
class ScopedWorkingDirectory
{
public:
    // The old folder is read in the initialiser, before the body changes it; the destructor then
    // restores it on every way out, including the return made by a failed ASSERT.
    explicit ScopedWorkingDirectory (const juce::File& folder)
        : previous (juce::File::getCurrentWorkingDirectory())
    {
        folder.setAsCurrentWorkingDirectory();
    }
    ~ScopedWorkingDirectory() { previous.setAsCurrentWorkingDirectory(); }

private:
    juce::File previous;
};
} // namespace

TEST (PresetPaths, NamesBeginningWithATildeStayInTheirFolder)
{
    PresetTestFolder folder;
    // Decoys where "~name" would land if it were taken as a path of its own: the working directory.
    const ScopedWorkingDirectory inRoot (folder.root());
    // The path is joined by hand because getChildFile treats a name beginning with a tilde as an
    // absolute path on Linux and macOS and would ignore the folder.
    const juce::File decoy (folder.root().getFullPathName() + "/~Pad.sivopreset");
    writeBytes (decoy, makePresetFile (0.75f));
    writeBytes (juce::File (folder.root().getFullPathName() + "/~_Bell.sivopreset"), makePresetFile (0.75f));
    writeBytes (folder.user().getChildFile ("Pad.sivopreset"), makePresetFile (0.5f));
    writeBytes (juce::File (folder.factory().getFullPathName() + "/01_Keys/~_Bell.sivopreset"), makePresetFile (0.25f));
    // Three values keep the candidates apart: 0.75 in the decoys, 0.5 in the plain "Pad" and 0.25
    // in the real tilde files. Reading 0.25 later shows that the right file was opened.
    const juce::File userTilde (folder.user().getFullPathName() + "/~Pad.sivopreset");
    writeBytes (userTilde, makePresetFile (0.25f));
    auto library = makeLibrary (folder);

    const auto categories = library->getCategories();
    ASSERT_EQ (categories.size(), 2);
    ASSERT_EQ (categories[0].presets.size(), 1);
    // For a factory file the part up to the underscore is dropped, so "~_Bell" shows as "Bell".
    // The user file keeps its tilde in the display name.
    EXPECT_EQ (categories[0].presets[0].name, "Bell");
    EXPECT_EQ (categories[0].presets[0].filePath, folder.factory().getFullPathName() + "/01_Keys/~_Bell.sivopreset");
    ASSERT_EQ (categories[1].presets.size(), 2);
    EXPECT_EQ (categories[1].presets[1].name, "~Pad");
    EXPECT_EQ (categories[1].presets[1].filePath, userTilde.getFullPathName());
    const auto read = library->readPresetData (1, 1);
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (firstParameterOf (*read), 0.25f);

    ASSERT_TRUE (library->deletePreset (1, 1));
    EXPECT_FALSE (userTilde.exists());
    // The decoy has the same file name as the deleted preset, so a delete that resolved the name
    // against the working directory would have removed it.
    EXPECT_TRUE (decoy.existsAsFile());

    // Saving, listing, loading and deleting such names all happen inside the user folder.
    for (const char* name : { "~Pad", "~", "~root", "~~" })
    {
        SCOPED_TRACE (name);
        auto state = makeParameterPart (0.375f);
        ASSERT_TRUE (library->savePreset (state, name, 1));
        const juce::File file (folder.user().getFullPathName() + "/" + name + ".sivopreset");
        EXPECT_EQ (readBytes (file), makePresetFile (0.375f));
        const auto current = library->getCurrentPreset();
        EXPECT_EQ (current.name, name);
        EXPECT_EQ (current.filePath, file.getFullPathName());
        // The index is taken from the current preset, as the place of the new file in the list
        // depends on how its name sorts against "Pad".
        const auto data = library->readPresetData (1, current.indexInCategory);
        ASSERT_NE (data, nullptr);
        EXPECT_EQ (firstParameterOf (*data), 0.375f);
        ASSERT_TRUE (library->deletePreset (1, current.indexInCategory));
        EXPECT_FALSE (file.exists());
    }
    EXPECT_EQ (userFileNames (folder), juce::StringArray ({ "Pad.sivopreset" }));
    EXPECT_EQ (readBytes (decoy), makePresetFile (0.75f));
}

TEST (PresetSaving, AnExactFileNameWinsOverACaseFoldedOne)
{
    // Linux holds both; which one the listing meets first must not matter.
    for (const char* first : { "Pad", "pad" })
    {
        SCOPED_TRACE (first);
        PresetTestFolder folder;
        const juce::String second = juce::String (first) == "Pad" ? "pad" : "Pad";
        // Needs a file system that tells case apart; elsewhere the second write would land in the
        // first file and one would be left.
        writeBytes (folder.user().getChildFile (juce::String (first) + ".sivopreset"), makePresetFile (0.1f));
        writeBytes (folder.user().getChildFile (second + ".sivopreset"), makePresetFile (0.2f));
        auto library = makeLibrary (folder);

        for (const juce::String name : { "Pad", "pad" })
        {
            auto state = makeParameterPart (0.9f);
            ASSERT_TRUE (library->savePreset (state, name, 0));
            EXPECT_EQ (library->getCurrentPreset().filePath, folder.user().getChildFile (name + ".sivopreset").getFullPathName());
            EXPECT_EQ (readBytes (folder.user().getChildFile (name + ".sivopreset")), makePresetFile (0.9f)) << name;
            // Clears the current preset so that the next name is resolved by itself. A valid
            // current preset takes part in the choice of the target.
            library->clearCurrentValid();
        }
        EXPECT_EQ (userFileNames (folder).size(), 2);
    }
}

TEST (PresetSaving, NamesWithoutADisplayNameAreRefused)
{
    PresetTestFolder folder;
    auto library = makeLibrary (folder);
    // Display names drop dots, so nothing remains of these. Later, ".a" and "a." are allowed
    // because an "a" is left to show.
    for (const char* name : { ".", "..", "...", "...." })
    {
        auto state = makeParameterPart();
        EXPECT_FALSE (library->isSavableName (name)) << name;
        EXPECT_FALSE (library->savePreset (state, name, 0)) << name;
        EXPECT_EQ (state, makeParameterPart()) << name;
    }
    EXPECT_EQ (folder.listEverything(), juce::StringArray());
    EXPECT_FALSE (library->isSavableName ("  ")) << "shows as nothing";
    EXPECT_TRUE (library->isSavableName (".a"));
    EXPECT_TRUE (library->isSavableName ("a."));
}

TEST (PresetSaving, SaveTargetFollowsOneOrderedRule)
{
    PresetTestFolder folder;
    writeBytes (folder.factory().getChildFile ("01_SOFT/01_TESMARO.sivopreset"), makePresetFile());
    for (const char* name : { "Mix.2", "Mix2B", "mix2b", "Bass", "pad.x" })
        writeBytes (folder.user().getChildFile (juce::String (name) + ".sivopreset"), makePresetFile());
    // Three bytes do not make a valid preset, so the file exists on disk without appearing in the
    // list.
    writeBytes (folder.user().getChildFile ("Broken.sivopreset"), juce::MemoryBlock (3, true));   // not listed
    auto library = makeLibrary (folder);
    const auto user = [&folder] (const char* fileName) { return folder.user().getChildFile (fileName); };

    struct Case { const char* name; juce::File expected; };
    // The rules are tried in order: exact file name, file name with ASCII case folded, display
    // name, new file. "MIX2" shows this: no file has that name in either case, but "Mix.2" shows
    // as "Mix2", which folds to the same letters, so its file is the target.
    const Case cases[] = {
        { "Mix2B", user ("Mix2B.sivopreset") },     // exact file name, over the folded mix2b
        { "mix2b", user ("mix2b.sivopreset") },
        { "bass", user ("Bass.sivopreset") },       // folded file name
        { "Broken", user ("Broken.sivopreset") },   // an exact file that the listing skipped
        { "Mix2", user ("Mix.2.sivopreset") },      // display name lookup
        { "MIX2", user ("Mix.2.sivopreset") },
        { "PADX", user ("pad.x.sivopreset") },
        { "New", user ("New.sivopreset") },         // a new file
        { "Mix.2", user ("Mix.2.sivopreset") },
    };
    for (const auto& c : cases)
        EXPECT_EQ (library->getSaveTarget (c.name, 1), c.expected) << c.name;
    // With no exact file, "Mix2B" and "mix2b" match equally well. The winner depends on the
    // listing, so the test accepts either.
    const auto folded = library->getSaveTarget ("MIX2B", 1);   // the first listed of the two
    EXPECT_TRUE (folded == user ("Mix2B.sivopreset") || folded == user ("mix2b.sivopreset")) << folded.getFullPathName();

    // Refused names and categories have no target.
    for (const char* refused : { "", "..", "a/b", "CON" })
        EXPECT_EQ (library->getSaveTarget (refused, 1).getFullPathName(), "") << refused;
    // A factory category gives no target even for a preset that exists there, and category 2 is
    // out of range.
    EXPECT_EQ (library->getSaveTarget ("TESMARO", 0).getFullPathName(), "");
    EXPECT_EQ (library->getSaveTarget ("New", 2).getFullPathName(), "");

    // The current preset saved under its own (display) name rewrites its own file.
    ASSERT_TRUE (library->selectByNames ("User Presets", "Mix2"));
    // From here on the same name is asked for three times. At first "Mix.2" is found with no
    // competing file. Then an exact "Mix2" file exists, but the current preset's own file comes
    // first. Once the current preset is cleared, the exact file wins.
    EXPECT_EQ (library->getSaveTarget ("Mix2", 1), user ("Mix.2.sivopreset"));
    writeBytes (user ("Mix2.sivopreset"), makePresetFile());
    ASSERT_TRUE (library->loadCategory (1));
    // The reload must keep the current preset on "Mix.2", although two rows now show the same
    // name; otherwise the next check would say nothing about the rule.
    ASSERT_EQ (library->getCurrentPreset().filePath, user ("Mix.2.sivopreset").getFullPathName());
    EXPECT_EQ (library->getSaveTarget ("Mix2", 1), user ("Mix.2.sivopreset"));
    library->clearCurrentValid();
    EXPECT_EQ (library->getSaveTarget ("Mix2", 1), user ("Mix2.sivopreset"));

    // Nothing was written by asking.
    EXPECT_EQ (userFileNames (folder), juce::StringArray ({ "Bass.sivopreset", "Broken.sivopreset", "Mix.2.sivopreset",
                                                            "Mix2.sivopreset", "Mix2B.sivopreset", "mix2b.sivopreset",
                                                            "pad.x.sivopreset" }));
}

TEST (PresetSaving, SaveRewritesAListedPresetsOwnFileWhateverNameItHas)
{
    // Files copied in from outside whose names Save as would refuse: they list and load, so Save
    // must write them again; a typed name of that form stays refused.
    for (const char* name : { "Warm: Pad", "A|B", "q?", "CON", "x*y" })
    {
        SCOPED_TRACE (name);
        PresetTestFolder folder;
        // These names need a file system that allows characters such as the colon and the question
        // mark, as Linux does.
        const auto own = folder.user().getChildFile (juce::String (name) + ".sivopreset");
        writeBytes (own, makePresetFile (0.2f));
        writeBytes (folder.user().getChildFile ("Pad.sivopreset"), makePresetFile (0.3f));
        auto library = makeLibrary (folder);
        const auto before = userFileNames (folder);

        // Not the current preset: the typed name is refused and nothing is written.
        ASSERT_TRUE (library->selectByNames ("User Presets", "Pad"));
        auto typed = makeParameterPart (0.9f);
        EXPECT_FALSE (library->isSavableName (name));
        EXPECT_EQ (library->getSaveTarget (name, 0).getFullPathName(), "");
        EXPECT_FALSE (library->savePreset (typed, name, 0));
        EXPECT_EQ (readBytes (own), makePresetFile (0.2f));

        // The current preset: Save passes its display name and rewrites its own file.
        ASSERT_TRUE (library->selectByNames ("User Presets", name));
        const auto current = library->getCurrentPreset();
        EXPECT_EQ (library->getSaveTarget (current.name, current.categoryIndex), own);
        auto state = makeParameterPart (0.6f);
        // The permission comes from the match with the current preset, not from a looser name
        // rule, which is checked again at the end.
        ASSERT_TRUE (library->savePreset (state, current.name, current.categoryIndex));
        const auto bytes = readBytes (own);
        EXPECT_EQ (bytes.getSize(), 80u);
        EXPECT_EQ (bytes, makePresetFile (0.6f));
        EXPECT_EQ (readBytes (folder.user().getChildFile ("Pad.sivopreset")), makePresetFile (0.3f));
        EXPECT_EQ (userFileNames (folder), before);
        EXPECT_TRUE (library->getCurrentPreset().valid);
        EXPECT_EQ (library->getCurrentPreset().filePath, own.getFullPathName());
        EXPECT_FALSE (library->isSavableName (name)) << "the name rule itself is unchanged";
    }
}

TEST (PresetSaving, ANameThatShowsAsAListedPresetIsThatPreset)
{
    struct Case
    {
        juce::String listed;   // the one user file, without its extension
        juce::String typed;
    };
    // A typed name matches when both names have the same display form. ".p.a.d." loses its dots
    // and becomes "pad", which equals "Pad" once case is folded. "Warm.Pad.B" and "Warm.PadB" both
    // come to "WarmPadB". The last rows put the odd characters into the listed name, as the rule
    // has to work both ways.
    const Case cases[] = {
        { "Pad", "Pad." },   { "Pad", ".Pad" },    { "Pad", "Pad.." }, { "Pad", ".p.a.d." },
        { "Pad", "PAD." },   { "Mix.2", "Mix2" },  { "Mix2", "Mix.2" }, { "Mix2", "mix.2" },
        { "Mix2", "Mi.x2." }, { "Warm.Pad.B", "Warm.PadB" },
        // White space at the ends, other spaces and default-ignorable characters.
        { "Pad", "Pad " },   { "Pad", " Pad" },    { "Pad", "  pad  " }, { "Pad", "Pad. " },
        { "Pad", textOf (U"Pad\u00a0") },        { "Pad", textOf (U"\u3000Pad\u2003") },
        { "Pad", textOf (U"Pa\u200bd") },        { "Pad", textOf (U"P\u00ada\u2060d\ufe0f") },
        { "Pad", textOf (U"\u200dPAD\u3164") }, { "Warm Pad", textOf (U"Warm\u00a0Pad") },
        { "Warm Pad", textOf (U"warm\u2009pad ") }, { textOf (U"Warm\u202fPad"), "Warm Pad" },
        { "Pad ", "Pad" },   { " Pad", "pad" },    { textOf (U"Pad\u00a0"), "Pad" }, { textOf (U"Pa\u200bd"), "Pad" },
        { textOf (U"Pa\u200bd"), textOf (U"P\u200cad") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.listed + " <- " + c.typed).toStdString());
        PresetTestFolder folder;
        const auto listed = folder.user().getChildFile (c.listed + ".sivopreset");
        writeBytes (listed, makePresetFile (0.31f));
        auto library = makeLibrary (folder);

        // The target is asked for before the save, so a wrong choice shows up apart from a wrong
        // write.
        EXPECT_EQ (library->getSaveTarget (c.typed, 0), listed);
        auto state = makeParameterPart (0.6f);
        ASSERT_TRUE (library->savePreset (state, c.typed, 0));
        // The file keeps its old name. A second file here would give two rows that look alike in
        // the browser.
        EXPECT_EQ (userFileNames (folder), juce::StringArray ({ listed.getFileName() }));
        EXPECT_EQ (readBytes (listed), makePresetFile (0.6f));
        const auto current = library->getCurrentPreset();
        EXPECT_TRUE (current.valid);
        EXPECT_EQ (current.filePath, listed.getFullPathName());
        EXPECT_EQ (library->getCategories()[0].presets.size(), 1);
    }
}

TEST (PresetSaving, NamesThatReadOtherwiseStayDistinct)
{
    // Composed and decomposed accents, case beyond a to z and spaces inside a name all show.
    struct Case
    {
        juce::String listed;
        juce::String typed;
    };
    // Here the display forms differ, so a match would overwrite a preset the user can tell apart.
    // The rows cover an accent as one character or as letter plus mark, capital and small accented
    // and Greek letters, and spaces inside a name: "Warm  Pad" with two spaces is not reduced to
    // one.
    const Case cases[] = {
        { textOf (U"\u00e9t\u00e9"), textOf (U"e\u0301te\u0301") }, { textOf (U"\u00c9t\u00e9"), textOf (U"\u00e9t\u00e9") },
        { textOf (U"\u0399"), textOf (U"\u03b9") }, { "Pad", "Pa d" }, { "Pad", textOf (U"Pa\u00a0d") }, { "Pad", "Pads" },
        { "Warm Pad", "Warm  Pad" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.listed + " <- " + c.typed).toStdString());
        PresetTestFolder folder;
        const auto listed = folder.user().getChildFile (c.listed + ".sivopreset");
        writeBytes (listed, makePresetFile (0.31f));
        auto library = makeLibrary (folder);

        const auto typedFile = folder.user().getChildFile (c.typed + ".sivopreset");
        // No listed preset matches, so the target is a new file with the typed spelling.
        EXPECT_EQ (library->getSaveTarget (c.typed, 0), typedFile);
        auto state = makeParameterPart (0.6f);
        ASSERT_TRUE (library->savePreset (state, c.typed, 0));
        EXPECT_EQ (readBytes (listed), makePresetFile (0.31f));
        EXPECT_EQ (readBytes (typedFile), makePresetFile (0.6f));
        EXPECT_EQ (library->getCategories()[0].presets.size(), 2);
    }
}

TEST (PresetSaving, AProjectReloadFindsThePresetThatSaveAsWrote)
{
    // The host state keeps the hashes of the display names: after a reload they must lead back to
    // the file that was saved into.
    PresetTestFolder folder;
    const auto pad = folder.user().getChildFile ("Pad.sivopreset");
    writeBytes (pad, makePresetFile (0.31f));
    writeBytes (folder.user().getChildFile ("Wide.sivopreset"), makePresetFile (0.32f));
    auto library = makeLibrary (folder);
    ASSERT_TRUE (library->selectByNames ("User Presets", "Pad"));

    auto state = makeParameterPart (0.6f);
    // "Pad." shows as "Pad", so the existing file is rewritten and the current preset is "Pad".
    // Hashes made from the typed text could name a preset that is not in the list.
    ASSERT_TRUE (library->savePreset (state, "Pad.", 0));
    const auto hashes = library->getCurrentNameHashes();
    // Must be an ASSERT: the optional is dereferenced next, and doing so while it is empty is
    // undefined.
    ASSERT_TRUE (hashes.has_value());

    // A second library over the same folder stands for the reloaded project; it shares nothing
    // with the first except the files and the two hashes.
    auto reloaded = makeLibrary (folder);
    ASSERT_TRUE (reloaded->selectByHashes (hashes->category, hashes->preset));
    const auto current = reloaded->getCurrentPreset();
    EXPECT_EQ (current.filePath, pad.getFullPathName());
    // A new value, 0.95 instead of 0.6, makes the second write visible in the file.
    auto again = makeParameterPart (0.95f);
    ASSERT_TRUE (reloaded->savePreset (again, current.name, current.categoryIndex));
    EXPECT_EQ (readBytes (pad), makePresetFile (0.95f));
    EXPECT_EQ (userFileNames (folder), juce::StringArray ({ "Pad.sivopreset", "Wide.sivopreset" }));
}

TEST (PresetSaving, NamesThatShowAsNothingOrHideTheirTextAreRefused)
{
    PresetTestFolder folder;
    writeBytes (folder.user().getChildFile ("Pad.sivopreset"), makePresetFile());
    auto library = makeLibrary (folder);
    const auto before = folder.listEverything();

    const juce::String refused[] = {
        "  ", "   ", " . ", ". .", " .. ",
        textOf (U"\u00a0\u00a0"), textOf (U"\u3000 "), textOf (U"\u200b\u200b"), textOf (U"\u2028\u205f"),
        // Only default-ignorable characters (fillers, soft hyphen, joiners, selectors, tags), with or
        // without spaces: nothing shows.
        textOf (U"\u3164"), textOf (U"\u3164\u3164"), textOf (U" \u3164 "), textOf (U"\u115f"), textOf (U"\u1160 "),
        textOf (U"\u115f\u1160"), textOf (U"\uffa0"), textOf (U"\uffa0 \uffa0"), textOf (U"\u00ad"),
        textOf (U"\u00ad\u00ad"), textOf (U"\u034f"), textOf (U"\u034f "), textOf (U"\u180e"), textOf (U"\u180e\u180e"),
        textOf (U"\ufe0f"), textOf (U"\ufe0f\ufe0f "), textOf (U"\u200c\u200d"), textOf (U"\u2060\ufeff"),
        textOf (U"\u061c\u17b4"), textOf (U"\U000e0041\U000e0042"), textOf (U"\U000e0100 "), textOf (U". \u3164."),
        // Direction embeddings, overrides and isolates, even inside visible text.
        textOf (U"\u202a" "ab"), textOf (U"a\u202bb"), textOf (U"a\u202cb"), textOf (U"ab\u202d"), textOf (U"\u202e" "abc"),
        textOf (U"\u2066" "ab"), textOf (U"a\u2067b"), textOf (U"a\u2068b"), textOf (U"ab\u2069"),
    };
    for (const auto& name : refused)
    {
        SCOPED_TRACE (name.toStdString());
        EXPECT_FALSE (library->isSavableName (name));
        auto state = makeParameterPart();
        EXPECT_FALSE (library->savePreset (state, name, 0));
        EXPECT_EQ (state, makeParameterPart());
    }
    // The complete listing stays the same over all the refused names, so none of them left a file
    // or a folder.
    EXPECT_EQ (folder.listEverything(), before);
    EXPECT_EQ (library->getCategories()[0].presets.size(), 1);
}

TEST (PresetSaving, VisibleNamesWithJoinersMarksAndSpacesAreSavedListedAndDeleted)
{
    PresetTestFolder folder;
    writeBytes (folder.user().getChildFile ("Pad.sivopreset"), makePresetFile());
    auto library = makeLibrary (folder);

    // Shows where the refusals end: joiners, direction marks, variation selectors and fillers are
    // allowed as long as something visible remains. Scripts such as Persian and Devanagari, and
    // joined emoji, need some of them.
    const juce::String accepted[] = {
        textOf (U"\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645"),   // Persian, with a zero width non-joiner
        textOf (U"\u0915\u094d\u200d\u0937"),                              // Devanagari, with a zero width joiner
        textOf (U"Family \U0001f468\u200d\U0001f469"),                      // an emoji sequence
        textOf (U"\u2764\ufe0f Love"), textOf (U"\u845b\U000e0100"),       // variation selectors
        textOf (U"a\u200b"), textOf (U"a\u200bb"), textOf (U"a\u200eb"), textOf (U"a\u200fb"), textOf (U"ab\u2060"),
        textOf (U"ab\u2064"), textOf (U"\ufeff" "ab"), textOf (U"\u00ad" "ab"), textOf (U"\u3164" "ab"),
        textOf (U"a\u200ab"), textOf (U"a\u2009b"), textOf (U"\u00e9t\u00e9"), textOf (U"\u0627\u061c\u0628"),
        "a b", " a", "a ", "  a  ", ".a", "a.",
    };
    for (const auto& name : accepted)
    {
        SCOPED_TRACE (name.toStdString());
        EXPECT_TRUE (library->isSavableName (name));
        auto state = makeParameterPart (0.4f);
        ASSERT_TRUE (library->savePreset (state, name, 0));
        const auto file = folder.user().getChildFile (name + ".sivopreset");
        EXPECT_EQ (readBytes (file), makePresetFile (0.4f));
        const auto current = library->getCurrentPreset();
        EXPECT_TRUE (current.valid);
        EXPECT_EQ (current.filePath, file.getFullPathName());
        // The expected name is computed from the file name, as the display name can differ from
        // what was typed: ".a" shows without its dot.
        EXPECT_EQ (current.name, PresetLibrary::makeDisplayName (file.getFileName(), true));
        // The delete also keeps the names independent. "a b" and the same letters with a thin
        // space show alike, so if the earlier file stayed, the later name would be saved into it
        // and the path check would fail.
        ASSERT_TRUE (library->deletePreset (0, current.indexInCategory));
        EXPECT_FALSE (file.exists());
    }
    EXPECT_EQ (userFileNames (folder), juce::StringArray ({ "Pad.sivopreset" }));
}

TEST (PresetSaving, ATypedNameIsRefusedWhenItsFileWouldNotBeListed)
{
    // Such a file would be written and never shown, so the browser could never delete it.
    PresetTestFolder folder;
    auto library = makeLibrary (folder);
    // Code points from d800 to dfff are surrogate halves, which well-formed UTF-8 does not
    // contain, not even as a high and a low half written as two characters. 0x110000 is one past
    // the last code point of Unicode.
    const juce::String unlisted[] = {
        "ab" + juce::String::charToString (0xd800), "ab" + juce::String::charToString (0xdfff),
        juce::String::charToString (0xdbff) + juce::String::charToString (0xdc00) + "ab",
        "ab" + juce::String::charToString (0x110000),
    };
    for (const auto& name : unlisted)
    {
        // The failure message gives the byte count instead of the name, because the name itself is
        // not printable UTF-8.
        EXPECT_FALSE (library->isSavableName (name)) << name.getNumBytesAsUTF8();
        EXPECT_EQ (library->getSaveTarget (name, 0).getFullPathName(), "");
        auto state = makeParameterPart();
        // The save is tried although the name check already said no, since savePreset has to
        // refuse by itself and before it creates the user folder.
        EXPECT_FALSE (library->savePreset (state, name, 0));
    }
    EXPECT_FALSE (folder.user().exists()) << "nothing was written, not even the folder";
}
