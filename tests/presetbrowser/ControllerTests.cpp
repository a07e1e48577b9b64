// Loading, importing, exporting and deleting presets, and preset-change messages.
#include "BrowserTestSupport.h"

#include <sys/stat.h>

using Texts = std::vector<std::string>;

// Drives the controller both through toolbar clicks and by direct calls, over a library with two
// factory presets in category 0 and one user preset in category 1. The file dialogs are scripted:
// a test sets the file and the answers first, the click then runs the dialog to its end, and
// titles, patterns and questions are recorded for the checks. Results are read in three places:
// the loads the processor received, the library's current preset, and the files on disk.
class Controller : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        addFactory ("01_SOFT", "01_TESMARO", 0.11f);
        addFactory ("01_SOFT", "02_Bell", 0.12f);
        addUser ("Pad", 0.31f);
    }

    PMList& presets() { return findList (view(), 1); }

    // A folder beside the library's own, so files here are never listed. An empty name gives the
    // folder itself, which does not exist until a test creates it or writes a file into it.
    juce::File outside (const juce::String& name) const { return folder.root().getChildFile ("elsewhere").getChildFile (name); }

    static std::string path (const juce::File& file) { return file.getFullPathName().toStdString(); }

    // The order in which a directory lists its entries is not fixed, so the names are sorted. A
    // list to compare with must be sorted the same way, with letter case counting.
    static juce::StringArray namesIn (const juce::File& directory)
    {
        juce::StringArray names;
        for (const auto& f : directory.findChildFiles (juce::File::findFilesAndDirectories, false))
            names.add (f.getFileName());
        names.sort (false);
        return names;
    }

    // The file has to be set before the click, because the dialog has already answered when the
    // click returns. An empty File stands for Cancel. Import is the button at position 2 of the
    // toolbar.
    void importFile (const juce::File& file)
    {
        openBrowser();
        dialogs->file = file;
        mouse->click (toolbarButton (view(), 2));
    }
};

TEST_F (Controller, LoadingAPresetHandsItsParameterPartToTheProcessor)
{
    build ("SOFT", "TESMARO");
    // Category 0, index 1 is Bell, while TESMARO stays current.
    ASSERT_TRUE (controller->loadPreset (0, 1));
    ASSERT_EQ (provider.loads.size(), 1u);
    // The file has 80 bytes. The 16 of the header are cut off before the processor gets the rest.
    EXPECT_EQ (provider.loads[0].getSize(), 64u) << "the header is not handed on";
    EXPECT_FLOAT_EQ (provider.lastLoadedFirstValue(), 0.12f);
    EXPECT_EQ (library->getCurrentPreset().name, "TESMARO") << "the view, not the load, makes a preset current";
}

TEST_F (Controller, LoadingOutOfRangeReturnsFalseAndChangesNothing)
{
    build ("SOFT", "TESMARO");
    // Category 0 has the indices 0 and 1, and category 1 only 0, so {0, 2} and {1, 1} are one past
    // the end of a list and {2, 0} is one past the last category.
    for (auto [c, i] : { std::pair { 0, 2 }, std::pair { 0, -1 }, std::pair { 2, 0 }, std::pair { -1, 0 }, std::pair { 1, 1 } })
        EXPECT_FALSE (controller->loadPreset (c, i)) << c << " " << i;
    EXPECT_TRUE (provider.loads.empty());
    EXPECT_EQ (library->getCurrentPreset().name, "TESMARO");
}

TEST_F (Controller, PresetFilesLoadOnlyInTheAcceptedForms)
{
    auto headerless = makeParameterPart (0.5f);
    auto wrongTotal = makePresetFile (0.6f);
    // The word at byte 12 of the header holds the total size of the file. It is 80 for a correct
    // preset, so 81 contradicts the real length and the load has to fail.
    PresetData::writeWord (static_cast<char*> (wrongTotal.getData()) + 12, 81);
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool loads;
    };
    const Case cases[] = { { "Bare", headerless, true }, { "Tagged", makePresetFile (0.7f), true },
                           { "WrongSize", wrongTotal, false } };
    build ("User Presets", "Pad");   // listed first, then the files change under the listing
    // The same listed entry is loaded each time with other bytes behind it. The names in the cases
    // only label a failure.
    for (const auto& c : cases)
    {
        writeBytes (folder.user().getChildFile ("Pad.sivopreset"), c.bytes);
        EXPECT_EQ (controller->loadPreset (userCategory(), 0), c.loads) << c.name;
    }
    // The two good forms each deliver 64 bytes: the bare one is passed on whole, the tagged one
    // without its header. The last value is still 0.7, so nothing of the third file got through.
    ASSERT_EQ (provider.loads.size(), 2u);
    EXPECT_EQ (provider.loads[0].getSize(), 64u);
    EXPECT_EQ (provider.loads[1].getSize(), 64u);
    EXPECT_FLOAT_EQ (provider.lastLoadedFirstValue(), 0.7f);
}

TEST_F (Controller, ImportNamesTheCurrentPresetAfterTheFileAndClosesTheBrowser)
{
    struct Case
    {
        const char* fileName;
        const char* shownName;
    };
    // The shown name is the file name without the preset extension and without dots:
    // "Mix.2.sivopreset" gives "Mix.2" and then "Mix2". "Plain" has no extension and is accepted
    // all the same, since the content decides.
    for (const auto& c : { Case { "Warm Pad.sivopreset", "Warm Pad" }, Case { "Mix.2.sivopreset", "Mix2" },
                           Case { "Plain", "Plain" } })
    {
        build ("SOFT", "Bell");
        // Leaves only the load of this round's import to be counted below.
        provider.loads.clear();
        const auto file = outside (c.fileName);
        writeBytes (file, makePresetFile (0.58f));
        importFile (file);

        ASSERT_EQ (provider.loads.size(), 1u) << c.fileName;
        EXPECT_FLOAT_EQ (provider.lastLoadedFirstValue(), 0.58f);
        const auto current = library->getCurrentPreset();
        EXPECT_EQ (current.name, c.shownName);
        // An imported sound is no entry of the library, so it is current by name only. Save is off
        // as a consequence, because there is no listed file to write again.
        EXPECT_FALSE (current.valid);
        EXPECT_EQ (view().getPresetBar().getPresetEntry().name, c.shownName);
        EXPECT_FALSE (toolbarButton (view(), 0).isButtonEnabled());
        EXPECT_EQ (selectedText (presets()), "") << "no row is marked for an imported sound";
        EXPECT_FALSE (browserOpen());
    }
    EXPECT_EQ (dialogs->titles[0], "Import Preset");
    EXPECT_EQ (dialogs->patterns[0], "*.sivopreset");
}

TEST_F (Controller, AnImportThatIsNotAPresetFileLoadsNothingAndClosesTheBrowser)
{
    build ("SOFT", "Bell");
    const auto base = outside ({});
    base.createDirectory();

    const auto wrongSize = base.getChildFile ("short.sivopreset");
    // One byte less than the 64 of a bare parameter part.
    writeBytes (wrongSize, juce::MemoryBlock (63, true));
    const auto huge = base.getChildFile ("huge.sivopreset");
    {
        // A valid header whose total size matches a file far larger than any preset.
        juce::MemoryBlock big (200 * 1024, true);
        PresetData::addHeader (big, PresetDataHeader::currentVersion);
        writeBytes (huge, big);
    }
    const auto fifo = base.getChildFile ("pipe.sivopreset");
    // Opening a pipe that has no writer blocks until one appears. The import must find out that
    // this is no regular file before it opens it, or the test would hang here.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto directory = base.getChildFile ("folder.sivopreset");
    directory.createDirectory();

    // Reading /dev/zero never reaches an end, so it too has to be turned away before its content
    // is read.
    for (const auto& file : { wrongSize, huge, fifo, directory, base.getChildFile ("missing.sivopreset"),
                              juce::File ("/dev/zero") })
    {
        // Opens the browser anew in each round, since the import before has closed it.
        importFile (file);
        EXPECT_TRUE (provider.loads.empty()) << file.getFullPathName();
        EXPECT_FALSE (browserOpen()) << file.getFullPathName();
        EXPECT_EQ (library->getCurrentPreset().name, "Bell");
        EXPECT_TRUE (library->getCurrentPreset().valid);
        EXPECT_EQ (view().getPresetBar().getPresetEntry().name, "Bell");
    }
}

TEST_F (Controller, CancellingTheImportLeavesTheBrowserOpen)
{
    build ("SOFT", "Bell");
    // Cancel differs from a bad file: the dialog was shown and nothing was chosen, so the browser
    // stays open for another try.
    importFile (juce::File());
    EXPECT_EQ (dialogs->titles.size(), 1);
    EXPECT_TRUE (browserOpen());
    EXPECT_TRUE (provider.loads.empty());
}

TEST_F (Controller, ExportAddsThePresetExtensionUnlessTheNameEndsWithItAndLoadListsTheFile)
{
    // JUCE reads anything after a dot as an extension: only the preset extension itself, in any
    // letter case, counts as one.
    struct Case
    {
        const char* chosen;
        const char* written;
    };
    // The extension is added to the whole name as typed: "x." gives "x..sivopreset", and
    // "x.sivopreset.bak" gets a second one because it does not end with it. The literals with an
    // accent are split before the "e", which would otherwise be read as one more digit of the hex
    // escape.
    const Case cases[] = {
        { "Low Tide Export", "Low Tide Export.sivopreset" },
        { "Mix.2", "Mix.2.sivopreset" },
        { "Pad v1.2", "Pad v1.2.sivopreset" },
        { "Warm.Pad.B", "Warm.Pad.B.sivopreset" },
        { "x.", "x..sivopreset" },
        { "x.bin", "x.bin.sivopreset" },
        { "x.sivopreset.bak", "x.sivopreset.bak.sivopreset" },
        { "x.sivopreset", "x.sivopreset" },
        { "X.SIVOPRESET", "X.SIVOPRESET" },
        { "x.SivoPreset", "x.SivoPreset" },
        { "Soir\xc3\xa9" "e.2", "Soir\xc3\xa9" "e.2.sivopreset" },
        { "\xe5\xa4\x9c.1", "\xe5\xa4\x9c.1.sivopreset" },
    };
    for (const auto& c : cases)
    {
        // The names hold bytes outside ASCII, so they have to be decoded as UTF-8 explicitly.
        const auto chosen = juce::String::fromUTF8 (c.chosen);
        SCOPED_TRACE (c.chosen);
        // Each case starts with an empty folder, which is what lets the count of one file below
        // prove that nothing else was written.
        outside ({}).deleteRecursively();
        outside ({}).createDirectory();
        build ("SOFT", "Bell");
        provider.state = makeParameterPart (0.83f);
        provider.loads.clear();
        // Titles and patterns are counted per round: entry 0 then belongs to the export and entry
        // 1 to the import that follows.
        dialogs->titles.clear();
        dialogs->patterns.clear();
        openBrowser();
        dialogs->file = outside (chosen);
        // Export is the button at position 3 of the toolbar.
        mouse->click (toolbarButton (view(), 3));

        const auto target = outside (juce::String::fromUTF8 (c.written));
        const auto written = readBytes (target);
        EXPECT_EQ (written.getSize(), 80u);
        EXPECT_TRUE (library->isValidPresetData (written));
        EXPECT_FLOAT_EQ (firstParameterOf (written), 0.83f);
        EXPECT_EQ (outside ({}).getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1)
            << "nothing else is written, no temporary file is left beside it";
        EXPECT_TRUE (dialogs->replaceQuestions.empty()) << "nothing stood there to replace";
        EXPECT_TRUE (browserOpen()) << "export leaves the browser open";
        ASSERT_EQ (dialogs->titles.size(), 1);
        EXPECT_EQ (dialogs->titles[0], "Export Preset");

        // Load lists it (its dialog shows what its pattern matches, as JUCE's file browser filters) and loads it.
        importFile (target);
        // One pattern from the export and one from the import. The second must also match
        // "X.SIVOPRESET", so letter case may not count there either.
        ASSERT_EQ (dialogs->patterns.size(), 2);
        EXPECT_TRUE (juce::WildcardFileFilter (dialogs->patterns[1], {}, {}).isFileSuitable (target));
        EXPECT_FLOAT_EQ (provider.lastLoadedFirstValue(), 0.83f);
    }
}

// The export asks exactly when the file it will write exists and the chooser has not already asked
// about that same path. What the chooser asked about the name as typed does not count once an
// extension has been added to it.
TEST_F (Controller, ExportAsksBeforeReplacingAFileTheChooserDidNotAskAbout)
{
    struct Case
    {
        const char* chosen;
        std::vector<const char*> existing;   // files there before the export
        bool chooserAsks;                    // the chooser asks before returning a file that exists
        bool answer;                         // Overwrite or Cancel, when asked
        const char* askedAbout;              // nullptr: no question
        bool written;                        // the export's file holds the exported sound
    };
    // With "Night" typed, the target is Night.sivopreset, which the chooser never saw, so its own
    // question does not help and the export asks. With the full name typed and a chooser that
    // asks, one question has been answered already. Where no question is expected, the answer is
    // mostly set to Cancel and the file is written all the same, which shows that the answer was
    // not consulted.
    const Case cases[] = {
        { "Night", { "Night.sivopreset" }, true, true, "Night.sivopreset", true },
        { "Night", { "Night.sivopreset" }, true, false, "Night.sivopreset", false },
        { "Night", {}, true, false, nullptr, true },
        // The chooser asked about exactly this path: no second question.
        { "Night.sivopreset", { "Night.sivopreset" }, true, false, nullptr, true },
        { "Night.sivopreset", { "Night.sivopreset" }, false, false, "Night.sivopreset", false },
        { "Night.sivopreset", { "Night.sivopreset" }, false, true, "Night.sivopreset", true },
        // The chooser asked about "Night", which the export leaves alone.
        { "Night", { "Night" }, true, false, nullptr, true },
        { "Night", { "Night", "Night.sivopreset" }, true, false, "Night.sivopreset", false },
        { "Night", { "Night", "Night.sivopreset" }, true, true, "Night.sivopreset", true },
    };
    // Old content is 500 bytes long, so it cannot be mistaken for an export of 80, and its pattern
    // starts from a value taken from the file's name, to tell the old files apart.
    const auto oldBytes = [] (const juce::String& name)
    {
        juce::MemoryBlock block (500);
        for (size_t i = 0; i < block.getSize(); ++i)
            block[i] = (char) (i * 7 + (size_t) name.hashCode());
        return block;
    };

    for (const auto& c : cases)
    {
        juce::StringArray there;
        for (const char* name : c.existing)
            there.add (name);
        SCOPED_TRACE (juce::String (c.chosen) + " beside {" + there.joinIntoString (", ") + "}, the chooser "
                      + (c.chooserAsks ? "asks" : "does not ask") + ", answer " + (c.answer ? "Overwrite" : "Cancel"));
        outside ({}).deleteRecursively();
        outside ({}).createDirectory();
        for (const char* name : c.existing)
            writeBytes (outside (name), oldBytes (name));
        build ("SOFT", "Bell");
        provider.state = makeParameterPart (0.83f);
        dialogs->file = outside (c.chosen);
        dialogs->chooserAskedBeforeReplacing = c.chooserAsks;
        dialogs->replaceAnswer = c.answer;
        dialogs->replaceQuestions.clear();
        openBrowser();
        mouse->click (toolbarButton (view(), 3));

        // Compares the whole list of questions, so a second question or one about the wrong path
        // fails too.
        EXPECT_EQ (dialogs->replaceQuestions,
                   c.askedAbout != nullptr ? Texts { path (outside (c.askedAbout)) } : Texts {});

        // Both names that are typed lead to this one file.
        const auto target = outside ("Night.sivopreset");
        const auto content = readBytes (target);
        if (c.written)
        {
            EXPECT_EQ (content.getSize(), 80u);
            EXPECT_FLOAT_EQ (firstParameterOf (content), 0.83f);
        }
        else
        {
            EXPECT_EQ (content, oldBytes ("Night.sivopreset")) << "Cancel leaves the old file as it was";
        }
        // Night is there only if the case put it there. A stray one would show up in the list of
        // names below.
        if (outside ("Night").exists())
        {
            EXPECT_EQ (readBytes (outside ("Night")), oldBytes ("Night")) << "the name as typed is never written";
        }
        juce::StringArray expectedFiles;
        for (const char* name : c.existing)
            expectedFiles.add (name);
        // When an existing file was replaced its name is already in the list and must not appear
        // twice.
        if (c.written)
            expectedFiles.addIfNotAlreadyThere ("Night.sivopreset");
        expectedFiles.sort (false);
        EXPECT_EQ (namesIn (outside ({})), expectedFiles) << "no temporary file is left beside it";
        EXPECT_TRUE (browserOpen());
    }
}

TEST_F (Controller, AnExportThatCannotReplaceTheChosenPathLeavesItAsItWas)
{
    build ("SOFT", "Bell");
    // A folder with a file in it stands at the chosen path: it must not be removed or changed.
    const auto target = outside ("Taken.sivopreset");
    const auto inside = target.getChildFile ("keep.txt");
    writeBytes (inside, juce::MemoryBlock (7, true));
    dialogs->file = target;
    // Called without the browser, since the export itself does not depend on it being open.
    controller->exportPreset();
    EXPECT_TRUE (target.isDirectory());
    EXPECT_EQ (readBytes (inside).getSize(), 7u);
    // The folder at the target is still the only entry, so the failed attempt left no temporary
    // file beside it.
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (Controller, CancellingTheExportWritesNothing)
{
    build ("SOFT", "Bell");
    // No file was set for the dialog, which counts as Cancel.
    controller->exportPreset();
    // Nothing in this test creates the folder, so its absence shows that not even an attempt to
    // write was made.
    EXPECT_FALSE (outside ({}).exists());
}

TEST_F (Controller, TheEditorMayCloseWhileAFileDialogIsOpen)
{
    const auto file = outside ("Warm Pad.sivopreset");
    writeBytes (file, makePresetFile (0.58f));
    // Import is at position 2 and export at 3: both dialogs must survive the loss of the
    // controller that opened them.
    for (int toolbarPosition : { 2, 3 })
    {
        build ("SOFT", "Bell");
        provider.loads.clear();
        openBrowser();
        dialogs->file = file;
        // Runs while the dialog is open, before its answer comes back. Whatever handles the answer
        // can then no longer reach the controller, the view or the bar.
        dialogs->whileOpen = [this] { destroyController(); };
        mouse->click (toolbarButton (view(), toolbarPosition));
        // Cleared so that the dialog of the next round starts without it. From here on view() must
        // not be used until the next build.
        dialogs->whileOpen = nullptr;

        EXPECT_EQ (controller, nullptr);
        EXPECT_TRUE (provider.loads.empty()) << "nothing is loaded into a closed editor";
        EXPECT_EQ (host.getNumChildComponents(), 0) << "browser, backdrop and bar went with the editor";
        EXPECT_EQ (library->getCurrentPreset().name, "Bell");
    }
}

TEST_F (Controller, AnExportGoesOnWithWhatItCapturedWhenTheEditorClosesDuringItsDialogs)
{
    // Closed while the chooser is open, or while the question about the file there is asked:
    // the export still writes the chosen name with its extension, after asking.
    const auto existing = outside ("Warm Pad.sivopreset");
    for (const bool closeWhileAsking : { false, true })
    {
        SCOPED_TRACE (closeWhileAsking ? "closed while asking" : "closed while choosing");
        // Written again in each round, because the export of the round before has replaced it.
        writeBytes (existing, makePresetFile (0.58f));
        build ("SOFT", "Bell");
        provider.state = makeParameterPart (0.83f);
        openBrowser();
        // Typed without the extension, so the export has to add it, find the existing file and
        // ask, although the editor may be gone by then.
        dialogs->file = outside ("Warm Pad");
        dialogs->replaceAnswer = true;
        dialogs->replaceQuestions.clear();
        (closeWhileAsking ? dialogs->whileAsking : dialogs->whileOpen) = [this] { destroyController(); };
        mouse->click (toolbarButton (view(), 3));
        dialogs->whileOpen = nullptr;
        dialogs->whileAsking = nullptr;

        EXPECT_EQ (controller, nullptr);
        EXPECT_EQ (dialogs->replaceQuestions, Texts { path (existing) });
        // The file changed from 0.58 to 0.83. Unlike an import, which is dropped when the editor
        // closes, the export needs only the sound and the path it already holds.
        EXPECT_FLOAT_EQ (firstParameterOf (readBytes (existing)), 0.83f);
        EXPECT_FALSE (outside ("Warm Pad").exists());
        EXPECT_EQ (host.getNumChildComponents(), 0);
    }
}

TEST_F (Controller, TheRescanMessageShowsAPresetAddedFromOutside)
{
    build ("User Presets", "Pad");
    // Added after the build, so the listing does not know it until the message arrives.
    addUser ("Arrived");
    controller->presetChangeMessageReceived ("r");
    EXPECT_EQ (textsOf (presets()), (Texts { "Arrived", "Pad" }));
    EXPECT_EQ (selectedText (presets()), "Pad");
    // Arrived sorts before Pad and moves it from index 0 to 1. The rescan has to find the current
    // preset again and correct its index, or the mark would sit on the wrong row.
    EXPECT_EQ (library->getCurrentPreset().indexInCategory, 1);
}

TEST_F (Controller, ABase64MessageLoadsItsPresetAsImported)
{
    build ("SOFT", "Bell");
    openBrowser();
    // A message may carry a whole preset file or the bare parameters. Both reach the processor as
    // 64 bytes.
    for (const auto& data : { makePresetFile (0.61f), makeParameterPart (0.62f) })
    {
        controller->presetChangeMessageReceived (juce::Base64::toBase64 (data.getData(), data.getSize()));
        EXPECT_EQ (provider.loads.back().getSize(), 64u);
        // A message brings no file name, so a fixed text takes its place in the bar.
        EXPECT_EQ (view().getPresetBar().getPresetEntry().name, "** Imported **");
        EXPECT_FALSE (library->getCurrentPreset().valid);
        EXPECT_TRUE (browserOpen()) << "a message neither opens nor closes the browser";
    }
    EXPECT_FLOAT_EQ (provider.lastLoadedFirstValue(), 0.62f);
}

TEST_F (Controller, MessagesThatAreNotPresetDataAreIgnored)
{
    build ("SOFT", "Bell");
    auto shortData = makeParameterPart();
    // This one decodes without trouble, but 40 bytes are too few for the 64 of a parameter part,
    // so the size has to be checked after decoding.
    shortData.setSize (40);
    // The rescan message is the lower-case "r" alone, so "R" is no command and is no preset data
    // either.
    for (const juce::String& message : { juce::String ("not base64!"), juce::String ("R"), juce::String(),
                                         juce::Base64::toBase64 (shortData.getData(), shortData.getSize()),
                                         juce::String ("QUJD=") })
        controller->presetChangeMessageReceived (message);
    EXPECT_TRUE (provider.loads.empty());
    EXPECT_EQ (library->getCurrentPreset().name, "Bell");
    EXPECT_TRUE (library->getCurrentPreset().valid);
}

TEST_F (Controller, ADeleteTheLibraryRefusesLeavesTheViewAsItWas)
{
    build ("SOFT", "Bell");
    // Category 0 holds factory presets, and the library refuses to delete from it. The view may
    // drop the row only after the library has agreed, so both the file and the list are checked.
    controller->deletePreset (0, 0);
    EXPECT_TRUE (folder.factory().getChildFile ("01_SOFT/01_TESMARO.sivopreset").exists());
    EXPECT_EQ (textsOf (presets()), (Texts { "TESMARO", "Bell" }));
}
