// The preset browser as the musician meets it: what the lists, the bar and the toolbar show, and
// what clicks on them do.
#include "BrowserTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

using Texts = std::vector<std::string>;

namespace
{
// The column numbers that findList and findScroller take to tell the two lists apart.
constexpr int categoryType = 0, presetType = 1;
} // namespace

// Works on a small library with known neighbours: category 0 is SOFT, 1 is BASS and 2 holds the
// user presets. A test calls build with the category and preset that are to be current, then
// clicks through the mouse helper or calls the view directly, and reads the result from the rows,
// the bar, the library and the processor's recorded loads. Extra files are added before build, so
// that the listing already contains them.
class BrowserView : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        // The number prefixes set the order and are not part of the shown names. Each first value
        // differs, so a load can be traced to its file: 0.13 is Air, 0.21 is Low.
        addFactory ("01_SOFT", "01_TESMARO", 0.11f);
        addFactory ("01_SOFT", "02_Bell", 0.12f);
        addFactory ("01_SOFT", "03_Air", 0.13f);
        addFactory ("02_BASS", "01_Low", 0.21f);
        addFactory ("02_BASS", "02_Sub", 0.22f);
        addUser ("Pad", 0.31f);
    }

    // Looked up at each call, so it also finds the right list after a test has built a second
    // time.
    PMList& categories() { return findList (view(), categoryType); }
    PMList& presets() { return findList (view(), presetType); }
};

TEST_F (BrowserView, ANewViewShowsTheCurrentCategoryWithoutSelectingItsRowAgain)
{
    build ("BASS", "Sub");
    EXPECT_EQ (textsOf (categories()), (Texts { "SOFT", "BASS", "User Presets" }));
    EXPECT_EQ (selectedText (categories()), "BASS");
    EXPECT_EQ (textsOf (presets()), (Texts { "Low", "Sub" }));
    EXPECT_EQ (selectedText (presets()), "Sub");
    EXPECT_EQ (findScroller (view(), presetType).getViewPositionY(), 0);
    EXPECT_EQ (view().getPresetBar().getPresetEntry().name, "Sub");
    EXPECT_FALSE (browserOpen()) << "the browser opens only from the bar";
}

TEST_F (BrowserView, ANewViewWithAnInvalidCurrentPresetShowsNoPresetsUntilAFolderIsShown)
{
    // SOFT has no preset called Missing. The current preset is then invalid, but it keeps its name
    // and its category.
    build ("SOFT", "Missing");
    EXPECT_TRUE (rowsOf (presets()).empty());
    EXPECT_FALSE (view().getPresetBar().getPresetEntry().valid);
    EXPECT_EQ (view().getPresetBar().getPresetEntry().name, "Missing");

    // The category index of an invalid preset still points at SOFT, so the folder can be shown
    // although no row in it is current.
    view().showFolder (library->getCurrentPreset().categoryIndex);
    EXPECT_EQ (textsOf (presets()), (Texts { "TESMARO", "Bell", "Air" }));
    EXPECT_EQ (selectedText (presets()), "") << "an invalid preset marks no row";
}

TEST_F (BrowserView, AFolderOutOfRangeShowsAnEmptyPresetList)
{
    build ("SOFT", "TESMARO");
    // Two factory folders and the user category make 0 to 2 the valid indices, so 3 is the first
    // one past the end.
    for (int folderIndex : { 3, -1, 99 })
    {
        view().showFolder (folderIndex);
        EXPECT_TRUE (rowsOf (presets()).empty()) << folderIndex;
        // The mark on SOFT from the build has to go as well, or the category list would claim a
        // folder whose presets are not shown.
        EXPECT_EQ (selectedText (categories()), "") << folderIndex;
    }
    // The list paints its "[EMPTY]" text over the visible area.
    EXPECT_GE (presets().getHeight(), findScroller (view(), presetType).getViewHeight() - 5);
}

TEST_F (BrowserView, TheSameCategoryKeepsItsScrollPositionAndAnotherStartsAtTheTop)
{
    for (int i = 0; i < 40; ++i)
        addUser ("User " + juce::String (i).paddedLeft ('0', 2));
    // Starting in SOFT makes the first showFolder below a real change of category.
    build ("SOFT", "Bell");
    auto& scroller = findScroller (view(), presetType);

    view().showFolder (userCategory());
    // The list must be taller than its viewport: otherwise the viewport would hold the position at
    // 0 and the checks on 200 would mean nothing.
    ASSERT_GT (presets().getHeight(), scroller.getViewHeight());
    scroller.setViewPosition (0, 200);
    ASSERT_EQ (scroller.getViewPositionY(), 200);

    view().showFolder (userCategory());
    EXPECT_EQ (scroller.getViewPositionY(), 200) << "the same category keeps its place";

    // Leaving and coming back counts as a change of category: the old position of 200 is not
    // remembered for the user presets.
    view().showFolder (0);
    view().showFolder (userCategory());
    EXPECT_EQ (scroller.getViewPositionY(), 0) << "another category starts at the top";
}

TEST_F (BrowserView, ArrowsFollowTheLibrary)
{
    struct Case
    {
        const char* category;
        const char* preset;
        bool previous, next;
    };
    // TESMARO is the first preset of the whole library and Pad the last, so each lacks one
    // neighbour. Bell has one on both sides. Missing is no entry of the library, so there is no
    // place to step from and both arrows are off.
    for (const auto& c : { Case { "SOFT", "TESMARO", false, true }, Case { "SOFT", "Bell", true, true },
                           Case { "User Presets", "Pad", true, false }, Case { "SOFT", "Missing", false, false } })
    {
        build (c.category, c.preset);
        EXPECT_EQ (previousArrow (view()).isButtonEnabled(), c.previous) << c.preset;
        EXPECT_EQ (nextArrow (view()).isButtonEnabled(), c.next) << c.preset;
    }
}

TEST_F (BrowserView, NextAndPreviousLoadTheirPresetAndTheListsFollowAcrossCategories)
{
    // Air is the last preset in SOFT, so one step forward has to cross into BASS and land on its
    // first preset, Low.
    build ("SOFT", "Air");
    mouse->click (nextArrow (view()));
    EXPECT_EQ (library->getCurrentPreset().name, "Low");
    EXPECT_FLOAT_EQ (provider.lastLoadedFirstValue(), 0.21f);
    EXPECT_EQ (view().getPresetBar().getPresetEntry().name, "Low");
    EXPECT_EQ (textsOf (presets()), (Texts { "Low", "Sub" }));
    EXPECT_EQ (selectedText (categories()), "BASS");

    // Stepping back over the border lands on the last preset of SOFT, not on its first.
    mouse->click (previousArrow (view()));
    EXPECT_EQ (library->getCurrentPreset().name, "Air");
    EXPECT_FLOAT_EQ (provider.lastLoadedFirstValue(), 0.13f);
    EXPECT_EQ (selectedText (categories()), "SOFT");
}

TEST_F (BrowserView, AStepThatCannotMoveLoadsNothing)
{
    // Reached when an arrow was clicked before its enabled state caught up with the library.
    build ("User Presets", "Pad");
    // Called directly, because the arrow is disabled at the last preset and a click on it would
    // not get this far.
    view().selectNextPreset();
    build ("SOFT", "TESMARO");
    view().selectPreviousPreset();
    EXPECT_TRUE (provider.loads.empty()) << "the library's \"error\" entry is no preset to load";
    EXPECT_EQ (library->getCurrentPreset().name, "TESMARO");
    EXPECT_EQ (selectedText (categories()), "SOFT");
}

TEST_F (BrowserView, AStepOntoAnEmptyFactoryCategoryKeepsTheUnsavedSound)
{
    // A category folder with no valid preset after BASS: the library's step stays where it is.
    writeBytes (folder.factory().getChildFile ("03_EMPTY").getChildFile ("Broken.sivopreset"), juce::MemoryBlock (7, true));
    struct Case
    {
        const char* category;
        const char* preset;
        bool next;
    };
    // The empty folder lies between BASS and the user presets, so both cases step into it: forward
    // from Sub, and backward from Pad.
    for (const auto& c : { Case { "BASS", "Sub", true }, Case { "User Presets", "Pad", false } })
    {
        build (c.category, c.preset);
        // Only loads caused by the clicks below may count.
        provider.loads.clear();
        auto& arrow = c.next ? nextArrow (view()) : previousArrow (view());
        // An enabled arrow is a precondition: with a disabled one the clicks would do nothing and
        // the test would pass for the wrong reason.
        ASSERT_TRUE (arrow.isButtonEnabled()) << c.preset << ": the arrows' rule does not look past the category";

        // The second click shows that the first left no half-made step behind from which the next
        // could move on.
        mouse->click (arrow);
        mouse->click (arrow);
        EXPECT_TRUE (provider.loads.empty()) << c.preset << ": the current preset is not loaded over the edit";
        EXPECT_EQ (library->getCurrentPreset().name, c.preset);
        EXPECT_EQ (view().getPresetBar().getPresetEntry().name, c.preset);
        EXPECT_TRUE (arrow.isButtonEnabled()) << c.preset;
    }
}

TEST_F (BrowserView, SaveIsEnabledOnlyForAValidUserPreset)
{
    struct Case
    {
        const char* category;
        const char* preset;
        bool saveEnabled;
    };
    // Both conditions are needed. Bell is valid but belongs to the factory, and Gone is in the
    // user category but has no file. Save is the button at position 0 of the toolbar.
    for (const auto& c : { Case { "SOFT", "Bell", false }, Case { "User Presets", "Pad", true },
                           Case { "User Presets", "Gone", false } })
    {
        build (c.category, c.preset);
        EXPECT_EQ (toolbarButton (view(), 0).isButtonEnabled(), c.saveEnabled) << c.preset;
    }
}

// The browser runs in a probe process as a musician who is not root (nobody, when the tests run
// as root), over files with real owners: only root can hand a file to another user.
TEST (BrowserSaveAccess, SaveIsEnabledExactlyWhereThisUserCanReplaceThePresetFile)
{
    const bool root = ::geteuid() == 0;
    const uid_t me = root ? 65534 : ::geteuid();
    const gid_t myGroup = root ? 65534 : ::getegid();
    // Has to differ from this user and from root. No account with this number needs to exist,
    // since chown takes plain numbers.
    constexpr uid_t other = 65533;

    enum Owner { thisUser, otherUser, rootUser };
    struct Case
    {
        const char* what;
        mode_t folderMode;
        Owner folderOwner;
        Owner fileOwner;
        mode_t fileMode;
        bool saveEnabled;
    };
    // Replacing a file takes write permission on its folder, not on the file, which is why the
    // 0444 file in the 0777 folder can be saved. The sticky bit in 01777 narrows this: only the
    // owner of the file or of the folder, or root, may replace an entry. So even a 0666 file of
    // another user stays out of reach in root's shared folder, while owning the folder is enough
    // to replace it. In a 0555 folder owning the file does not help.
    const Case cases[] = {
        { "another user's preset in the shared folder", 01777, rootUser, otherUser, 0644, false },
        { "another user's preset that anyone may write, in the shared folder", 01777, rootUser, otherUser, 0666, false },
        { "own preset in the shared folder", 01777, rootUser, thisUser, 0644, true },
        { "own preset in a shared folder of its own", 01777, thisUser, thisUser, 0644, true },
        { "another user's preset in a shared folder this user owns", 01777, thisUser, otherUser, 0644, true },
        { "another user's read-only preset in a folder this user can write", 0777, rootUser, otherUser, 0444, true },
        { "own preset in a folder this user cannot write", 0555, thisUser, thisUser, 0644, false },
    };

    auto uidOf = [&] (Owner o) { return o == thisUser ? me : o == otherUser ? other : (uid_t) 0; };
    auto gidOf = [&] (Owner o) { return o == thisUser ? myGroup : o == otherUser ? (gid_t) other : (gid_t) 0; };

    for (const auto& c : cases)
    {
        // Without root two cases remain, those where this user owns both folder and file: the
        // shared folder of its own and the folder it cannot write.
        if (! root && (c.folderOwner != thisUser || c.fileOwner != thisUser))
            continue;   // needs root to give files away
        SCOPED_TRACE (c.what);

        // A new folder for each case, so that no owner or mode from the last one carries over.
        PresetTestFolder folder;
        const juce::File file = folder.user().getChildFile ("Pad.sivopreset");
        writeBytes (file, makePresetFile (0.31f));

        // The probe is copied where the other identity may run it (the build tree may lie in a
        // home that others cannot enter).
        const juce::File probe = folder.root().getChildFile ("probe");
        ASSERT_TRUE (juce::File (SIVO_SAVE_ACCESS_PROBE).copyFileTo (probe));
        // The probe's user must be able to enter each folder on the way to its files. Setting the
        // modes with chmod makes them independent of the umask.
        for (const auto& [path, mode] : { std::pair { folder.root(), 0755 }, std::pair { folder.data(), 0755 },
                                          std::pair { probe, 0755 } })
            ASSERT_EQ (::chmod (path.getFullPathName().toRawUTF8(), (mode_t) mode), 0);

        const auto* filePath = file.getFullPathName().toRawUTF8();
        const auto* folderPath = folder.user().getFullPathName().toRawUTF8();
        ASSERT_EQ (::chown (filePath, uidOf (c.fileOwner), gidOf (c.fileOwner)), 0);
        ASSERT_EQ (::chmod (filePath, c.fileMode), 0);
        ASSERT_EQ (::chown (folderPath, uidOf (c.folderOwner), gidOf (c.folderOwner)), 0);
        ASSERT_EQ (::chmod (folderPath, c.folderMode), 0);

        juce::StringArray command { probe.getFullPathName() };
        // Root passes permission checks that would stop an ordinary user, so the probe is told the
        // user and group to run as. Otherwise it already runs as this user.
        if (root)
            command.addArray ({ "--as", juce::String ((int) me), juce::String ((int) myGroup) });
        command.addArray ({ folder.data().getFullPathName(), "Pad" });
        juce::ChildProcess process;
        ASSERT_TRUE (process.start (command));
        // Reading goes on until the probe's output ends, so the exit code is asked for only
        // afterwards.
        const auto output = process.readAllProcessOutput().trim();
        EXPECT_EQ (process.getExitCode(), 0u) << output;

        EXPECT_EQ (output, juce::String (c.saveEnabled ? "save enabled" : "save disabled"));
        // The file on disk is the second witness beside the button state: it holds 0.77 after a
        // save that went through, and still the 0.31 written above when none did.
        EXPECT_FLOAT_EQ (firstParameterOf (readBytes (file)), c.saveEnabled ? 0.77f : 0.31f)
            << "Save is enabled exactly when its write goes through";

        ::chmod (folderPath, 0755);   // so the folder can be removed
    }
}

TEST_F (BrowserView, SaveWritesTheCurrentUserPresetAgain)
{
    build ("User Presets", "Pad");
    // The sound that Save will fetch from the processor. It differs from the 0.31 in Pad's file,
    // so an old file cannot pass for a new one.
    provider.state = makeParameterPart (0.77f);
    openBrowser();
    mouse->click (toolbarButton (view(), 0));
    const auto written = readBytes (folder.user().getChildFile ("Pad.sivopreset"));
    // A saved preset is a header of 16 bytes followed by 64 bytes of parameters.
    EXPECT_EQ (written.getSize(), 80u);
    EXPECT_FLOAT_EQ (firstParameterOf (written), 0.77f);
}

TEST_F (BrowserView, SaveWritesAListedPresetWhoseFileNameSaveAsWouldRefuse)
{
    // Such files can reach the user folder without Save As and are listed like others. Save has to
    // write to the listed file itself, so the name rules of Save As must not get in its way.
    for (const char* name : { "Warm: Pad", "A|B", "q?", "CON" })
    {
        SCOPED_TRACE (name);
        const auto file = addUser (name, 0.2f);
        build ("User Presets", name);
        ASSERT_TRUE (toolbarButton (view(), 0).isButtonEnabled());
        provider.state = makeParameterPart (0.77f);
        openBrowser();
        mouse->click (toolbarButton (view(), 0));
        const auto written = readBytes (file);
        EXPECT_EQ (written.getSize(), 80u);
        EXPECT_FLOAT_EQ (firstParameterOf (written), 0.77f);
        // Pad lies in the same folder and must keep its own sound, which shows that the write did
        // not land in a neighbour.
        EXPECT_FLOAT_EQ (firstParameterOf (readBytes (folder.user().getChildFile ("Pad.sivopreset"))), 0.31f);
        mouse->press ({ 10, 200 });   // close the browser again
    }
}

TEST_F (BrowserView, TheBarOpensTheBrowserOverABackdropThatClosesIt)
{
    build ("SOFT", "Bell");
    openBrowser();
    ASSERT_TRUE (browserOpen());
    // The backdrop covers the whole host, below the browser.
    auto* backdrop = mouse->componentAt ({ 10, 200 });
    ASSERT_NE (backdrop, nullptr);
    EXPECT_EQ (backdrop->getBounds(), host.getLocalBounds());
    // Children with a lower index are painted further back, so the browser stays above the
    // backdrop and gets its own clicks.
    EXPECT_LT (host.getIndexOfChildComponent (backdrop), host.getIndexOfChildComponent (&view()));

    // The press alone closes the browser, no release is needed.
    mouse->press ({ 10, 200 });
    EXPECT_FALSE (browserOpen());
    // The backdrop may already be deleted here. The pointer is only compared with the host's
    // children and must not be followed.
    EXPECT_EQ (host.getIndexOfChildComponent (backdrop), -1) << "the backdrop goes with the browser";
}

TEST_F (BrowserView, TheShadowBandBelongsToTheBackdrop)
{
    build ("SOFT", "Bell");
    struct Case
    {
        int inset;
        bool closes;
    };
    // The band is the outer edge of the browser: up to inset 10 a press closes it, and 11 is the
    // first inset that belongs to the browser.
    for (const auto& c : { Case { 5, true }, Case { 10, true }, Case { 11, false }, Case { 40, false } })
    {
        // One point at each edge, left, right, top and bottom. The last pixel is at width - 1, so
        // for inset 5 the right-hand point is at width - 6, with five pixels beyond it just as on
        // the left.
        for (auto point : { inView (c.inset, 150), inView (view().getWidth() - 1 - c.inset, 150),
                            inView (150, c.inset), inView (150, view().getHeight() - 1 - c.inset) })
        {
            openBrowser();
            mouse->press (point);
            mouse->release (point);
            EXPECT_EQ (! browserOpen(), c.closes) << "inset " << c.inset << " at " << point.toString();
            // Puts the browser away after a point that left it open, so that each point starts
            // from a closed one.
            view().backgroundClicked();
        }
    }
}

TEST_F (BrowserView, APresetRowClickLoadsAndSelectsThatPreset)
{
    build ("SOFT", "TESMARO");
    openBrowser();
    mouse->click (*findRow (presets(), "Air"));
    EXPECT_FLOAT_EQ (provider.lastLoadedFirstValue(), 0.13f);
    EXPECT_EQ (library->getCurrentPreset().name, "Air");
    EXPECT_EQ (view().getPresetBar().getPresetEntry().name, "Air");
    EXPECT_EQ (selectedText (presets()), "Air");
    // Choosing a row does not close the browser, unlike an import.
    EXPECT_TRUE (browserOpen());
}

// The load has to succeed before the view makes the row's preset current. In the other order the
// bar would name a sound that the processor never received.
TEST_F (BrowserView, ARowWhoseFileFailsToLoadChangesNeitherSoundNorCurrentPreset)
{
    build ("SOFT", "TESMARO");
    // The file turns bad after the listing.
    writeBytes (folder.factory().getChildFile ("01_SOFT/03_Air.sivopreset"), juce::MemoryBlock (10, true));
    openBrowser();
    mouse->click (*findRow (presets(), "Air"));
    EXPECT_TRUE (provider.loads.empty());
    EXPECT_EQ (library->getCurrentPreset().name, "TESMARO");
    EXPECT_EQ (view().getPresetBar().getPresetEntry().name, "TESMARO");
}

TEST_F (BrowserView, ACategoryRowClickShowsItsPresetsAndKeepsTheCategoryListWhereItWas)
{
    // Adds 27 folders, 03_CAT3 to 29_CAT29, so that the category list is long enough to scroll.
    for (int i = 3; i < 30; ++i)
        addFactory (juce::String (i).paddedLeft ('0', 2) + "_CAT" + juce::String (i), "01_One");
    build ("SOFT", "Bell");
    openBrowser();
    auto& scroller = findScroller (view(), categoryType);
    ASSERT_GT (categories().getHeight(), scroller.getViewHeight());
    // CAT10 is the tenth row and must still be in view at this offset for the mouse to reach it.
    scroller.setViewPosition (0, 120);
    findScroller (view(), presetType).setViewPosition (0, 0);

    auto* row = findRow (categories(), "CAT10");
    ASSERT_NE (row, nullptr);
    mouse->click (*row);
    EXPECT_EQ (textsOf (presets()), (Texts { "One" }));
    EXPECT_EQ (selectedText (categories()), "CAT10");
    EXPECT_EQ (scroller.getViewPositionY(), 120);
    EXPECT_TRUE (provider.loads.empty()) << "a category click loads nothing";
    // The category shown and the category of the current preset may differ: the list shows CAT10
    // while Bell in SOFT still plays.
    EXPECT_EQ (library->getCurrentPreset().name, "Bell");
}

TEST_F (BrowserView, PresetNameExistsExactlyWhenSavingWouldReplaceAFile)
{
    // Its dot is not part of the name that is compared, so this file also answers to Mix2.
    addUser ("Mix.2");
    build ("User Presets", "Pad");
    struct Case
    {
        juce::String name;
        bool exists;
    };
    // Names match as if dots and invisible characters were dropped, the ends trimmed and letter
    // case ignored. So "p.AD" becomes "pAD" and meets Pad, and "Mix..2." becomes "Mix2" and meets
    // Mix.2, but "Pad.x" becomes "Padx" and meets nothing. A space inside, as in "Pa d", stays and
    // makes another name. Names with nothing left match no file, and a name with folders in it is
    // not followed as a path.
    for (const auto& c : { Case { "Pad", true }, Case { "pad", true }, Case { "PAD", true }, Case { "Pa", false },
                           Case { "Mix.2", true }, Case { "mix.2", true }, Case { "Mix2", true }, Case { "Mix.3", false },
                           Case { "Pad.", true }, Case { ".Pad", true }, Case { "Pad..", true }, Case { "p.AD", true },
                           Case { "Mix..2.", true }, Case { "Pad.x", false }, Case { "   ", false },
                           Case { "Pad ", true }, Case { " Pad", true }, Case { textOf (U"Pad\u00a0"), true },
                           Case { textOf (U"Pa\u200bd"), true }, Case { textOf (U"\u2002mix2\u00ad"), true },
                           Case { "Pa d", false }, Case { textOf (U"\u3164\u3164"), false },
                           Case { "Pad" + juce::String::charToString (0xd800), false },
                           Case { "../User Presets/Pad", false }, Case { "", false } })
        EXPECT_EQ (view().presetNameExists (userCategory(), c.name), c.exists) << c.name;

    EXPECT_FALSE (view().presetNameExists (0, "TESMARO")) << "only the user category is saved into";
    // Pad does exist among the user presets, so only the index can make these two false.
    EXPECT_FALSE (view().presetNameExists (7, "Pad"));
    EXPECT_FALSE (view().presetNameExists (-1, "Pad"));
}
