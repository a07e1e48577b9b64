/*
 * Builds and runs a list of clickable rows. A row turns a mouse press and release, or its delete
 * button, into a call on the list, which adds its list type and passes the event to its own
 * delegate. The list owns the rows and keeps the selection as a flag in each of them; rows have no
 * position until resized runs after they are added.
 */
#include "PMList.h"

#include "BrowserResources.h"

#include <cstdlib>

namespace
{
juce::Font makeListFont()
{
    if (auto typeface = BrowserResources::makeTypeface (BrowserResources::overpassSemiBold))
        return juce::Font (typeface);
    return juce::Font();
}
} // namespace

PMList::Item::Item (const juce::String& itemText, int itemIndex, bool hasDelete, bool isItemSelected,
                    PMListItemDelegate* itemDelegate, juce::Font& listFont)
    : delegate (itemDelegate), text (itemText), index (itemIndex), withDeleteButton (hasDelete), selected (isItemSelected)
{
    if (listFont.getHeight() != 13.0f)
        listFont.setHeight (13.0f);
    // A copy, so the row does not depend on the list's font object after construction.
    font = listFont;

    if (withDeleteButton)
    {
        const auto normal = BrowserResources::loadImage (BrowserResources::binNormal);
        // The normal picture also serves as the disabled one.
        deleteButton.setImages (normal, BrowserResources::loadImage (BrowserResources::binPressed), normal, this, 18.0f, 18.0f);
        deleteButton.setVisible (true);
        // addChildComponent leaves visibility as it is, which is why setVisible comes first.
        addChildComponent (deleteButton);
    }
}

// A row's own bounds are relative to the list and do not change when the list is moved, so
// scrolling has to be read from the parent's position.
int PMList::Item::parentY() const
{
    const auto* parent = getParentComponent();
    return parent != nullptr ? parent->getY() : 0;
}

void PMList::Item::setSelected (bool shouldBeSelected)
{
    if (selected == shouldBeSelected)
        return;
    selected = shouldBeSelected;
    repaint();
}

void PMList::Item::mouseDown (const juce::MouseEvent&)
{
    parentYAtMouseDown = parentY();
    pressed = true;
    repaint();
}

void PMList::Item::mouseUp (const juce::MouseEvent& event)
{
    // A release counts only after a press on this row, and one press gives at most one click.
    if (! pressed)
        return;
    pressed = false;

    // The release may lie outside the row, since JUCE keeps sending a drag to the component where
    // it began; leaving the row cancels the click.
    const auto p = event.getEventRelativeTo (this).getPosition();
    const bool inside = p.x >= 0 && p.x < getWidth() && p.y >= 0 && p.y < getHeight();
    // A press that scrolled the list is a scroll, not a click.
    const bool scrolled = std::abs (parentYAtMouseDown - parentY()) >= 2;
    // The click can lead to a modal dialog, during which the host may close the editor.
    const juce::Component::SafePointer<Item> self (this);
    // A list that moved by 1 pixel still gives a click, by 2 or more none. A row already selected
    // reports nothing.
    if (inside && ! selected && ! scrolled && delegate != nullptr)
        delegate->itemClicked (index);
    if (self != nullptr)
        repaint();
}

void PMList::Item::paint (juce::Graphics& g)
{
    if (selected)
        g.fillAll (juce::Colour (0xff555555));
    g.setColour (juce::Colour (0xffffffff));
    g.setFont (font);
    g.drawText (text, 5, 0, getWidth() - 5, getHeight(), juce::Justification::centredLeft, true);
}

void PMList::Item::resized()
{
    // The button takes the right 20 pixels at full row height: in a 200-wide row it starts at x =
    // 180.
    if (withDeleteButton)
        deleteButton.setBounds (getWidth() - 20, 0, 20, getHeight());
}

void PMList::Item::buttonClicked (PMSimpleButton*)
{
    if (delegate != nullptr)
        delegate->deleteButtonClicked (index);
}

PMList::PMList (Delegate* listDelegate, int type)
    : font (makeListFont()), listType (type), delegate (listDelegate)
{
}

PMList::~PMList()
{
    clear();
}

void PMList::addItem (const juce::String& text, int index, bool hasDeleteButton, bool selected)
{
    auto* item = new Item (text, index, hasDeleteButton, selected, this, font);
    item->setVisible (true);
    addChildComponent (item);
    rows.add (item);
}

void PMList::clear()
{
    // Rows are detached before the array deletes them; pointers obtained from getItem are invalid
    // afterwards.
    for (auto* row : rows)
        removeChildComponent (row);
    rows.clear (true);
}

void PMList::selectItem (int index)
{
    // Visits every row, so the old selection is cleared in the same pass; setSelected skips the
    // rows whose state stays the same.
    for (auto* row : rows)
        row->setSelected (row->getIndex() == index);
}

void PMList::paint (juce::Graphics& g)
{
    // The placeholder is drawn only without rows.
    if (! rows.isEmpty())
        return;
    g.setColour (juce::Colour (0xff202020));
    g.setFont (font);
    g.drawText ("[EMPTY]", 0, 0, getWidth(), getHeight(), juce::Justification::centred, true);
}

void PMList::resized()
{
    // Rows stack by their place in the array, not by their index value: the third starts at y =
    // 48.
    for (int i = 0; i < rows.size(); ++i)
        rows.getUnchecked (i)->setBounds (0, (int) ((float) i * (float) rowHeight), getWidth(), rowHeight);
    repaint();
}

void PMList::itemClicked (int index)
{
    // The mark is set before the delegate hears of the click, so the delegate already finds the
    // new selection in place.
    selectItem (index);
    if (delegate != nullptr)
        delegate->listItemSelected (listType, index);
}

void PMList::deleteButtonClicked (int index)
{
    if (delegate != nullptr)
        delegate->listItemDeleteRequested (listType, index);
}
