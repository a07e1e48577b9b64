/*
 * Sizes one list inside a scrolling viewport and draws the scroll bar as two rounded rectangles.
 * setList has to run first, since setListBounds does nothing without a list. Later size changes go
 * through setListBounds, which takes its height from listHeight, and then set the scroll position.
 */
#include "PMScrollableList.h"

#include <algorithm>

void ScrollerLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int, int, int width, int height, bool,
                                         int thumbStartPosition, int thumbSize, bool, bool)
{
    g.setColour (juce::Colour (0xff4e4e4e));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) (height - 2), 2.0f);
    g.setColour (juce::Colour (0xffcccccc));
    g.fillRoundedRectangle (0.0f, (float) thumbStartPosition, (float) width, (float) (thumbSize - 2), 2.0f);
}

PMScrollableList::~PMScrollableList()
{
    // The look-and-feel is a member and is destroyed before the base class that owns the bar, so
    // the bar must let go of it here.
    auto& bar = getVerticalScrollBar();
    if (&bar.getLookAndFeel() == &scrollerLookAndFeel)
        bar.setLookAndFeel (nullptr);
}

void PMScrollableList::setList (PMList* newList)
{
    setScrollBarsShown (true, false, false, false);
    setScrollBarThickness (4);
    list = newList;
    setViewedComponent (list, false);

    auto& bar = getVerticalScrollBar();
    if (&bar.getLookAndFeel() != &scrollerLookAndFeel)
        bar.setLookAndFeel (&scrollerLookAndFeel);
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0x00000000));
    bar.setColour (juce::ScrollBar::trackColourId, juce::Colour (0xff4e4e4e));
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffcccccc));
}

int PMScrollableList::listHeight() const
{
    // With no rows and a visible height of 300 the result is 295.
    const int rows = list != nullptr ? list->getNumItems() : 0;
    // The height the viewport can show, not getViewHeight(): JUCE clips that to the list's own
    // height, so a short list could never grow to fill the view.
    return (int) std::max ((float) (getMaximumVisibleHeight() - 5), (float) rows * (float) PMList::rowHeight);
}

void PMScrollableList::setListBounds()
{
    if (list != nullptr)
        list->setBounds (0, 0, getWidth() - 8, listHeight());
}

void PMScrollableList::updateListSize (bool keepScrollPosition)
{
    // Read before the resize, which can move the view when the list gets shorter.
    const int y = getViewPositionY();
    setListBounds();
    setViewPosition (0, keepScrollPosition ? y : 0);
}

void PMScrollableList::resized()
{
    // The base class goes first, as it lays out the visible area whose height listHeight reads.
    juce::Viewport::resized();
    setListBounds();
    setViewPosition (0, 0);
}
