#pragma once

#include "PMList.h"
#include "ScrollerLookAndFeel.h"

// A vertical-only viewport around one PMList with a 4-pixel scroll bar. The list is 8 pixels
// narrower than the viewport and never shorter than the view less 5 pixels.
class PMScrollableList : public juce::Viewport
{
public:
    PMScrollableList() = default;
    ~PMScrollableList() override;

    // Once, after the list exists; the list stays owned by the caller.
    void setList (PMList* list);

    // After the rows were rebuilt: sizes the list, keeps the scroll position or goes to the top.
    void updateListSize (bool keepScrollPosition);

    void resized() override;

    int listHeight() const;

private:
    void setListBounds();

    ScrollerLookAndFeel scrollerLookAndFeel;
    PMList* list = nullptr;

    JUCE_DECLARE_NON_COPYABLE (PMScrollableList)
};
