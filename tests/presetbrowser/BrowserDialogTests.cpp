// The save-as and delete dialogs inside the browser.
#include "BrowserTestSupport.h"

using Texts = std::vector<std::string>;

namespace
{
// Lets the message loop run for 20 ms. JUCE's TextEditor posts its change notification instead of
// calling listeners at once, so a check made without this wait could run before the dialog has
// reacted to the new text.
void pumpMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

juce::TextEditor& nameField (PMSaveAs& dialog)
{
    return dialog.nameInput;
}
} // namespace

// Seeds two factory and two user presets, each with its own first value so that a file's content
// can be told apart. SetUp builds no library: each test calls build() itself, once the files it
// wants are in the folder.
class BrowserDialogs : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        addFactory ("01_SOFT", "01_TESMARO", 0.11f);
        // The number prefixes belong to the names on disk. The tests ask for this preset as "SOFT"
        // and "Bell", and the dialog offers "Bell".
        addFactory ("01_SOFT", "02_Bell", 0.12f);
        addUser ("Pad", 0.31f);
        addUser ("Wide", 0.32f);
    }

    // Looks the list up again on each call, so a test holds no reference to it across a rebuild of
    // the controller.
    PMList& presets() { return findList (view(), 1); }

    // Takes the musician's route through the toolbar. A missing dialog throws because gtest's
    // ASSERT macros need a function returning void; gtest reports the exception as a failure of
    // the test.
    PMSaveAs& openSaveAs()
    {
        openBrowser();
        mouse->click (toolbarButton (view(), 1));
        auto* dialog = shownSaveAsDialog (view());
        if (dialog == nullptr)
            throw std::runtime_error ("Save as... showed no dialog");
        return *dialog;
    }

    void typeName (PMSaveAs& dialog, const juce::String& name)
    {
        auto& field = nameField (dialog);
        mouse->click (field);   // the dialog does not take the focus: the musician clicks into the field
        // Replaces the whole text, including the name the dialog offered. The true asks for a
        // change notification, which pumpMessages() then delivers.
        field.setText (name, true);
        pumpMessages();
    }
};

TEST_F (BrowserDialogs, SaveAsWritesANewUserPresetAndShowsItSelected)
{
    build ("SOFT", "Bell");
    // Set before the dialog opens, since the state is captured at that moment and not when Save is
    // clicked.
    provider.state = makeParameterPart (0.66f);
    auto& dialog = openSaveAs();
    EXPECT_EQ (nameField (dialog).getText(), "Bell") << "the current name is offered";
    EXPECT_EQ (provider.statesTaken, 1) << "the state is captured when the dialog opens";

    typeName (dialog, "Evening");
    mouse->click (dialog.saveButton);

    const auto file = folder.user().getChildFile ("Evening.sivopreset");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (readBytes (file).getSize(), 80u);
    EXPECT_FLOAT_EQ (firstParameterOf (readBytes (file)), 0.66f);
    EXPECT_EQ (shownSaveAsDialog (view()), nullptr);
    // The new row takes its sorted place before "Pad" and "Wide" instead of being appended.
    EXPECT_EQ (textsOf (presets()), (Texts { "Evening", "Pad", "Wide" }));
    EXPECT_EQ (selectedText (presets()), "Evening");
    EXPECT_EQ (view().getPresetBar().getPresetEntry().name, "Evening");
    EXPECT_TRUE (toolbarButton (view(), 0).isButtonEnabled());
}

// "pad" matches the listed "Pad", so Overwrite takes the place of Save. The list keeps its two
// rows and the old spelling.
TEST_F (BrowserDialogs, AnExistingNameInAnyLetterCaseOffersOverwrite)
{
    build ("SOFT", "Bell");
    auto& dialog = openSaveAs();
    typeName (dialog, "pad");
    EXPECT_FALSE (dialog.saveButton.isVisible());
    EXPECT_TRUE (dialog.overwriteButton.isVisible());

    mouse->click (dialog.overwriteButton);
    EXPECT_EQ (shownSaveAsDialog (view()), nullptr);
    EXPECT_EQ (textsOf (presets()), (Texts { "Pad", "Wide" })) << "the existing preset was replaced, not added";
}

// Names are compared by what they show. For example U+3000 (a wide space) and U+FE0F (an invisible
// variation selector) around "PAD" drop out, and the rest equals "Pad" without regard to case.
// Dots and spaces at either end and a zero-width space inside the name are ignored in the same
// way.
TEST_F (BrowserDialogs, ANameThatShowsAsAListedPresetOffersOverwriteAndReplacesIt)
{
    for (const auto& typed : { juce::String ("Pad."), juce::String (".Pad"), juce::String ("Pad.."), juce::String ("Pad "),
                               juce::String (" Pad"), juce::String (" pad. "), textOf (U"Pad\u00a0"), textOf (U"Pa\u200bd"),
                               textOf (U"\u3000PAD\ufe0f") })
    {
        SCOPED_TRACE (typed.toStdString());
        build ("SOFT", "Bell");
        provider.state = makeParameterPart (0.6f);
        auto& dialog = openSaveAs();
        typeName (dialog, typed);
        EXPECT_FALSE (dialog.saveButton.isVisible());
        ASSERT_TRUE (dialog.overwriteButton.isVisible());

        mouse->click (dialog.overwriteButton);
        EXPECT_EQ (shownSaveAsDialog (view()), nullptr);
        // Still two files: the typed spelling made no file of its own beside "Pad" and "Wide".
        EXPECT_EQ (folder.user().findChildFiles (juce::File::findFiles, false).size(), 2);
        EXPECT_FLOAT_EQ (firstParameterOf (readBytes (folder.user().getChildFile ("Pad.sivopreset"))), 0.6f);
        EXPECT_EQ (textsOf (presets()), (Texts { "Pad", "Wide" }));
        EXPECT_EQ (selectedText (presets()), "Pad");
        // A press on the backdrop closes the browser, so the next name starts from a closed one.
        mouse->press ({ 10, 200 });
    }
}

// Refused are names made of blanks, dots, fillers or invisible characters, names with a control
// that changes text direction, and names with half a surrogate pair. Invisible characters are
// accepted when visible text stands with them.
TEST_F (BrowserDialogs, NamesThatShowAsNothingOrHideTheirTextCannotBeSaved)
{
    struct Case
    {
        juce::String name;
        bool savable;
    };
    // Persian uses the zero-width non-joiner U+200C, and Devanagari and emoji sequences use the
    // joiner U+200D, as part of normal spelling. Refusing these characters outright would make
    // such names impossible to save.
    const juce::String persian = textOf (U"\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645");
    const juce::String devanagari = textOf (U"\u0915\u094d\u200d\u0937");
    const juce::String family = textOf (U"Family \U0001f468\u200d\U0001f469");
    const Case cases[] = {
        { "  ", false },  { "   ", false }, { " . ", false }, { textOf (U"\u00a0\u00a0"), false },
        { textOf (U"\u3164\u3164"), false }, { textOf (U" \u3164"), false }, { textOf (U"\u115f\u1160"), false },
        { textOf (U"\uffa0 "), false }, { textOf (U"\u00ad\u00ad"), false }, { textOf (U"\u034f\u180e"), false },
        { textOf (U"\ufe0f "), false }, { textOf (U"\u200b\u200d"), false },
        { textOf (U"\u202e" "abc"), false }, { textOf (U"ab\u2069"), false }, { textOf (U"\u2067" "ab"), false },
        { "ab" + juce::String::charToString (0xd800), false },
        { "a b", true },  { " a", true },   { "b ", true }, { textOf (U"a\u200b" "b"), true }, { textOf (U"\ufeff" "cd"), true },
        { persian, true }, { devanagari, true }, { family, true },
    };
    build ("SOFT", "Bell");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        auto& dialog = openSaveAs();
        typeName (dialog, c.name);
        // Guards the case itself: had the field altered the text, the checks below would be about
        // another name.
        ASSERT_EQ (nameField (dialog).getText(), c.name);
        EXPECT_TRUE (dialog.saveButton.isVisible());
        EXPECT_FALSE (dialog.overwriteButton.isVisible());
        EXPECT_EQ (dialog.saveButton.isButtonEnabled(), c.savable);

        // Clicked for refused names too: a disabled button must neither close the dialog nor write
        // a file.
        mouse->click (dialog.saveButton);
        EXPECT_EQ (shownSaveAsDialog (view()) == nullptr, c.savable);
        EXPECT_EQ (folder.user().getChildFile (c.name + ".sivopreset").existsAsFile(), c.savable);
        if (c.savable)
        {
            EXPECT_EQ (selectedText (presets()), c.name.toStdString());
        }
        mouse->press ({ 10, 200 });   // close the browser, and any dialog with it
    }
    // The controller is built once before the loop, so saved presets add up: the two seeded ones
    // and the eight savable names make ten rows. Spaces and invisible characters are kept as
    // typed.
    EXPECT_EQ (textsOf (presets()), (Texts { " a", "a b", textOf (U"a\u200b" "b").toStdString(), "b ", family.toStdString(),
                                             "Pad", "Wide", persian.toStdString(), devanagari.toStdString(),
                                             textOf (U"\ufeff" "cd").toStdString() }));
}

// The joiner must survive in the current preset's name, because the toolbar's Save has to find the
// same file again. The value goes from 0.6 to 0.7 in place, and the count stays at three: two
// seeded files and this one.
TEST_F (BrowserDialogs, APresetSavedUnderAJoinedNameIsSavedAgainFromTheToolbar)
{
    const juce::String persian = textOf (U"\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645");
    build ("SOFT", "Bell");
    provider.state = makeParameterPart (0.6f);
    auto& dialog = openSaveAs();
    typeName (dialog, persian);
    mouse->click (dialog.saveButton);
    const auto file = folder.user().getChildFile (persian + ".sivopreset");
    EXPECT_FLOAT_EQ (firstParameterOf (readBytes (file)), 0.6f);
    EXPECT_EQ (view().getPresetBar().getPresetEntry().name, persian);

    ASSERT_TRUE (toolbarButton (view(), 0).isButtonEnabled());
    provider.state = makeParameterPart (0.7f);
    mouse->click (toolbarButton (view(), 0));
    EXPECT_FLOAT_EQ (firstParameterOf (readBytes (file)), 0.7f);
    EXPECT_EQ (folder.user().findChildFiles (juce::File::findFiles, false).size(), 3);
}

TEST_F (BrowserDialogs, SaveAsKeepsRefusingANameThatOnlyAListedFileHas)
{
    // Written straight into the folder, past the dialog's check of names. The preset can be
    // listed, chosen and offered as the current name, yet neither Save nor Overwrite accepts it,
    // and the file keeps its 0.2.
    addUser ("Warm: Pad", 0.2f);
    build ("User Presets", "Warm: Pad");
    auto& dialog = openSaveAs();
    EXPECT_EQ (nameField (dialog).getText(), "Warm: Pad");
    typeName (dialog, "Warm: Pad");
    EXPECT_FALSE (dialog.saveButton.isButtonEnabled());
    EXPECT_FALSE (dialog.overwriteButton.isVisible());
    mouse->click (dialog.saveButton);
    EXPECT_EQ (shownSaveAsDialog (view()), &dialog);
    EXPECT_FLOAT_EQ (firstParameterOf (readBytes (folder.user().getChildFile ("Warm: Pad.sivopreset"))), 0.2f);
}

TEST_F (BrowserDialogs, AFailedSaveKeepsTheDialogWithItsNameAndStateForAnotherTry)
{
    build ("SOFT", "Bell");
    provider.state = makeParameterPart (0.44f);
    auto& dialog = openSaveAs();
    typeName (dialog, "Later");

    // A file where the user folder should be: the library cannot write.
    const auto userFolder = folder.user();
    // The real folder is set aside with its presets, which frees its path for the file that blocks
    // it. Both steps are undone before the second try.
    const auto moved = folder.root().getChildFile ("moved-user-presets");
    ASSERT_TRUE (userFolder.moveFileTo (moved));
    writeBytes (userFolder, juce::MemoryBlock (3, true));

    mouse->click (dialog.saveButton);
    ASSERT_EQ (shownSaveAsDialog (view()), &dialog) << "the dialog stays open after a failed save";
    EXPECT_EQ (nameField (dialog).getText(), "Later");
    EXPECT_TRUE (dialog.holdsState());

    ASSERT_TRUE (userFolder.deleteFile());
    ASSERT_TRUE (moved.moveFileTo (userFolder));
    mouse->click (dialog.saveButton);
    EXPECT_EQ (shownSaveAsDialog (view()), nullptr);
    const auto written = readBytes (folder.user().getChildFile ("Later.sivopreset"));
    EXPECT_EQ (written.getSize(), 80u) << "one header, however many tries";
    EXPECT_FLOAT_EQ (firstParameterOf (written), 0.44f);
    // The second try wrote the state captured at opening; the provider was not asked again.
    EXPECT_EQ (provider.statesTaken, 1);
}

TEST_F (BrowserDialogs, ClosingTheBrowserDropsASaveAsAndTheNextOneCapturesAnew)
{
    build ("SOFT", "Bell");
    provider.state = makeParameterPart (0.1f);
    auto& first = openSaveAs();
    ASSERT_TRUE (first.holdsState());
    mouse->press ({ 10, 200 });   // the backdrop
    EXPECT_FALSE (browserOpen());
    EXPECT_EQ (shownSaveAsDialog (view()), nullptr);
    // Read through the reference taken before closing: the dialog object outlives its being shown,
    // so its state has to be dropped explicitly.
    EXPECT_FALSE (first.holdsState()) << "the captured state is dropped with the browser";

    provider.state = makeParameterPart (0.9f);
    auto& dialog = openSaveAs();
    EXPECT_EQ (provider.statesTaken, 2);
    typeName (dialog, "Second");
    mouse->click (dialog.saveButton);
    EXPECT_FLOAT_EQ (firstParameterOf (readBytes (folder.user().getChildFile ("Second.sivopreset"))), 0.9f);
}

// Unlike a press on the backdrop, Cancel closes just the dialog and leaves the browser open.
TEST_F (BrowserDialogs, CancelWritesNothing)
{
    build ("SOFT", "Bell");
    auto& dialog = openSaveAs();
    typeName (dialog, "Never");
    mouse->click (dialog.cancelButton);
    EXPECT_EQ (shownSaveAsDialog (view()), nullptr);
    EXPECT_FALSE (folder.user().getChildFile ("Never.sivopreset").exists());
    EXPECT_TRUE (browserOpen());
}

// Two buttons take part: the row's bin opens the question, and the dialog's own button removes the
// file. Until the second click the file and the selection stay as they were.
TEST_F (BrowserDialogs, TheBinAsksFirstAndDeleteRemovesThePreset)
{
    build ("User Presets", "Wide");
    openBrowser();
    auto* row = findRow (presets(), "Pad");
    ASSERT_NE (row, nullptr);
    mouse->click (row->deleteButton);   // the row's bin
    auto* dialog = shownDeleteDialog (view());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (selectedText (presets()), "Wide") << "the bin does not select its row";
    EXPECT_TRUE (folder.user().getChildFile ("Pad.sivopreset").exists());

    mouse->click (dialog->deleteButton);   // Delete
    EXPECT_EQ (shownDeleteDialog (view()), nullptr);
    EXPECT_FALSE (folder.user().getChildFile ("Pad.sivopreset").exists());
    EXPECT_EQ (textsOf (presets()), (Texts { "Wide" }));
    EXPECT_EQ (selectedText (presets()), "Wide");
    // "Wide" stood at index 1 behind "Pad". With "Pad" gone it is at 0, and a stale index would
    // point past the end of the category.
    EXPECT_EQ (library->getCurrentPreset().indexInCategory, 0) << "the current preset followed its file";
}

TEST_F (BrowserDialogs, DeletingARowAfterTheUserFolderWasRemovedShowsTheEmptyCategory)
{
    build ("User Presets", "Wide");
    openBrowser();
    // The rows are still listed although their files are gone. Deleting one has to bring both the
    // list and the library in line with the disk, so "Wide" disappears too.
    ASSERT_TRUE (folder.user().deleteRecursively());   // from outside, with the browser open
    mouse->click (findRow (presets(), "Pad")->deleteButton);
    mouse->click (shownDeleteDialog (view())->deleteButton);
    EXPECT_TRUE (rowsOf (presets()).empty()) << "the list shows [EMPTY]";
    EXPECT_TRUE (library->getCategories()[userCategory()].presets.isEmpty());
}

TEST_F (BrowserDialogs, ClosingTheBrowserWithTheDeleteDialogOpenDeletesNothing)
{
    build ("User Presets", "Wide");
    openBrowser();
    mouse->click (findRow (presets(), "Pad")->deleteButton);
    ASSERT_NE (shownDeleteDialog (view()), nullptr);

    // Dismissing the question together with the browser counts as a refusal: file and row both
    // remain.
    mouse->press ({ 10, 200 });
    EXPECT_FALSE (browserOpen());
    EXPECT_EQ (shownDeleteDialog (view()), nullptr);
    EXPECT_TRUE (folder.user().getChildFile ("Pad.sivopreset").exists());
    EXPECT_EQ (textsOf (presets()), (Texts { "Pad", "Wide" }));
}

TEST_F (BrowserDialogs, DeletingTheCurrentPresetLeavesItsNameUnsavedAndSaveDisabled)
{
    build ("User Presets", "Pad");
    // Save is enabled beforehand, which ties its being disabled later to the deletion.
    ASSERT_TRUE (toolbarButton (view(), 0).isButtonEnabled());
    openBrowser();
    mouse->click (findRow (presets(), "Pad")->deleteButton);
    mouse->click (shownDeleteDialog (view())->deleteButton);

    const auto shown = view().getPresetBar().getPresetEntry();
    EXPECT_EQ (shown.name, "Pad");
    EXPECT_FALSE (shown.valid) << "drawn in the colour of an unsaved preset";
    EXPECT_FALSE (toolbarButton (view(), 0).isButtonEnabled());
    EXPECT_EQ (textsOf (presets()), (Texts { "Wide" }));
    // No neighbour is selected in place of the deleted preset; the bar alone still shows its name.
    EXPECT_EQ (selectedText (presets()), "");
}
