/*
 * Exercises a PMList on its own and inside a PMScrollableList, checking row geometry, list height,
 * clicks, selection, scroll position and painting. The recorder delegate turns callbacks into
 * strings, so a test can compare the exact calls and their order. Tests mostly build the scroller
 * fixture, drive it with mouse helpers or direct calls, and then read bounds, recorded calls or
 * rendered pixels. Callbacks carry an item number, not a row position: the fixture numbers its
 * rows from 10, so row 2 reports 12.
 */
#include "PMTestSupport.h"

#include "PMScrollableList.h"

namespace
{
// Each call becomes its kind, the list's type and the item number, as in "selected 1 12".
struct ListRecorder : PMList::Delegate
{
    void listItemSelected (int type, int index) override
    {
        calls.push_back ("selected " + std::to_string (type) + " " + std::to_string (index));
        // The hook runs after the call is recorded, so the record exists even when the hook
        // rebuilds the list.
        if (onSelected)
            onSelected();
    }
    void listItemDeleteRequested (int type, int index) override
    {
        calls.push_back ("delete " + std::to_string (type) + " " + std::to_string (index));
    }
    Strings calls;
    std::function<void()> onSelected;
};

// A preset list in its scroller, as the browser builds it: rows 10, 11, ... with bins.
struct ScrolledList
{
    // The list is attached and the view sized before the rows are added, because the list's width
    // and height derive from the view.
    explicit ScrolledList (int rows, int viewHeight = 200, int selected = -1)
    {
        scroller.setList (&list);
        scroller.setBounds (0, 0, 148, viewHeight);
        scroller.setVisible (true);
        fill (rows, selected);
    }

    // The selected argument is compared with the item number, so 11 marks row 1. The default of -1
    // matches no row.
    void fill (int rows, int selected = -1)
    {
        list.clear();
        for (int i = 0; i < rows; ++i)
            list.addItem ("Preset " + juce::String (i), 10 + i, true, 10 + i == selected);
        scroller.updateListSize (true);
        // JUCE calls resized() by itself only when the size changes. Refilling with the same
        // number of rows leaves the height as it was, so the new rows are laid out by this
        // explicit call.
        list.resized();
    }

    ListRecorder recorder;
    // Declared after the recorder whose address it takes, and before the scroller that refers to
    // it, so destruction runs scroller, list, recorder.
    PMList list { &recorder, 1 };
    PMScrollableList scroller;
};
} // namespace

TEST (PresetList, RowsStandAt24PixelStepsAcrossTheList)
{
    ScrolledList s (3);
    EXPECT_EQ (s.list.getWidth(), 140) << "8 narrower than the viewport";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (s.list.getItem (i)->getBounds(), juce::Rectangle<int> (0, 24 * i, 140, 24));
    // The bin's bounds are relative to its row: 140 - 20 = 120.
    EXPECT_EQ (s.list.getItem (1)->deleteButton.getBounds(), juce::Rectangle<int> (120, 0, 20, 24));
}

TEST (PresetList, ListHeightIsTheViewLessFiveOrTheRows)
{
    struct Case { int rows; int height; bool scrolls; };
    // The view of 200 gives 200 - 5 = 195. Eight rows need 8 * 24 = 192 and still fit; nine need
    // 216, which exceeds 195, so the list grows and the bar appears.
    for (const auto& c : { Case { 0, 195, false }, Case { 3, 195, false }, Case { 8, 195, false }, Case { 9, 216, true }, Case { 10, 240, true } })
    {
        ScrolledList s (c.rows);
        EXPECT_EQ (s.list.getHeight(), c.height) << c.rows;
        EXPECT_EQ (s.scroller.getVerticalScrollBar().isVisible(), c.scrolls) << c.rows;
    }
}

TEST (PresetList, AScrollOfTwoPixelsDuringAPressIsNoClick)
{
    struct Case { int scrollBy; bool clicks; };
    for (const auto& c : { Case { 0, true }, Case { 1, true }, Case { 2, false }, Case { 30, false } })
    {
        ScrolledList s (10);
        auto* row = s.list.getItem (2);
        MouseDriver mouse (*row);
        mouse.press ({ 50, 12 });
        // Press and release use the same point within the row, so only the distance scrolled
        // between them decides whether it counts as a click. Ten rows are 240 high in a view of
        // 200, so the offset of 30 is within the possible 40.
        s.scroller.setViewPosition (0, c.scrollBy);
        EXPECT_EQ (s.list.getY(), -c.scrollBy);
        mouse.release ({ 50, 12 });
        EXPECT_EQ (s.recorder.calls, c.clicks ? Strings { "selected 1 12" } : Strings {}) << c.scrollBy;
        EXPECT_EQ (row->isSelected(), c.clicks);
    }
}

TEST (PresetList, AReleaseOutsideTheRowIsNoClick)
{
    // The points lie just past each edge of a 140 by 24 row. Bounds exclude their far edge, so y
    // 24 and x 140 are already outside.
    for (const auto release : { juce::Point<float> (50, 24), juce::Point<float> (50, -1), juce::Point<float> (140, 12), juce::Point<float> (-1, 12) })
    {
        ScrolledList s (3);
        MouseDriver mouse (*s.list.getItem (1));
        mouse.press ({ 50, 12 });
        mouse.release (release);
        EXPECT_TRUE (s.recorder.calls.empty()) << release.toString();
    }
}

TEST (PresetList, AClickSelectsTheRowAndAClickOnTheSelectedRowDoesNothing)
{
    ScrolledList s (4, 200, 11);
    // The pointer starts from the scroller, so the click has to find its row through the child
    // components. y = 60 falls in row 2, which spans 48 to 71.
    Pointer pointer (s.scroller);
    pointer.click ({ 50, 2 * 24 + 12 });
    EXPECT_EQ (s.recorder.calls, (Strings { "selected 1 12" }));
    EXPECT_FALSE (s.list.getItem (1)->isSelected());
    EXPECT_TRUE (s.list.getItem (2)->isSelected());

    s.recorder.calls.clear();
    pointer.click ({ 50, 2 * 24 + 12 });
    EXPECT_TRUE (s.recorder.calls.empty()) << "a selected preset is not loaded again";
    EXPECT_TRUE (s.list.getItem (2)->isSelected());
}

TEST (PresetList, TheBinReportsWithoutSelectingItsRow)
{
    ScrolledList s (4, 200, 10);
    Pointer pointer (s.scroller);
    // x = 130 lies within the bin's 120 to 139, and y = 36 is the middle of row 1.
    auto* hit = pointer.click ({ 140 - 10, 24 + 12 });
    EXPECT_EQ (hit, &s.list.getItem (1)->deleteButton);
    EXPECT_EQ (s.recorder.calls, (Strings { "delete 1 11" }));
    EXPECT_FALSE (s.list.getItem (1)->isSelected());
    EXPECT_TRUE (s.list.getItem (0)->isSelected()) << "the selection stays where it was";

    // Just left of the bin the row itself takes the click.
    s.recorder.calls.clear();
    // x = 119 is the last pixel before the bin.
    pointer.click ({ 140 - 21, 24 + 12 });
    EXPECT_EQ (s.recorder.calls, (Strings { "selected 1 11" }));
}

TEST (PresetList, CategoryRowsHaveNoBin)
{
    ListRecorder recorder;
    PMList list (&recorder, 0);
    list.addItem ("SOFT", 0, false, true);
    list.setBounds (0, 0, 116, 100);
    list.setVisible (true);
    EXPECT_EQ (list.getItem (0)->getNumChildComponents(), 0);
    // A bin 20 wide would cover x 96 to 115 in this row of 116, so a click at 110 would report a
    // delete if one existed. The row takes it instead and stays silent because it is already
    // selected.
    Pointer (list).click ({ 110, 12 });
    EXPECT_TRUE (recorder.calls.empty()) << "the selected category row";
}

TEST (PresetList, ScrollPositionIsKeptOnRebuildAndResetOnResize)
{
    ScrolledList s (10);
    s.scroller.setViewPosition (0, 30);
    s.fill (10);
    EXPECT_EQ (s.scroller.getViewPositionY(), 30);

    // The rows are rebuilt by hand because fill() passes true to updateListSize(), which keeps the
    // offset; false returns to the top.
    s.list.clear();
    for (int i = 0; i < 10; ++i)
        s.list.addItem ("Other " + juce::String (i), i, true, false);
    s.scroller.updateListSize (false);
    EXPECT_EQ (s.scroller.getViewPositionY(), 0);

    s.scroller.setViewPosition (0, 30);
    // An offset of 30 would still be valid here, as 240 - 180 leaves 60 to scroll, so the return
    // to 0 comes from the resize and not from clamping.
    s.scroller.setSize (148, 180);
    EXPECT_EQ (s.scroller.getViewPositionY(), 0);
    EXPECT_EQ (s.list.getHeight(), 240);
    s.scroller.setSize (148, 400);
    EXPECT_EQ (s.list.getHeight(), 395);
}

TEST (PresetList, SelectItemMarksTheMatchingRowAndRepaintsOnlyChangedRows)
{
    ScrolledList s (3, 200, 10);
    // The counters belong to the rows they are installed on, so these references last only while
    // the rows do.
    auto& firstRepaints = RepaintCounter::install (*s.list.getItem (0));
    auto& lastRepaints = RepaintCounter::install (*s.list.getItem (2));
    s.list.selectItem (11);
    EXPECT_FALSE (s.list.getItem (0)->isSelected());
    EXPECT_TRUE (s.list.getItem (1)->isSelected());
    EXPECT_EQ (firstRepaints.count, 1);
    // Row 2 was unselected before and after, so it must not repaint.
    EXPECT_EQ (lastRepaints.count, 0);
    s.list.selectItem (-1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE (s.list.getItem (i)->isSelected());
    s.list.selectItem (99);
    EXPECT_TRUE (s.recorder.calls.empty()) << "selecting tells nobody";
}

TEST (PresetList, EmptyListShowsEmptyAt14ThenAt13OnceRowsWereBuilt)
{
    ScrolledList s (0);
    EXPECT_EQ (s.list.getFont().getHeight(), 14.0f);
    // The alpha limit drops the faint edges of the glyphs, leaving only pixels close to the text
    // colour.
    const auto textPixels = [] (const juce::Image& image) { return boundsOfPixels (image, [] (juce::Colour c) { return c.getAlpha() > 128 && near (c, juce::Colour (0xff202020), 2); }); };
    const auto fresh = render (s.list);
    const auto freshInk = textPixels (fresh);
    ASSERT_FALSE (freshInk.isEmpty());
    EXPECT_NEAR (freshInk.getCentreX(), 70, 2);
    EXPECT_NEAR (freshInk.getCentreY(), 97, 2) << "centred in the list of 195";

    s.fill (3);
    EXPECT_EQ (s.list.getFont().getHeight(), 13.0f);
    EXPECT_TRUE (textPixels (render (s.list)).isEmpty()) << "a list with rows paints no text of its own";
    // The font stays at 13 after the rows are gone, so the same text comes out narrower than in
    // the fresh list.
    s.fill (0);
    const auto cleared = textPixels (render (s.list));
    EXPECT_LT (cleared.getWidth(), freshInk.getWidth()) << "13 pixels now";
    saveSnapshot (fresh, "list-empty");
}

TEST (PresetList, RowsDrawTheirTextWhiteAndTheSelectedRowGrey)
{
    ScrolledList s (3, 200, 11);
    const auto shown = render (s.list);
    saveSnapshot (shown, "list-rows");
    EXPECT_EQ (shown.getPixelAt (2, 24 + 2), juce::Colour (0xff555555));
    EXPECT_EQ (shown.getPixelAt (2, 2).getAlpha(), 0);
    // Only the left 110 pixels are searched, which keeps the bin at x 120 out of the count.
    const auto whiteInRow = [&] (int row) { return countPixels (shown.getClippedImage ({ 0, 24 * row, 110, 24 }), [] (juce::Colour c) { return c == juce::Colour (0xffffffff); }); };
    for (int row = 0; row < 3; ++row)
        EXPECT_GT (whiteInRow (row), 15) << row;
}

TEST (PresetList, ADelegateThatClearsTheListInItsClickIsSafe)
{
    // The owner may rebuild the rows (or close the editor) while a row is still in its mouse-up.
    ScrolledList s (3);
    // The rows are cleared while the clicked row's mouseUp() is still on the stack, so nothing
    // after the delegate call may rely on that row.
    s.recorder.onSelected = [&] { s.fill (0); };
    Pointer (s.scroller).click ({ 50, 12 });
    EXPECT_EQ (s.recorder.calls, (Strings { "selected 1 10" }));
    EXPECT_EQ (s.list.getNumItems(), 0);
}

TEST (PresetList, ScrollBarIsDrawnByItsOwnLookAndFeel)
{
    ScrolledList s (10);
    auto& bar = s.scroller.getVerticalScrollBar();
    EXPECT_NE (dynamic_cast<ScrollerLookAndFeel*> (&bar.getLookAndFeel()), nullptr);
    EXPECT_EQ (bar.getWidth(), 4);
    EXPECT_EQ (bar.findColour (juce::ScrollBar::thumbColourId), juce::Colour (0xffcccccc));
    const auto shown = render (bar);
    EXPECT_EQ (shown.getPixelAt (2, 5), juce::Colour (0xffcccccc)) << "the thumb at the top";
    // The view shows 200 of 240 pixels, so the thumb takes about 167 of the bar's 200 and y = 190
    // lies below it.
    EXPECT_EQ (shown.getPixelAt (2, 190), juce::Colour (0xff4e4e4e)) << "the track below it";
}
