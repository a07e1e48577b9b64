// The preset manager inside Sivo's editor: where the bar and the browser sit, the state the
// controller reads and writes, and the browser following the processor's state loads.
#include "../plugineditor/EditorTestSupport.h"

#include "BrowserTestSupport.h"

#include <cstring>

namespace
{
// Runs the message loop for 30 ms, so that change messages posted by the processor reach the
// editor before a test looks at the browser.
void pumpMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}
} // namespace

// An open editor over a data folder with two factory categories of two presets each. The files
// carry order prefixes, while the tests find rows by the bare names: "01_SOFT" is listed as "SOFT"
// and "01_Under" as "Under".
class EditorHookup : public EditorFixture
{
protected:
    static constexpr float tesmaro[16] = { 0.7f, 0.2f, 0.4f, 0.5f, 0.5f, 0.1f, 0.5f, 0.5f,
                                           0.2f, 0.2f, 0.3f, 0.5f, 1.0f, 1.0f, 1.0f, 0.3f };
    // Differs from tesmaro at every index but 13, where both hold 1.0, so a load that did not
    // happen shows in 15 of the 16 comparisons.
    static constexpr float deep[16] = { 0.6f, 0.8f, 0.6f, 0.25f, 0.75f, 0.05f, 0.9f, 0.35f,
                                        0.45f, 0.1f, 0.6f, 0.2f, 0.0f, 1.0f, 0.0f, 0.7f };

    void SetUp() override
    {
        // The presets go to disk before the base SetUp, because the processor's library lists what
        // it finds in the folder. Written later, they would need a rescan, as in the tests that
        // add user presets.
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
        // The mouse was built on a reference to the editor, so it goes before the base class takes
        // the editor down.
        mouse.reset();
        EditorFixture::TearDown();
    }

    // Asks the editor each time instead of keeping a pointer, so view() and bar() stay right in a
    // test that replaces the editor. Both need a live editor that has a preset manager controller.
    PresetManagerView& view() { return editor->getPresetManagerController()->getView(); }
    PMRevealButton& bar() { return view().getPresetBar(); }
    PresetLibrary& library() { return *processor->getPresetLibrary(); }

    std::unique_ptr<HostMouse> mouse;
};

TEST_F (EditorHookup, BarAndBrowserLieWhereBothLayoutsPutThem)
{
    // Has to come first: view() and bar() go through this pointer without checking it.
    ASSERT_NE (editor->getPresetManagerController(), nullptr);
    EXPECT_EQ (bar().getParentComponent(), &editor->getContent());
    EXPECT_EQ (view().getParentComponent(), nullptr) << "the browser is closed at first";

    struct Case
    {
        int width, height;
        juce::Rectangle<int> content, bar, browser;
    };
    // The bar's bounds are relative to the content, the browser's to the editor. In the third case
    // the 1024 x 336 content is centred in 1100 x 400, at ((1100 - 1024) / 2, (400 - 336) / 2) =
    // (38, 32). The bar therefore keeps x = 739, while the browser moves from (702, 5) to (740,
    // 37).
    for (const auto& c : { Case { 1024, 335, { 0, 0, 1024, 335 }, { 739, 0, 282, 32 }, { 702, 5, 322, 325 } },
                           Case { 570, 177, { 0, 0, 570, 177 }, { 285, 0, 282, 32 }, { 248, 5, 322, 167 } },
                           Case { 1100, 400, { 38, 32, 1024, 336 }, { 739, 0, 282, 32 }, { 740, 37, 322, 325 } } })
    {
        editor->setSize (c.width, c.height);
        EXPECT_EQ (editor->getContent().getBounds(), c.content) << c.width;
        EXPECT_EQ (bar().getBounds(), c.bar) << c.width;
        // The browser has no parent at this point, yet its bounds must follow each resize, so that
        // it is in place when it opens.
        EXPECT_EQ (view().getBounds(), c.browser) << c.width;
    }
}

TEST_F (EditorHookup, TheBarOpensTheBrowserOverTheWholeEditor)
{
    // The mouse works in editor coordinates, and the bar is a child of the content, so its centre
    // is converted first.
    mouse->click (editor->getLocalPoint (&bar(), bar().getLocalBounds().getCentre()));
    ASSERT_EQ (view().getParentComponent(), editor.get());
    // A point well to the left of the browser's panel, where the hit can only be the layer that
    // covers the rest of the editor.
    auto* backdrop = mouse->componentAt ({ 100, 100 });
    ASSERT_NE (backdrop, nullptr);
    EXPECT_EQ (backdrop->getBounds(), editor->getLocalBounds());
    // (760, 2) is inside the bar, which spans x 739 to 1021 and y 0 to 32, but above the panel,
    // which begins at y = 5. Without the backdrop the bar would be hit here.
    EXPECT_EQ (mouse->componentAt ({ 760, 2 }), backdrop) << "the open browser's backdrop covers the bar";

    // The press alone closes the browser; no release is sent.
    mouse->press ({ 100, 100 });
    EXPECT_EQ (view().getParentComponent(), nullptr);
    // The old backdrop pointer is only compared here, not followed.
    EXPECT_NE (mouse->componentAt ({ 760, 16 }), backdrop);
}

TEST_F (EditorHookup, GetStateIsExactlyTheParameterPart)
{
    // Moves one parameter first, so that the state has to come from the live values and not from
    // the loaded preset.
    setParameter (3, 0.125f);
    auto state = editor->getState();
    ASSERT_NE (state, nullptr);
    juce::MemoryBlock parameterPart;
    processor->saveState (parameterPart, true);
    EXPECT_EQ (*state, parameterPart);
    // 16 parameters of 4 bytes each make 64 bytes.
    EXPECT_EQ (state->getSize(), 64u) << "no preset identity";

    juce::MemoryBlock hostState;
    processor->saveState (hostState, false);
    EXPECT_GT (hostState.getSize(), state->getSize()) << "the host's state carries the identity";
}

TEST_F (EditorHookup, APresetRowClickLoadsItsValuesIntoTheProcessor)
{
    mouse->click (editor->getLocalPoint (&bar(), bar().getLocalBounds().getCentre()));
    // List 0 holds the categories and list 1 the presets of the chosen category. The category
    // click has to come first, since it fills the list in which the next line looks for "Floor".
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

// The categories run SOFT, DEEP, EMPTY, User Presets. Next from "Floor" and previous from "Night"
// both step into EMPTY, which has nothing to load, so the current preset and the edit made on top
// of it must both stay.
TEST_F (EditorHookup, AnArrowBesideAnEmptyFactoryCategoryLeavesTheEditedSoundAlone)
{
    // A last factory category without a preset, and one user preset after it.
    data.root.getChildFile ("Factory Presets").getChildFile ("03_EMPTY").createDirectory();
    writeBytes (data.root.getChildFile ("User Presets").getChildFile ("Night.sivopreset"), makePresetFile (0.6f));
    // The new folder and file are picked up by building a new processor. The order matters: the
    // mouse refers to the editor and the editor to its processor, so each goes before the thing it
    // depends on.
    mouse.reset();
    editor.reset();
    processor = std::make_unique<SivoAudioProcessor>();
    openEditor();
    mouse = std::make_unique<HostMouse> (*editor);

    struct Case
    {
        const char* category;
        const char* preset;
        bool next;
    };
    for (const auto& c : { Case { "DEEP", "Floor", true }, Case { "User Presets", "Night", false } })
    {
        // Opens the browser anew in each round, since the round before closed it through the
        // backdrop.
        mouse->click (editor->getLocalPoint (&bar(), bar().getLocalBounds().getCentre()));
        mouse->click (*findRow (findList (view(), 0), c.category));
        mouse->click (*findRow (findList (view(), 1), c.preset));
        pumpMessages();
        mouse->press ({ 100, 100 });   // the backdrop closes the browser
        mouse->release ({ 100, 100 });
        // Confirms the starting point: without the right preset loaded, the arrow would not be
        // next to the empty category.
        ASSERT_EQ (library().getCurrentPreset().name, c.preset);

        // deep[0] is 0.6, so if the arrow loaded "Floor" again, parameter 0 would jump from 0.125
        // back to 0.6.
        setParameter (0, 0.125f);   // an edit the preset does not hold
        auto& arrow = c.next ? bar().nextButton : bar().previousButton;
        // A disabled arrow would also leave the sound alone, and the checks below would then pass
        // without any step having been tried.
        ASSERT_TRUE (arrow.isButtonEnabled()) << c.preset;
        // This click needs the closed browser: the open one's backdrop lies over the bar and would
        // take it.
        mouse->click (editor->getLocalPoint (&arrow, arrow.getLocalBounds().getCentre()));
        pumpMessages();
        EXPECT_NEAR (parameter (0).getValue(), 0.125f, 1.0e-6f) << c.preset << ": the preset was loaded over the edit";
        EXPECT_EQ (library().getCurrentPreset().name, c.preset);
    }
}

TEST_F (EditorHookup, AHostStateLoadMovesTheBrowserToTheCurrentPresetsCategory)
{
    // With no state loaded, the first preset of the first category is current, so the move to DEEP
    // below is a real change.
    ASSERT_EQ (library().getCurrentPreset().name, "TESMARO");
    ASSERT_EQ (selectedText (findList (view(), 0)), "SOFT");

    // A project saved while "Under" was current.
    juce::MemoryBlock saved;
    {
        // A second processor over the same data folder writes the project. Its block ends before
        // the load, so only the saved bytes carry the choice over.
        SivoAudioProcessor other;
        other.getPresetLibrary()->selectByNames ("DEEP", "Under");
        other.getStateInformation (saved);
    }
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    // The browser learns of the load through an asynchronous message; before this it may still
    // show SOFT.
    pumpMessages();

    EXPECT_EQ (selectedText (findList (view(), 0)), "DEEP");
    // The preset list must be refilled from DEEP, not just have another row selected.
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
    // "Pad" was written after the library was built, so the category is read again before
    // selectByNames can find it.
    library().loadCategory (user);

    // Save as a name that reads as "Pad": the project then keeps the hashes of "Pad".
    for (const auto& typed : { juce::String ("Pad."), juce::String ("Pad "), juce::String (" Pad"),
                               textOf (U"Pad\u00a0"), textOf (U"Pa\u200bd") })
    {
        SCOPED_TRACE (typed.toStdString());
        // Starts each round from the same current preset, whatever the name typed in the round
        // before.
        ASSERT_TRUE (library().selectByNames ("User Presets", "Pad"));
        juce::MemoryBlock state = makeParameterPart (0.6f);
        // Calls the view directly, past the dialog's field, so the name arrives with its dot,
        // space or invisible character intact.
        ASSERT_TRUE (view().saveAsConfirmed (user, typed, &state));
        // The file's first parameter goes from 0.31 (0.95 in later rounds) to 0.6 here and to 0.95
        // below. No write repeats the value already there, so a save that went to another file
        // cannot pass unnoticed.
        EXPECT_FLOAT_EQ (firstParameterOf (readBytes (pad)), 0.6f);
        juce::MemoryBlock project;
        processor->getStateInformation (project);

        // A fresh processor has only the project's bytes and the folder to find the preset by, as
        // after a restart of the host.
        SivoAudioProcessor reloaded;
        reloaded.setStateInformation (project.getData(), (int) project.getSize());
        auto& reloadedLibrary = *reloaded.getPresetLibrary();
        const auto current = reloadedLibrary.getCurrentPreset();
        ASSERT_TRUE (current.valid);
        EXPECT_EQ (current.filePath, pad.getFullPathName());

        juce::MemoryBlock again = makeParameterPart (0.95f);
        // Saves under the name and category the reloaded library reports. If it had kept the typed
        // form, such as "Pad.", this could write somewhere other than the file of "Pad".
        reloadedLibrary.savePreset (again, current.name, current.categoryIndex);
        EXPECT_FLOAT_EQ (firstParameterOf (readBytes (pad)), 0.95f);
        // One file means that no spelling left a second preset beside "Pad".
        EXPECT_EQ (userFolder.findChildFiles (juce::File::findFiles, false).size(), 1);
    }
}

TEST_F (EditorHookup, ANameWrittenWithJoinersComesBackWithTheProject)
{
    const auto userFolder = data.root.getChildFile ("User Presets");
    const int user = library().getUserCategoryIndex();
    // Here U+200C and U+200D are part of the text: they shape Arabic-script and Devanagari letters
    // and join emoji. Unlike the U+200B in the test above, they have to survive in the name, the
    // file name and the reloaded project.
    const juce::String names[] = { textOf (U"\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645"),
                                   textOf (U"\u0915\u094d\u200d\u0937"),
                                   textOf (U"Family \U0001f468\u200d\U0001f469") };
    for (const auto& name : names)
    {
        SCOPED_TRACE (name.toStdString());
        juce::MemoryBlock state = makeParameterPart (0.6f);
        ASSERT_TRUE (view().saveAsConfirmed (user, name, &state));
        // The joiner is expected in the file name too, so the path is built from the name exactly
        // as it was given.
        const auto file = userFolder.getChildFile (name + ".sivopreset");
        EXPECT_FLOAT_EQ (firstParameterOf (readBytes (file)), 0.6f);
        EXPECT_EQ (library().getCurrentPreset().name, name);
        juce::MemoryBlock project;
        processor->getStateInformation (project);

        SivoAudioProcessor reloaded;
        reloaded.setStateInformation (project.getData(), (int) project.getSize());
        const auto current = reloaded.getPresetLibrary()->getCurrentPreset();
        ASSERT_TRUE (current.valid);
        EXPECT_EQ (current.name, name);
        EXPECT_EQ (current.filePath, file.getFullPathName());
    }
    // One file per name: none was merged with another or written twice.
    EXPECT_EQ (userFolder.findChildFiles (juce::File::findFiles, false).size(), 3);
}

TEST_F (EditorHookup, ClosingTheEditorWithTheBrowserOpenLeavesNothingBehind)
{
    mouse->click (editor->getLocalPoint (&bar(), bar().getLocalBounds().getCentre()));
    ASSERT_EQ (view().getParentComponent(), editor.get());
    // The editor is destroyed while the browser is still its child, the state in which a wrong
    // order of destruction would show.
    mouse.reset();
    editor.reset();
    // JUCE's editor destructor reports to the processor, which then forgets its active editor. A
    // pointer left here would dangle.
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
        // juce::FileOutputStream appends to an existing file, so the snapshot of an earlier run is
        // deleted first.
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
    // The panel starts at (702, 5), so this reads the pixel at (952, 255). SOFT has only two
    // presets, which leaves bare list background there.
    const auto panelPixel = open.getPixelAt (702 + 250, 5 + 250);   // below the last preset row
    EXPECT_EQ (panelPixel.getARGB(), 0xff2b2b2bu) << "the preset list's background";

    mouse->click (toolbarButton (view(), 1));
    ASSERT_NE (shownSaveAsDialog (view()), nullptr);
    write ("editor-browser-save-as.png");
}

// The editor with its browser open on a user category of 2000 presets, each row a component tree
// of its own.
class EditorWithLargeUserCategory : public EditorFixture
{
protected:
    static constexpr int userPresetCount = 2000;

    void SetUp() override
    {
        const auto user = data.root.getChildFile ("User Presets");
        user.createDirectory();
        const auto preset = makePresetFile (0.5f);
        // Padding to four digits ("Pad 0007", "Pad 1999") gives the names one length, so their
        // text order is also their number order.
        for (int i = 0; i < userPresetCount; ++i)
            writeBytes (user.getChildFile ("Pad " + juce::String (i).paddedLeft ('0', 4) + ".sivopreset"), preset);

        EditorFixture::SetUp();
        auto& library = *processor->getPresetLibrary();
        // Makes preset 1000 current before the editor exists, so that the browser opens on the
        // user category with rows on both sides of the selection. If this fails, GoogleTest skips
        // the test body but still runs TearDown, where resetting the empty mouse does nothing.
        ASSERT_TRUE (library.selectByIndex (library.getUserCategoryIndex(), userPresetCount / 2));
        openEditor();
        mouse = std::make_unique<HostMouse> (*editor);
        mouse->click (editor->getLocalPoint (&bar(), bar().getLocalBounds().getCentre()));
    }

    void TearDown() override
    {
        mouse.reset();
        EditorFixture::TearDown();
    }

    PresetManagerView& view() { return editor->getPresetManagerController()->getView(); }
    PMRevealButton& bar() { return view().getPresetBar(); }

    std::unique_ptr<HostMouse> mouse;
};

TEST_F (EditorWithLargeUserCategory, EveryControlFollowsItsParameterWhileTheBrowserIsOpen)
{
    ASSERT_EQ (view().getParentComponent(), editor.get());
    // Makes sure the long list is really built; with a shorter one the test would not meet the
    // load it is about.
    ASSERT_EQ (textsOf (findList (view(), 1)).size(), (size_t) userPresetCount);

    // Bound to parameters, one inside the browser (which holds no control, so is left out of the
    // widget sync) and one added to the content after the editor was set up.
    QMParameterComponent insideBrowser, addedLater;
    // Both probes are bound to parameter 3, so only their place in the component tree can make
    // them behave differently. They are locals of the test and so leave their parents before
    // TearDown destroys the editor.
    for (auto* probe : { &insideBrowser, &addedLater })
    {
        probe->setParameterDelegate (editor.get());
        probe->setParameterIndex (3);
    }
    view().addAndMakeVisible (insideBrowser);
    editor->getContent().addAndMakeVisible (addedLater);

    struct Case
    {
        const char* name;
        float offset;
        // Takes the array by reference, which keeps its length: sizeof (v) is 64 bytes in the
        // memcpy below, where a plain pointer would give the size of a pointer.
        std::function<void (EditorWithLargeUserCategory&, const float (&)[16])> moveHost;
    };
    const Case cases[] = {
        { "host automation, then the idle tick", 0.05f,
          [] (EditorWithLargeUserCategory& t, const float (&v)[16])
          {
              for (int i = 0; i < 16; ++i)
                  t.setParameter (i, v[i]);
              // Calls the tick directly instead of waiting for the timer.
              t.editor->timerCallback();
          } },
        { "host state load, then its change message", 0.08f,
          [] (EditorWithLargeUserCategory& t, const float (&v)[16])
          {
              juce::MemoryBlock state;
              t.processor->getStateInformation (state);
              // Overwrites only the leading 64 bytes, the parameter values, and leaves the preset
              // identity behind them as the processor wrote it.
              std::memcpy (state.getData(), v, sizeof (v));
              t.processor->setStateInformation (state.getData(), (int) state.getSize());
              // Delivers the pending change message at once, without running the message loop.
              t.processor->dispatchPendingMessages();
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        float values[16];
        // Gives 0.05 to 0.875 in the first case and 0.08 to 0.905 in the second. Neighbouring
        // parameters are 0.055 apart, so a control that follows the wrong index fails as well.
        for (int i = 0; i < 16; ++i)
            values[i] = c.offset + 0.055f * (float) i; // differs from every value shown before
        c.moveHost (*this, values);

        std::vector<int> followed;
        for (auto* control : controls())
        {
            // The probes are checked on their own below; counted here, they would list parameter 3
            // more than once.
            if (control == &insideBrowser || control == &addedLater)
                continue;
            // A pad shows two parameters, one on each axis, so it is compared by axis and adds two
            // entries.
            if (auto* pad = dynamic_cast<LumeraXYPad*> (control))
            {
                EXPECT_FLOAT_EQ (pad->xValue, values[pad->xParameter]);
                EXPECT_FLOAT_EQ (pad->yValue, values[pad->yParameter]);
                followed.insert (followed.end(), { pad->xParameter, pad->yParameter });
                continue;
            }
            EXPECT_FLOAT_EQ (control->getValue(), values[control->getParameterIndex()]) << control->getParameterIndex();
            followed.push_back (control->getParameterIndex());
        }
        std::sort (followed.begin(), followed.end());
        // The exact list proves that each parameter is followed by one control and one only: a gap
        // or a duplicate would both break the equality.
        EXPECT_EQ (followed, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 }));

        EXPECT_FLOAT_EQ (addedLater.getValue(), values[3]);
        // Stays at 0 although parameter 3 is now 0.215 or 0.245, which shows that the sync did not
        // go through the browser's component tree.
        EXPECT_EQ (insideBrowser.getValue(), 0.0f);
        EXPECT_EQ (view().getParentComponent(), editor.get()) << "the browser stays open";
    }
}
