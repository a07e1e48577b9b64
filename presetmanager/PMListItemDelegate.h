#pragma once

// A list row's reports to its list: a click on the row, a click on its delete button.
class PMListItemDelegate
{
public:
    virtual ~PMListItemDelegate() = default;
    virtual void itemClicked (int index) = 0;
    virtual void deleteButtonClicked (int index) = 0;
};
