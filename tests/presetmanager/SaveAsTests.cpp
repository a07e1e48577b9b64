/*
 * Drives the Save As dialog on its own, with a recording delegate in the browser's place. The
 * recorder logs lookups, saves and cancels as text, and the tests compare that log with the
 * buttons shown and with whether the dialog still holds the captured state. Opening the dialog
 * hands it a 64-byte state and then clears the log, so what is logged afterwards comes from the
 * test's own actions. Changes of the text are announced asynchronously, so messages have to be
 * delivered before the buttons or the log are checked. Only the last test needs a real window, to
 * show where the keyboard focus sends keys.
 */
#include "PMTestSupport.h"
#include "../support/DisplayRequirement.h"

#include "PMSaveAs.h"
#include "PresetNames.h"

namespace
{
// Questions about whether a name may be saved are answered but not logged, so an empty log means
// that no lookup, save or cancel took place.
struct SaveAsRecorder : PMSaveAs::Delegate
{
    // StringArray::contains respects case by default, so "pad" does not match the existing "Pad".
    bool presetNameExists (int folder, const juce::String& name) override
    {
        calls.push_back ("exists " + std::to_string (folder) + " " + name.toStdString());
        return existing.contains (name);
    }
    void saveAsCancelled() override { calls.push_back ("cancelled"); }
    // Logs the folder, the name and the state's size, as in "confirmed 4 Pad 64", and returns what
    // the test has set in writes, so a failed write can be played through without a disk.
    bool saveAsConfirmed (int folder, const juce::String& name, juce::MemoryBlock* state) override
    {
        calls.push_back ("confirmed " + std::to_string (folder) + " " + name.toStdString() + " "
                         + (state != nullptr ? std::to_string (state->getSize()) : std::string ("null")));
        return writes;
    }
    // The library's own rule, as the browser answers it.
    bool isSavablePresetName (const juce::String& name) override { return PresetNames::isPortablePresetName (name, "sivopreset"); }

    // Leaves out the "exists" lines, which come with changes of the name and would blur what a
    // click or a key did.
    Strings confirmations() const
    {
        Strings out;
        for (const auto& c : calls)
            if (c.rfind ("confirmed", 0) == 0 || c == "cancelled")
                out.push_back (c);
        return out;
    }

    Strings calls;
    juce::StringArray existing { "Pad" };
    bool writes = true;
};

struct Dialog
{
    Dialog()
    {
        // The expected bounds and the click points in the tests hold for this size.
        dialog.setBounds (0, 0, 296, 300);
        // JUCE components start out hidden, and getComponentAt finds nothing in a hidden one, so
        // clicks would miss without this.
        dialog.setVisible (true);
    }

    void open (const juce::String& name, int folder = 4)
    {
        // The block holds 64 zero bytes. It is passed as a raw pointer and not freed here: from
        // now on the dialog holds it.
        dialog.prepare (name, new juce::MemoryBlock (64, true), folder);
        deliverMessages();
        // Cleared only after the messages have arrived, or the lookup made for the opening name
        // would count as the test's own.
        recorder.calls.clear();
    }

    // Typed into the field through its own key handler, one character at a time.
    void type (const juce::String& text)
    {
        // Key code 0 with a text character reaches the field as plain text and not as a command
        // key.
        for (auto c : text)
            dialog.nameInput.keyPressed (juce::KeyPress (0, {}, c));
        deliverMessages();
    }

    void press (int keyCode)
    {
        dialog.nameInput.keyPressed (juce::KeyPress (keyCode));
        deliverMessages();
    }

    // Both conditions are needed, since a hidden button can still be enabled.
    bool saveEnabled() const { return dialog.saveButton.isVisible() && dialog.saveButton.isButtonEnabled(); }
    // Overwrite and Save share the same bounds, so Overwrite counts as shown only once Save is
    // hidden.
    bool overwriteShown() const { return dialog.overwriteButton.isVisible() && ! dialog.saveButton.isVisible(); }

    SaveAsRecorder recorder;
    PMSaveAs dialog { &recorder };
};
} // namespace

TEST (SaveAsDialog, GeometryAt296By300)
{
    Dialog d;
    d.open ("Warm Pad");
    // The field and the Save button both end at x = 248 (48 + 200 and 192 + 56), and Cancel ends
    // at 184, 8 pixels before Save.
    EXPECT_EQ (d.dialog.nameInput.getBounds(), juce::Rectangle<int> (48, 140, 200, 24));
    EXPECT_EQ (d.dialog.saveButton.getBounds(), juce::Rectangle<int> (192, 169, 56, 24));
    EXPECT_EQ (d.dialog.overwriteButton.getBounds(), juce::Rectangle<int> (192, 169, 56, 24));
    EXPECT_EQ (d.dialog.cancelButton.getBounds(), juce::Rectangle<int> (136, 169, 48, 24));

    const auto shown = render (d.dialog);
    saveSnapshot (shown, "save-as-dialog");
    EXPECT_EQ (shown.getPixelAt (5, 5), juce::Colour (0xaa000000)) << "the dark layer";
    // The box is 214 wide and centred: (296 - 214) / 2 = 41, so it covers x 41 to 254. The probes
    // sit just inside and just outside its edges: 43 and 40 on the left, 253 and 256 on the right,
    // 123 and 121 at the top.
    EXPECT_EQ (shown.getPixelAt (43, 190), juce::Colour (0xff333333)) << "the box from (41, 122)";
    EXPECT_EQ (shown.getPixelAt (40, 190).getARGB(), 0xaa000000u);
    EXPECT_EQ (shown.getPixelAt (45, 123), juce::Colour (0xff333333));
    EXPECT_EQ (shown.getPixelAt (45, 121).getARGB(), 0xaa000000u);
    EXPECT_EQ (shown.getPixelAt (253, 190), juce::Colour (0xff333333)) << "214 wide";
    EXPECT_EQ (shown.getPixelAt (256, 190).getARGB(), 0xaa000000u);
    EXPECT_EQ (shown.getPixelAt (60, 160), juce::Colour (0xffeeeeee)) << "the field's light background";
    EXPECT_TRUE (samePixels (shown, { 192, 169, 56, 24 }, decoded (BrowserResources::saveNormal)));
    EXPECT_TRUE (samePixels (shown, { 136, 169, 48, 24 }, decoded (BrowserResources::cancelNormal)));
    // The caption "PRESET NAME" at (48, 129.4), 53 x 7: light grey pixels there and nowhere above.
    const auto caption = boundsOfPixels (shown.getClippedImage ({ 0, 0, 296, 139 }), [] (juce::Colour c) { return c.getRed() > 0x90 && c.getRed() < 0xd0 && c.getRed() == c.getBlue(); });
    EXPECT_GE (caption.getX(), 48);
    EXPECT_GE (caption.getY(), 129);
    // 129.4 + 7 = 136.4, which rounds up to 137.
    EXPECT_LE (caption.getBottom(), 137);
}

TEST (SaveAsDialog, SaveFollowsTheLengthAndTheLibrarysNameRule)
{
    struct Case { const char* name; bool enabled; };
    // The length counts characters, not bytes: one "é" takes two bytes in UTF-8 and is still too
    // short, while two of them pass. Two spaces pass as well.
    for (const auto& c : { Case { "a", false }, Case { "ab", true }, Case { "  ", true }, Case { "\xc3\xa9", false },
                           Case { "\xc3\xa9\xc3\xa9", true }, Case { "a/b", false }, Case { "C:x", false }, Case { "CON", false },
                           Case { "a\tb", false }, Case { "x\\y", false }, Case { "** Imported **", false }, Case { "Warm Pad", true } })
    {
        Dialog d;
        d.open ("");
        // The second argument asks the field to send its change notice, which is what updates the
        // buttons.
        d.dialog.nameInput.setText (juce::String::fromUTF8 (c.name), true);
        deliverMessages();
        EXPECT_EQ (d.saveEnabled(), c.enabled) << c.name;
        EXPECT_TRUE (d.dialog.saveButton.isVisible()) << c.name;
        EXPECT_FALSE (d.dialog.overwriteButton.isVisible()) << c.name;
        // A refused name is never looked up, so it never offers Overwrite.
        const bool asked = ! d.recorder.calls.empty();
        // None of the accepted names exists yet, so the lookup leaves Save in place.
        EXPECT_EQ (asked, c.enabled) << c.name;
    }
}

TEST (SaveAsDialog, TypingOneCharacterLeavesSaveGreyAndClickAndReturnDoNothing)
{
    Dialog d;
    d.open ("");
    d.type ("W");
    EXPECT_FALSE (d.saveEnabled());
    EXPECT_TRUE (samePixels (render (d.dialog), { 192, 169, 56, 24 }, decoded (BrowserResources::saveDisabled)));
    // (220, 180) lies inside the Save button, which spans x 192 to 248 and y 169 to 193.
    Pointer (d.dialog).click ({ 220, 180 });
    d.press (juce::KeyPress::returnKey);
    EXPECT_TRUE (d.recorder.confirmations().empty());
    EXPECT_TRUE (d.dialog.holdsState());

    d.type ("a");
    EXPECT_TRUE (d.saveEnabled());
    d.press (juce::KeyPress::returnKey);
    // Folder 4 and 64 bytes are what open() handed in, so the state reaches the delegate whole.
    EXPECT_EQ (d.recorder.confirmations(), (Strings { "confirmed 4 Wa 64" }));
    EXPECT_FALSE (d.dialog.holdsState());
}

TEST (SaveAsDialog, AnExistingNameShowsOverwriteWhichReturnDoesNotPress)
{
    Dialog d;
    d.open ("");
    d.type ("Pad");
    EXPECT_TRUE (d.overwriteShown());
    EXPECT_FALSE (d.dialog.saveButton.isButtonEnabled());
    EXPECT_TRUE (samePixels (render (d.dialog), { 192, 169, 56, 24 }, decoded (BrowserResources::overwriteNormal)));
    d.press (juce::KeyPress::returnKey);
    EXPECT_TRUE (d.recorder.confirmations().empty()) << "Return never overwrites";

    // The comparison is the delegate's: "pad" is another name here.
    d.dialog.nameInput.setText ("pad", true);
    deliverMessages();
    EXPECT_TRUE (d.saveEnabled());
    d.dialog.nameInput.setText ("Pad", true);
    deliverMessages();

    // The same point as for Save in the other tests; here it reaches Overwrite, which has taken
    // Save's place.
    Pointer (d.dialog).click ({ 220, 180 });
    EXPECT_EQ (d.recorder.confirmations(), (Strings { "confirmed 4 Pad 64" }));
    EXPECT_FALSE (d.dialog.holdsState());
}

TEST (SaveAsDialog, PrepareUpdatesTheButtonsAtOnce)
{
    // After a Base64 import the current name is "** Imported **", which the library refuses.
    Dialog d;
    // Calls prepare directly, because open() would deliver messages and clear the log. The buttons
    // must be right before any message has run.
    d.dialog.prepare ("** Imported **", new juce::MemoryBlock (64, true), 4);
    EXPECT_FALSE (d.saveEnabled());
    EXPECT_TRUE (d.recorder.calls.empty());
    d.dialog.prepare ("Pad", new juce::MemoryBlock (64, true), 4);
    EXPECT_TRUE (d.overwriteShown());
    // Exactly one lookup: none for the refused name and a single one for "Pad".
    EXPECT_EQ (d.recorder.calls, (Strings { "exists 4 Pad" }));
    EXPECT_EQ (d.dialog.getTargetFolder(), 4);
}

TEST (SaveAsDialog, EveryWayOutLeavesNoState)
{
    // The told member is the expected list of confirmations and cancels. Closing the browser
    // leaves it empty, since the delegate hears nothing then.
    struct Way { const char* name; std::function<void (Dialog&)> leave; Strings told; };
    const std::vector<Way> ways {
        { "Cancel", [] (Dialog& d) { Pointer (d.dialog).click ({ 160, 180 }); }, { "cancelled" } },
        { "Escape", [] (Dialog& d) { d.press (juce::KeyPress::escapeKey); }, { "cancelled" } },
        { "Save", [] (Dialog& d) { Pointer (d.dialog).click ({ 220, 180 }); }, { "confirmed 4 Warm Pad 64" } },
        { "Return", [] (Dialog& d) { d.press (juce::KeyPress::returnKey); }, { "confirmed 4 Warm Pad 64" } },
        { "closing the browser", [] (Dialog& d) { d.dialog.discardState(); }, {} },
    };
    for (const auto& way : ways)
    {
        // Each way gets its own dialog, so no state or log carries over from the one before.
        Dialog d;
        d.open ("Warm Pad");
        ASSERT_TRUE (d.dialog.holdsState());
        way.leave (d);
        EXPECT_FALSE (d.dialog.holdsState()) << way.name;
        EXPECT_EQ (d.recorder.confirmations(), way.told) << way.name;
    }
}

TEST (SaveAsDialog, AFailedSaveKeepsTheNameAndTheState)
{
    Dialog d;
    // The delegate still logs the call but reports failure, on which the dialog must give up
    // nothing.
    d.recorder.writes = false;
    d.open ("Warm Pad");
    Pointer (d.dialog).click ({ 220, 180 });
    EXPECT_EQ (d.recorder.confirmations(), (Strings { "confirmed 4 Warm Pad 64" }));
    EXPECT_TRUE (d.dialog.holdsState());
    EXPECT_EQ (d.dialog.nameInput.getText(), "Warm Pad");

    // The user may try again, with the same captured state.
    d.recorder.writes = true;
    d.press (juce::KeyPress::returnKey);
    EXPECT_EQ (d.recorder.confirmations(), (Strings { "confirmed 4 Warm Pad 64", "confirmed 4 Warm Pad 64" }));
    EXPECT_FALSE (d.dialog.holdsState());

    // Nothing left to save: a second Save does not reach the delegate.
    d.press (juce::KeyPress::returnKey);
    EXPECT_EQ (d.recorder.confirmations().size(), 2u);
}

TEST (SaveAsDialog, KeysReachTheDialogOnlyThroughItsField)
{
    Dialog d;
    d.open ("Warm Pad");
    EXPECT_FALSE (d.dialog.nameInput.hasKeyboardFocus (false)) << "opening does not focus the field";
    // A key that the focused dialog (not its field) receives does nothing.
    EXPECT_FALSE (d.dialog.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_FALSE (d.dialog.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    deliverMessages();
    EXPECT_TRUE (d.recorder.confirmations().empty());
    EXPECT_TRUE (d.dialog.holdsState());
}

TEST (SaveAsDialog, ReturnAndEscapeActOnlyWithTheFieldFocusedInARealWindow)
{
    SIVO_NEEDS_DISPLAY();

    // The browser's window, where something else holds the keyboard focus when the dialog opens.
    juce::Component window;
    window.setWantsKeyboardFocus (true);
    window.setSize (296, 300);
    // Declared after the window, so it is destroyed first and leaves its parent while that still
    // exists.
    Dialog d;
    window.addAndMakeVisible (d.dialog);
    window.addToDesktop (0);
    window.setVisible (true);
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    window.toFront (true);
    window.grabKeyboardFocus();
    // The window system grants focus in its own time, so this waits up to 50 rounds of 20 ms,
    // about a second.
    for (int i = 0; i < 50 && ! peer->isFocused(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    d.open ("Warm Pad");
    EXPECT_FALSE (d.dialog.nameInput.hasKeyboardFocus (false)) << "opening does not focus the field";

    // The peer passes keys to whichever component has the focus, which is the window itself at
    // this point.
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    deliverMessages();
    EXPECT_TRUE (d.recorder.confirmations().empty()) << "without the focus the keys reach no field";

    // The user clicks into the field first.
    const auto fieldCentre = d.dialog.nameInput.getBounds().getCentre().toFloat();
    const auto now = juce::Time::getMillisecondCounter();
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, fieldCentre,
                            juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, now);
    // The release has no button in its modifiers and comes 10 ms later, which completes the click.
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, fieldCentre, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, now + 10);
    for (int i = 0; i < 100 && ! d.dialog.nameInput.hasKeyboardFocus (false); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_TRUE (d.dialog.nameInput.hasKeyboardFocus (false));

    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    deliverMessages();
    EXPECT_EQ (d.recorder.confirmations(), (Strings { "confirmed 4 Warm Pad 64" }));

    // The save above used up the state, so the dialog is opened again. The field still has the
    // focus, so Escape reaches it without another click.
    d.open ("Warm Pad");
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    deliverMessages();
    EXPECT_EQ (d.recorder.confirmations(), (Strings { "cancelled" }));
    EXPECT_FALSE (d.dialog.holdsState());
    window.removeFromDesktop();
}
