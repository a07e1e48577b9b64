#pragma once

#include "PMListItemDelegate.h"
#include "PMSimpleButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A list of 24-pixel rows (categories, list type 0, or presets, list type 1). A row click marks
// the row selected and is reported with the list type; a row's delete button reports without
// selecting. The owner builds the rows and sizes the list through its PMScrollableList.
class PMList : public juce::Component,
               public PMListItemDelegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void listItemSelected (int listType, int index) = 0;
        virtual void listItemDeleteRequested (int listType, int index) = 0;
    };

    class Item : public juce::Component,
                 public PMSimpleButton::Delegate
    {
    public:
        // Sets the list's font to height 13 (rows always draw at 13) and copies it.
        Item (const juce::String& text, int index, bool hasDeleteButton, bool selected,
              PMListItemDelegate* delegate, juce::Font& listFont);
        ~Item() override = default;

        void mouseDown (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;
        void resized() override;

        void buttonClicked (PMSimpleButton* button) override;

        int getIndex() const noexcept { return index; }
        const juce::String& getText() const noexcept { return text; }
        bool isSelected() const noexcept { return selected; }
        bool hasDeleteButton() const noexcept { return withDeleteButton; }
        void setSelected (bool shouldBeSelected);

        PMSimpleButton deleteButton;

    private:
        int parentY() const;

        juce::Font font;
        int parentYAtMouseDown = 0;
        bool pressed = false;
        PMListItemDelegate* delegate;
        juce::String text;
        int index;
        bool withDeleteButton;
        bool selected;

        JUCE_DECLARE_NON_COPYABLE (Item)
    };

    PMList (Delegate* delegate, int listType);
    ~PMList() override;

    // Adds a row without laying the rows out (the owner sizes the list, then calls resized).
    void addItem (const juce::String& text, int index, bool hasDeleteButton, bool selected);
    void clear();
    // Selects the rows whose index equals index (-1: none), repainting the rows that change.
    void selectItem (int index);

    int getNumItems() const noexcept { return rows.size(); }
    Item* getItem (int position) const noexcept { return rows[position]; }
    int getListType() const noexcept { return listType; }
    const juce::Font& getFont() const noexcept { return font; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    void itemClicked (int index) override;
    void deleteButtonClicked (int index) override;

    static constexpr int rowHeight = 24;

private:
    juce::Font font;
    int listType;
    Delegate* delegate;
    juce::OwnedArray<Item> rows;

    JUCE_DECLARE_NON_COPYABLE (PMList)
};
