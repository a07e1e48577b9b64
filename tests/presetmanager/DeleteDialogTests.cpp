/*
 * Shows the delete confirmation on a plain parent component and checks its layout, its painting
 * and what it reports. Each test shows the dialog with a title, a message and two indices, then
 * clicks at points in the parent's coordinates. Confirming sends those indices to the delegate and
 * hides the dialog, while cancelling hides it without a call. One dialog can be shown many times,
 * each time with new indices.
 */
#include "PMTestSupport.h"

#include "PMModalDialogue.h"

namespace
{
// Turns every callback into a line of text, so that one comparison checks the number, order and
// arguments of the calls. The dialogue pointer has to be set before the first callback.
struct DialogueRecorder : PMModalDialogue::Delegate
{
    void modalDialogueFinished (PMModalDialogue* d, int result, int folder, int preset) override
    {
        EXPECT_EQ (d, dialogue);
        calls.push_back ("finished " + std::to_string (result) + " " + std::to_string (folder) + " " + std::to_string (preset));
    }
    Strings calls;
    PMModalDialogue* dialogue = nullptr;
};

// The dialogue is declared last because it is given the addresses of the view and the recorder. It
// is therefore also destroyed first, while both still exist.
struct Browser
{
    Browser()
    {
        recorder.dialogue = &dialogue;
        view.setBounds (0, 0, 322, 326);
        view.setVisible (true);
        dialogue.setBounds (13, 13, 296, 300);
    }
    bool shown() const { return dialogue.getParentComponent() == &view && dialogue.isVisible(); }

    juce::Component view;
    DialogueRecorder recorder;
    PMModalDialogue dialogue { &view, &recorder };
};
} // namespace

TEST (DeleteDialog, GeometryAt296By300)
{
    Browser b;
    b.dialogue.show ("Delete preset?", "Warm Pad", 4, 2);
    // The box of 250 by 120 is centred in 296 by 300, at (23, 90). Delete ends 10 inside its right
    // and bottom edges, at 263 and 200, and Cancel ends 10 before Delete, at 205.
    EXPECT_EQ (b.dialogue.deleteButton.getBounds(), juce::Rectangle<int> (215, 176, 48, 24));
    EXPECT_EQ (b.dialogue.cancelButton.getBounds(), juce::Rectangle<int> (157, 176, 48, 24));
    EXPECT_EQ (b.dialogue.titleLabel.getBounds(), juce::Rectangle<int> (28, 100, 240, 20));
    EXPECT_EQ (b.dialogue.messageLabel.getBounds(), juce::Rectangle<int> (28, 135, 240, 15));
    EXPECT_EQ (b.dialogue.titleLabel.getFont().getHeight(), 22.0f);
    EXPECT_EQ (b.dialogue.messageLabel.getFont().getHeight(), 16.0f);
    EXPECT_EQ (b.dialogue.titleLabel.getFont().getTypefaceName(), "Overpass");

    const auto shown = render (b.dialogue);
    saveSnapshot (shown, "delete-dialog");
    EXPECT_EQ (shown.getPixelAt (5, 5).getARGB(), 0xaa000000u);
    EXPECT_EQ (shown.getPixelAt (25, 150), juce::Colour (0xff333333)) << "the box from (23, 90)";
    EXPECT_EQ (shown.getPixelAt (22, 150).getARGB(), 0xaa000000u);
    EXPECT_EQ (shown.getPixelAt (150, 91), juce::Colour (0xff333333));
    EXPECT_EQ (shown.getPixelAt (150, 89).getARGB(), 0xaa000000u);
    EXPECT_EQ (shown.getPixelAt (271, 150), juce::Colour (0xff333333)) << "250 x 120";
    EXPECT_EQ (shown.getPixelAt (274, 150).getARGB(), 0xaa000000u);
    EXPECT_EQ (shown.getPixelAt (150, 208), juce::Colour (0xff333333));
    EXPECT_EQ (shown.getPixelAt (150, 211).getARGB(), 0xaa000000u);
    EXPECT_TRUE (samePixels (shown, { 215, 176, 48, 24 }, decoded (BrowserResources::deleteNormal)));
    EXPECT_TRUE (samePixels (shown, { 157, 176, 48, 24 }, decoded (BrowserResources::cancelNormal)));
}

TEST (DeleteDialog, CancelTellsNothingAndTakesTheDialogAway)
{
    Browser b;
    b.dialogue.show ("Delete preset?", "Warm Pad", 4, 2);
    ASSERT_TRUE (b.shown());
    // The dialogue sits at (13, 13) in the view, so 13 is added to a point inside it. (180, 188)
    // lies on Cancel.
    Pointer (b.view).click ({ 13 + 180, 13 + 188 });
    EXPECT_TRUE (b.recorder.calls.empty());
    EXPECT_FALSE (b.shown());
}

TEST (DeleteDialog, DeleteReportsTheIndicesOfTheLastShow)
{
    Browser b;
    b.dialogue.show ("Delete preset?", "Warm Pad", 4, 2);
    Pointer (b.view).click ({ 13 + 180, 13 + 188 }); // Cancel
    b.dialogue.show ("Delete preset?", "Slow Tide", 5, 7);
    EXPECT_EQ (b.dialogue.titleLabel.getText(), "Delete preset?");
    EXPECT_EQ (b.dialogue.messageLabel.getText(), "Slow Tide");
    ASSERT_TRUE (b.shown());

    Pointer pointer (b.view);
    pointer.press ({ 13 + 238, 13 + 188 });
    // Delete ends at y = 200, so a release at 230 is outside the button and must not count as a
    // click.
    pointer.release ({ 13 + 238, 13 + 230 });
    EXPECT_TRUE (b.recorder.calls.empty()) << "released outside: no click";
    EXPECT_TRUE (b.shown());

    pointer.click ({ 13 + 238, 13 + 188 });
    // Result 1 stands for a confirmed delete, followed by the indices of the second show. The 4
    // and 2 of the cancelled one must not appear.
    EXPECT_EQ (b.recorder.calls, (Strings { "finished 1 5 7" }));
    EXPECT_FALSE (b.shown());
    EXPECT_EQ (b.dialogue.getFolderIndex(), 5) << "the indices stay while hidden";

    b.dialogue.show ("Delete preset?", "Night Glass", 4, 0);
    pointer.click ({ 13 + 238, 13 + 188 });
    EXPECT_EQ (b.recorder.calls, (Strings { "finished 1 5 7", "finished 1 4 0" }));
}

TEST (DeleteDialog, WhileShownItTakesTheBrowsersClicks)
{
    Browser b;
    juce::Component underneath;
    b.view.addAndMakeVisible (underneath);
    underneath.setBounds (20, 20, 100, 30);
    b.dialogue.show ("Delete preset?", "Warm Pad", 4, 2);
    // The point lies inside both components, so the dialogue has to be in front of a child that
    // was added before it.
    EXPECT_EQ (b.view.getComponentAt (juce::Point<int> (30, 30)), &b.dialogue);
}
