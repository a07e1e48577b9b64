/*
 * Checks a toolbar panel with four buttons: where they stand at different widths, which delegate
 * call each one makes and which image it shows. Pointer events go to the panel at panel
 * coordinates, so the tests also cover the routing to the right child button. PanelRecorder turns
 * the delegate calls into a list of names that is compared as a whole.
 */
#include "PMTestSupport.h"

#include "PMPanel.h"

namespace
{
struct PanelRecorder : PMPanel::Delegate
{
    void saveAsClicked() override { calls.push_back ("saveAs"); }
    void saveClicked() override { calls.push_back ("save"); }
    void importClicked() override { calls.push_back ("import"); }
    void exportClicked() override { calls.push_back ("export"); }
    Strings calls;
};

struct Toolbar
{
    explicit Toolbar (int width)
    {
        panel.setBounds (0, 0, width, 24);
        panel.setVisible (true);
    }
    PanelRecorder recorder;
    // Comes after the recorder because it takes the recorder's address on construction and must be
    // destroyed first.
    PMPanel panel { &recorder };
};
} // namespace

TEST (Toolbar, ButtonsStandAtTheirPlacesAndOverlapOnANarrowPanel)
{
    for (const int width : { 277, 269, 200 })
    {
        Toolbar t (width);
        EXPECT_EQ (t.panel.saveButton.getBounds(), juce::Rectangle<int> (0, 0, 53, 24));
        EXPECT_EQ (t.panel.saveAsButton.getBounds(), juce::Rectangle<int> (61, 0, 72, 24));
        EXPECT_EQ (t.panel.loadButton.getBounds(), juce::Rectangle<int> (width - 136, 0, 60, 24));
        EXPECT_EQ (t.panel.exportButton.getBounds(), juce::Rectangle<int> (width - 68, 0, 68, 24));
        // The save-as button ends at 61 + 72 = 133 and the load button starts at width - 136. That
        // gives 141 at width 277, exactly 133 at 269, where they just touch, and 64 at 200, where
        // they overlap.
        EXPECT_EQ (t.panel.loadButton.getX() < 133, width < 269) << width;
        for (auto* b : { &t.panel.saveButton, &t.panel.saveAsButton, &t.panel.loadButton, &t.panel.exportButton })
            EXPECT_TRUE (b->isVisible() && b->isButtonEnabled());
    }
}

TEST (Toolbar, EachButtonRunsItsCommand)
{
    struct Case { juce::Point<int> at; const char* command; };
    for (const auto& c : { Case { { 26, 12 }, "save" }, Case { { 100, 12 }, "saveAs" }, Case { { 170, 12 }, "import" }, Case { { 240, 12 }, "export" } })
    {
        Toolbar t (277);
        Pointer (t.panel).click (c.at);
        // Comparing the whole list also catches a click that runs a second command.
        EXPECT_EQ (t.recorder.calls, (Strings { c.command })) << c.command;
    }
    Toolbar t (277);
    // At width 277 the gaps are 53 to 60 and 133 to 140, so x = 57 and x = 137 hit no button.
    Pointer (t.panel).click ({ 57, 12 });
    Pointer (t.panel).click ({ 137, 12 });
    EXPECT_TRUE (t.recorder.calls.empty()) << "the gaps are no button";
}

TEST (Toolbar, ReleasingOutsideAPressedButtonRunsNoCommand)
{
    Toolbar t (277);
    Pointer pointer (t.panel);
    pointer.press ({ 100, 12 });
    // The panel is 24 high, so y = 30 lies below the button.
    pointer.release ({ 100, 30 });
    pointer.press ({ 240, 12 });
    pointer.release ({ 170, 12 }); // onto another button
    EXPECT_TRUE (t.recorder.calls.empty());
}

TEST (Toolbar, DisabledSaveShowsItsGreyImageAndRunsNothing)
{
    Toolbar t (277);
    t.panel.saveButton.setEnabled (false);
    Pointer (t.panel).click ({ 26, 12 });
    EXPECT_TRUE (t.recorder.calls.empty());

    const auto shown = render (t.panel);
    saveSnapshot (shown, "toolbar-save-disabled");
    EXPECT_TRUE (samePixels (shown, { 0, 0, 53, 24 }, decoded (BrowserResources::toolbarSaveDisabled)));
    // Proves that the disabled and normal images differ, without which the check before it would
    // say little.
    EXPECT_FALSE (samePixels (shown, { 0, 0, 53, 24 }, decoded (BrowserResources::toolbarSaveNormal)));
    EXPECT_TRUE (samePixels (shown, { 61, 0, 72, 24 }, decoded (BrowserResources::toolbarSaveAsNormal)));

    t.panel.saveButton.setEnabled (true);
    Pointer (t.panel).click ({ 26, 12 });
    EXPECT_EQ (t.recorder.calls, (Strings { "save" }));
}

TEST (Toolbar, PressedButtonShowsItsPressedImage)
{
    Toolbar t (277);
    Pointer pointer (t.panel);
    pointer.press ({ 240, 12 });
    // The export button starts at 277 - 68 = 209.
    EXPECT_TRUE (samePixels (render (t.panel), { 209, 0, 68, 24 }, decoded (BrowserResources::toolbarExportPressed)));
    pointer.release ({ 240, 12 });
    EXPECT_TRUE (samePixels (render (t.panel), { 209, 0, 68, 24 }, decoded (BrowserResources::toolbarExportNormal)));
}
