/*
 * Checks how LumeraTabs places its buttons, switches between pages and refuses a tab beyond its
 * limit. A TabBar builds the tabs from plain coloured images, with one empty page per tab, and
 * puts the pages under a content component inside a counting Editor. The tests then call
 * layoutButtons or selectTab, or click a button, and compare bounds, page visibility, selected
 * flags and the number of editor layouts.
 */
#include "WidgetTestSupport.h"

#include "LumeraTabs.h"

namespace
{
    // Stands in for the editor: the component above the page parent, which lays itself out again.
    struct Editor : juce::Component
    {
        void resized() override { ++layouts; }
        int layouts = 0;
    };

    struct TabBar
    {
        // Without n there is one tab per width. A larger n adds tabs with null images, so TabBar
        // ({}, 3) makes three tabs that have pages but no pictures.
        explicit TabBar (std::vector<int> activeWidths, int n = -1)
        {
            editor.addAndMakeVisible (content);
            content.setBounds (0, 0, 570, 177);
            tabs.pageParent = &content;
            if (n < 0)
                n = (int) activeWidths.size();
            for (int i = 0; i < n; ++i)
            {
                pages.push_back (std::make_unique<juce::Component>());
                const int w = i < (int) activeWidths.size() ? activeWidths[(size_t) i] : 0;
                const auto active = w > 0 ? solidImage (w, 40, juce::Colours::red) : juce::Image();
                const auto idle = w > 0 ? solidImage (w, 40, juce::Colours::blue) : juce::Image();
                tabs.addTab (active, idle, {}, pages.back().get());
            }
            // Cleared last, so the counter holds just the layouts that the test itself sets off.
            editor.layouts = 0;
        }

        ~TabBar()
        {
            // Detaches the pages while content is still alive. The members then go in reverse
            // order, tabs first, so the page pointers given to addTab stay valid for as long as
            // tabs exists.
            for (auto& p : pages)
                content.removeChildComponent (p.get());
        }

        std::vector<bool> visiblePages() const
        {
            std::vector<bool> out;
            for (auto& p : pages)
                out.push_back (p->isVisible());
            return out;
        }

        std::vector<bool> selectedButtons() const
        {
            std::vector<bool> out;
            for (int i = 0; i < tabs.count; ++i)
                out.push_back (tabs.entries[(size_t) i].button->selected);
            return out;
        }

        Editor editor;
        juce::Component content;
        std::vector<std::unique_ptr<juce::Component>> pages;
        LumeraTabs tabs;
    };
}

TEST (Tabs, ButtonsSitInARowFiveApart)
{
    // Buttons are half the size of their images: 120 by 40 becomes 60 by 20. With gaps of 5 the
    // third button starts at 60 + 5 + 60 + 5 = 130, and the bar is 130 + 80 = 210 wide.
    TabBar bar ({ 120, 120, 160 });
    bar.tabs.layoutButtons (16.0f, 6.0f);

    EXPECT_EQ (bar.tabs.entries[0].button->getBounds(), juce::Rectangle<int> (0, 0, 60, 20));
    EXPECT_EQ (bar.tabs.entries[1].button->getBounds(), juce::Rectangle<int> (65, 0, 60, 20));
    EXPECT_EQ (bar.tabs.entries[2].button->getBounds(), juce::Rectangle<int> (130, 0, 80, 20));
    EXPECT_EQ (bar.tabs.getBounds(), juce::Rectangle<int> (16, 6, 210, 20));

    // Drawn: active (selected) tab red, the others blue, the gaps clear.
    bar.tabs.selectTab (1);
    // render works in the bar's own coordinates, so the (16, 6) offset does not show up in these
    // positions. x = 62 falls in the first gap, from 60 to 65.
    const auto image = render (bar.tabs);
    EXPECT_EQ (boundsOfColour (image, juce::Colours::red), juce::Rectangle<int> (65, 0, 60, 20));
    EXPECT_EQ (image.getPixelAt (62, 10).getAlpha(), 0);
    EXPECT_TRUE (near (image.getPixelAt (140, 10), juce::Colours::blue));
}

TEST (Tabs, SelectShowsOnlyItsPageAndLaysOutAgain)
{
    TabBar bar ({ 120, 120, 160 });
    bar.tabs.selectTab (1);
    EXPECT_EQ (bar.visiblePages(), (std::vector<bool> { false, true, false }));
    EXPECT_EQ (bar.selectedButtons(), (std::vector<bool> { false, true, false }));
    EXPECT_EQ (bar.tabs.selectedTab, 1);
    EXPECT_EQ (bar.editor.layouts, 1);

    // 3 is one past the last tab and -1 is before the first. Either way the earlier selection of
    // tab 1 must go, leaving no page shown.
    for (int outside : { 3, 10, -1 })
    {
        bar.tabs.selectTab (outside);
        EXPECT_EQ (bar.visiblePages(), (std::vector<bool> { false, false, false }));
        EXPECT_EQ (bar.selectedButtons(), (std::vector<bool> { false, false, false }));
    }
}

TEST (Tabs, ClickOnATabSelectsIt)
{
    TabBar bar ({ 120, 120, 160 });
    bar.tabs.selectTab (0);
    bar.tabs.layoutButtons (16.0f, 6.0f);
    // selectTab (0) has already laid out the editor once, so the count starts again for the click.
    bar.editor.layouts = 0;

    MouseDriver (*bar.tabs.entries[2].button).click ({ 10.0f, 10.0f });
    EXPECT_EQ (bar.visiblePages(), (std::vector<bool> { false, false, true }));
    EXPECT_EQ (bar.editor.layouts, 1);

    // The selected tab reports no click; hover changes nothing.
    MouseDriver (*bar.tabs.entries[2].button).click ({ 10.0f, 10.0f });
    MouseDriver (*bar.tabs.entries[0].button).enter();
    EXPECT_EQ (bar.editor.layouts, 1);
    EXPECT_EQ (bar.tabs.selectedTab, 2);
}

TEST (Tabs, PagesBelongToThePageParent)
{
    TabBar bar ({ 120, 120, 160 });
    for (auto& page : bar.pages)
    {
        EXPECT_EQ (page->getParentComponent(), &bar.content);
        EXPECT_FALSE (page->isVisible());
        bool self = true, children = false;
        page->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self);
        EXPECT_TRUE (children);
    }

    bar.tabs.selectTab (0);
    // Hidden pages must take the parent's size too, not just the selected one.
    bar.tabs.resized();
    for (auto& page : bar.pages)
        EXPECT_EQ (page->getBounds(), juce::Rectangle<int> (0, 0, 570, 177));
}

TEST (Tabs, MissingImagesLeaveOnlyTheGaps)
{
    TabBar bar ({}, 3);
    bar.tabs.layoutButtons (16.0f, 6.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (bar.tabs.entries[(size_t) i].button->getBounds().isEmpty());
    // Three empty buttons still leave two gaps of 5 between them, hence width 10 and height 0.
    EXPECT_EQ (bar.tabs.getBounds(), juce::Rectangle<int> (16, 6, 10, 0));
}

TEST (Tabs, EleventhTabIsRefused)
{
    // Ten tabs fill the bar. The refused one must leave no trace: same count, no parent for its
    // page and no extra button.
    TabBar bar (std::vector<int> (10, 40));
    juce::Component extra;
    EXPECT_FALSE (bar.tabs.addTab (solidImage (40, 40, juce::Colours::red), {}, {}, &extra));
    EXPECT_EQ (bar.tabs.count, 10);
    EXPECT_EQ (extra.getParentComponent(), nullptr);
    EXPECT_EQ (bar.tabs.getNumChildComponents(), 10);
}
