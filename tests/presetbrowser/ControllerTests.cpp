// Loading, importing, exporting and deleting presets, and preset-change messages.
#include "BrowserTestSupport.h"

#include <sys/stat.h>

using Texts = std::vector<std::string>;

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

    juce::File outside (const juce::String& name) const { return folder.root().getChildFile ("elsewhere").getChildFile (name); }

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
    ASSERT_TRUE (controller->loadPreset (0, 1));
    ASSERT_EQ (provider.loads.size(), 1u);
    EXPECT_EQ (provider.loads[0].getSize(), 64u) << "the header is not handed on";
    EXPECT_FLOAT_EQ (provider.lastLoadedFirstValue(), 0.12f);
    EXPECT_EQ (library->getCurrentPreset().name, "TESMARO") << "the view, not the load, makes a preset current";
}

TEST_F (Controller, LoadingOutOfRangeReturnsFalseAndChangesNothing)
{
    build ("SOFT", "TESMARO");
    for (auto [c, i] : { std::pair { 0, 2 }, std::pair { 0, -1 }, std::pair { 2, 0 }, std::pair { -1, 0 }, std::pair { 1, 1 } })
        EXPECT_FALSE (controller->loadPreset (c, i)) << c << " " << i;
    EXPECT_TRUE (provider.loads.empty());
    EXPECT_EQ (library->getCurrentPreset().name, "TESMARO");
}

TEST_F (Controller, PresetFilesLoadOnlyInTheAcceptedForms)
{
    auto headerless = makeParameterPart (0.5f);
    auto wrongTotal = makePresetFile (0.6f);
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
    for (const auto& c : cases)
    {
        writeBytes (folder.user().getChildFile ("Pad.sivopreset"), c.bytes);
        EXPECT_EQ (controller->loadPreset (userCategory(), 0), c.loads) << c.name;
    }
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
    for (const auto& c : { Case { "Warm Pad.sivopreset", "Warm Pad" }, Case { "Mix.2.sivopreset", "Mix2" },
                           Case { "Plain", "Plain" } })
    {
        build ("SOFT", "Bell");
        provider.loads.clear();
        const auto file = outside (c.fileName);
        writeBytes (file, makePresetFile (0.58f));
        importFile (file);

        ASSERT_EQ (provider.loads.size(), 1u) << c.fileName;
        EXPECT_FLOAT_EQ (provider.lastLoadedFirstValue(), 0.58f);
        const auto current = library->getCurrentPreset();
        EXPECT_EQ (current.name, c.shownName);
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
    writeBytes (wrongSize, juce::MemoryBlock (63, true));
    const auto huge = base.getChildFile ("huge.sivopreset");
    {
        // A valid header whose total size matches a file far larger than any preset.
        juce::MemoryBlock big (200 * 1024, true);
        PresetData::addHeader (big, PresetDataHeader::currentVersion);
        writeBytes (huge, big);
    }
    const auto fifo = base.getChildFile ("pipe.sivopreset");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto directory = base.getChildFile ("folder.sivopreset");
    directory.createDirectory();

    for (const auto& file : { wrongSize, huge, fifo, directory, base.getChildFile ("missing.sivopreset"),
                              juce::File ("/dev/zero") })
    {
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
    importFile (juce::File());
    EXPECT_EQ (dialogs->titles.size(), 1);
    EXPECT_TRUE (browserOpen());
    EXPECT_TRUE (provider.loads.empty());
}

TEST_F (Controller, ExportWritesHeaderAndStateToTheChosenNameWithThePresetExtension)
{
    // A name typed without an extension gets the one the import dialog lists; a typed one is kept.
    struct Case
    {
        const char* chosen;
        const char* written;
    };
    for (const auto& c : { Case { "Low Tide Export", "Low Tide Export.sivopreset" }, Case { "x.bin", "x.bin" },
                           Case { "x.sivopreset", "x.sivopreset" }, Case { "Low.Tide", "Low.Tide" } })
    {
        outside ({}).deleteRecursively();
        build ("SOFT", "Bell");
        provider.state = makeParameterPart (0.83f);
        const auto target = outside (c.written);
        writeBytes (target, juce::MemoryBlock (500, true));   // an older, longer file there
        dialogs->titles.clear();
        openBrowser();
        dialogs->file = outside (c.chosen);
        mouse->click (toolbarButton (view(), 3));

        const auto written = readBytes (target);
        EXPECT_EQ (written.getSize(), 80u) << c.chosen;
        EXPECT_TRUE (library->isValidPresetData (written)) << c.chosen;
        EXPECT_FLOAT_EQ (firstParameterOf (written), 0.83f) << c.chosen;
        EXPECT_EQ (outside ({}).getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1)
            << c.chosen << ": nothing else is written, no temporary file is left beside it";
        EXPECT_TRUE (browserOpen()) << "export leaves the browser open";
        ASSERT_EQ (dialogs->titles.size(), 1) << c.chosen;
        EXPECT_EQ (dialogs->titles[0], "Export Preset");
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
    controller->exportPreset();
    EXPECT_TRUE (target.isDirectory());
    EXPECT_EQ (readBytes (inside).getSize(), 7u);
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (Controller, CancellingTheExportWritesNothing)
{
    build ("SOFT", "Bell");
    controller->exportPreset();
    EXPECT_FALSE (outside ({}).exists());
}

TEST_F (Controller, TheEditorMayCloseWhileAFileDialogIsOpen)
{
    const auto file = outside ("Warm Pad.sivopreset");
    writeBytes (file, makePresetFile (0.58f));
    for (int toolbarPosition : { 2, 3 })
    {
        build ("SOFT", "Bell");
        provider.loads.clear();
        openBrowser();
        dialogs->file = file;
        dialogs->whileOpen = [this] { destroyController(); };
        mouse->click (toolbarButton (view(), toolbarPosition));
        dialogs->whileOpen = nullptr;

        EXPECT_EQ (controller, nullptr);
        EXPECT_TRUE (provider.loads.empty()) << "nothing is loaded into a closed editor";
        EXPECT_EQ (host.getNumChildComponents(), 0) << "browser, backdrop and bar went with the editor";
        EXPECT_EQ (library->getCurrentPreset().name, "Bell");
    }
}

TEST_F (Controller, TheRescanMessageShowsAPresetAddedFromOutside)
{
    build ("User Presets", "Pad");
    addUser ("Arrived");
    controller->presetChangeMessageReceived ("r");
    EXPECT_EQ (textsOf (presets()), (Texts { "Arrived", "Pad" }));
    EXPECT_EQ (selectedText (presets()), "Pad");
    EXPECT_EQ (library->getCurrentPreset().indexInCategory, 1);
}

TEST_F (Controller, ABase64MessageLoadsItsPresetAsImported)
{
    build ("SOFT", "Bell");
    openBrowser();
    for (const auto& data : { makePresetFile (0.61f), makeParameterPart (0.62f) })
    {
        controller->presetChangeMessageReceived (juce::Base64::toBase64 (data.getData(), data.getSize()));
        EXPECT_EQ (provider.loads.back().getSize(), 64u);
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
    shortData.setSize (40);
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
    controller->deletePreset (0, 0);
    EXPECT_TRUE (folder.factory().getChildFile ("01_SOFT/01_TESMARO.sivopreset").exists());
    EXPECT_EQ (textsOf (presets()), (Texts { "TESMARO", "Bell" }));
}
