// The preset manager inside Sivo's editor: where the bar and the browser sit, the state the
// controller reads and writes, and the browser following the processor's state loads.
#include "../plugineditor/EditorTestSupport.h"

#include "BrowserTestSupport.h"

namespace
{
void pumpMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}
} // namespace

class EditorHookup : public EditorFixture
{
protected:
    static constexpr float tesmaro[16] = { 0.7f, 0.2f, 0.4f, 0.5f, 0.5f, 0.1f, 0.5f, 0.5f,
                                           0.2f, 0.2f, 0.3f, 0.5f, 1.0f, 1.0f, 1.0f, 0.3f };
    static constexpr float deep[16] = { 0.6f, 0.8f, 0.6f, 0.25f, 0.75f, 0.05f, 0.9f, 0.35f,
                                        0.45f, 0.1f, 0.6f, 0.2f, 0.0f, 1.0f, 0.0f, 0.7f };

    void SetUp() override
    {
        data.addFactoryPreset ("01_SOFT", "01_TESMARO", tesmaro);
        data.addFactoryPreset ("01_SOFT", "02_Glass", tesmaro);
        data.addFactoryPreset ("02_DEEP", "01_Under", deep);
        data.addFactoryPreset ("02_DEEP", "02_Floor", deep);
        EditorFixture::SetUp();
        openEditor();
        mouse = std::make_unique<HostMouse> (*editor);
    }

    void TearDown() override
    {
        mouse.reset();
        EditorFixture::TearDown();
    }

    PresetManagerView& view() { return editor->getPresetManagerController()->getView(); }
    PMRevealButton& bar() { return view().getPresetBar(); }
    PresetLibrary& library() { return *processor->getPresetLibrary(); }

    std::unique_ptr<HostMouse> mouse;
};

TEST_F (EditorHookup, BarAndBrowserLieWhereBothLayoutsPutThem)
{
    ASSERT_NE (editor->getPresetManagerController(), nullptr);
    EXPECT_EQ (bar().getParentComponent(), &editor->getContent());
    EXPECT_EQ (view().getParentComponent(), nullptr) << "the browser is closed at first";

    struct Case
    {
        int width, height;
        juce::Rectangle<int> content, bar, browser;
    };
    for (const auto& c : { Case { 1024, 335, { 0, 0, 1024, 335 }, { 739, 0, 282, 32 }, { 702, 5, 322, 325 } },
                           Case { 570, 177, { 0, 0, 570, 177 }, { 285, 0, 282, 32 }, { 248, 5, 322, 167 } },
                           Case { 1100, 400, { 38, 32, 1024, 336 }, { 739, 0, 282, 32 }, { 740, 37, 322, 325 } } })
    {
        editor->setSize (c.width, c.height);
        EXPECT_EQ (editor->getContent().getBounds(), c.content) << c.width;
        EXPECT_EQ (bar().getBounds(), c.bar) << c.width;
        EXPECT_EQ (view().getBounds(), c.browser) << c.width;
    }
}

TEST_F (EditorHookup, TheBarOpensTheBrowserOverTheWholeEditor)
{
    mouse->click (editor->getLocalPoint (&bar(), bar().getLocalBounds().getCentre()));
    ASSERT_EQ (view().getParentComponent(), editor.get());
    auto* backdrop = mouse->componentAt ({ 100, 100 });
    ASSERT_NE (backdrop, nullptr);
    EXPECT_EQ (backdrop->getBounds(), editor->getLocalBounds());
    EXPECT_EQ (mouse->componentAt ({ 760, 2 }), backdrop) << "the open browser's backdrop covers the bar";

    mouse->press ({ 100, 100 });
    EXPECT_EQ (view().getParentComponent(), nullptr);
    EXPECT_NE (mouse->componentAt ({ 760, 16 }), backdrop);
}

TEST_F (EditorHookup, GetStateIsExactlyTheParameterPart)
{
    setParameter (3, 0.125f);
    auto state = editor->getState();
    ASSERT_NE (state, nullptr);
    juce::MemoryBlock parameterPart;
    processor->saveState (parameterPart, true);
    EXPECT_EQ (*state, parameterPart);
    EXPECT_EQ (state->getSize(), 64u) << "no preset identity";

    juce::MemoryBlock hostState;
    processor->saveState (hostState, false);
    EXPECT_GT (hostState.getSize(), state->getSize()) << "the host's state carries the identity";
}

TEST_F (EditorHookup, APresetRowClickLoadsItsValuesIntoTheProcessor)
{
    mouse->click (editor->getLocalPoint (&bar(), bar().getLocalBounds().getCentre()));
    mouse->click (*findRow (findList (view(), 0), "DEEP"));
    mouse->click (*findRow (findList (view(), 1), "Floor"));

    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR (parameter (i).getValue(), deep[i], 1.0e-6f) << i;
    EXPECT_EQ (library().getCurrentPreset().name, "Floor");
    EXPECT_EQ (bar().getPresetEntry().name, "Floor");

    // The processor's change message rebuilds the rows of the same category, the preset kept selected.
    pumpMessages();
    EXPECT_EQ (selectedText (findList (view(), 1)), "Floor");
    EXPECT_EQ (selectedText (findList (view(), 0)), "DEEP");
}

TEST_F (EditorHookup, AHostStateLoadMovesTheBrowserToTheCurrentPresetsCategory)
{
    ASSERT_EQ (library().getCurrentPreset().name, "TESMARO");
    ASSERT_EQ (selectedText (findList (view(), 0)), "SOFT");

    // A project saved while "Under" was current.
    juce::MemoryBlock saved;
    {
        SivoAudioProcessor other;
        other.getPresetLibrary()->selectByNames ("DEEP", "Under");
        other.getStateInformation (saved);
    }
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    pumpMessages();

    EXPECT_EQ (selectedText (findList (view(), 0)), "DEEP");
    EXPECT_EQ (textsOf (findList (view(), 1)), (std::vector<std::string> { "Under", "Floor" }));
    EXPECT_EQ (selectedText (findList (view(), 1)), "Under");
    EXPECT_EQ (bar().getPresetEntry().name, "Under");
}

TEST_F (EditorHookup, AfterAProjectReloadSaveWritesThePresetThatWasCurrent)
{
    const auto userFolder = data.root.getChildFile ("User Presets");
    const auto pad = userFolder.getChildFile ("Pad.sivopreset");
    writeBytes (pad, makePresetFile (0.31f));
    const int user = library().getUserCategoryIndex();
    library().loadCategory (user);
    ASSERT_TRUE (library().selectByNames ("User Presets", "Pad"));

    // Save as a name that shows as "Pad": the project then keeps the hashes of "Pad".
    juce::MemoryBlock state = makeParameterPart (0.6f);
    view().saveAsConfirmed (user, "Pad.", &state);
    juce::MemoryBlock project;
    processor->getStateInformation (project);

    SivoAudioProcessor reloaded;
    reloaded.setStateInformation (project.getData(), (int) project.getSize());
    auto& reloadedLibrary = *reloaded.getPresetLibrary();
    const auto current = reloadedLibrary.getCurrentPreset();
    ASSERT_TRUE (current.valid);
    EXPECT_EQ (current.filePath, pad.getFullPathName());

    juce::MemoryBlock again = makeParameterPart (0.95f);
    reloadedLibrary.savePreset (again, current.name, current.categoryIndex);
    EXPECT_FLOAT_EQ (firstParameterOf (readBytes (pad)), 0.95f);
    EXPECT_EQ (userFolder.findChildFiles (juce::File::findFiles, false).size(), 1);
}

TEST_F (EditorHookup, ClosingTheEditorWithTheBrowserOpenLeavesNothingBehind)
{
    mouse->click (editor->getLocalPoint (&bar(), bar().getLocalBounds().getCentre()));
    ASSERT_EQ (view().getParentComponent(), editor.get());
    mouse.reset();
    editor.reset();
    EXPECT_EQ (processor->getActiveEditor(), nullptr);
}

TEST_F (EditorHookup, SnapshotsOfTheOpenBrowserAndTheSaveAsDialog)
{
    const auto folder = juce::File (SIVO_EDITOR_SNAPSHOT_DIR);
    folder.createDirectory();
    auto write = [&] (const juce::String& name)
    {
        const auto image = paintEditor (*editor);
        const auto file = folder.getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
        return image;
    };

    const auto closed = write ("editor-browser-closed.png");
    mouse->click (editor->getLocalPoint (&bar(), bar().getLocalBounds().getCentre()));
    const auto open = write ("editor-browser-open.png");
    // The browser darkens the editor outside it and draws its panel inside it.
    EXPECT_FALSE (differingArea (closed, open).isEmpty());
    const auto panelPixel = open.getPixelAt (702 + 250, 5 + 250);   // below the last preset row
    EXPECT_EQ (panelPixel.getARGB(), 0xff2b2b2bu) << "the preset list's background";

    mouse->click (toolbarButton (view(), 1));
    ASSERT_NE (shownSaveAsDialog (view()), nullptr);
    write ("editor-browser-save-as.png");
}
