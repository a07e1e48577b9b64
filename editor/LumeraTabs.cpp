/*
 * Keeps a row of image buttons in step with the pages they switch. A new tab takes the next free
 * index, and buttonClicked hands a clicked index to selectTab, which shows the matching page and
 * hides the rest. Pages become children of pageParent rather than of the bar, so pageParent has to
 * be set before addTab for a page to be attached.
 */
#include "LumeraTabs.h"

#include "WidgetMath.h"

bool LumeraTabs::addTab (juce::Image activeImage, juce::Image defaultImage, juce::Image pressedImage,
                         juce::Component* page)
{
    if (count >= maxTabs)
        return false;

    if (page != nullptr)
    {
        // The page itself lets clicks through, while its child components still receive them.
        page->setInterceptsMouseClicks (false, true);
        if (pageParent != nullptr)
            pageParent->addChildComponent (page);
    }

    auto& entry = entries[(size_t) count];
    entry.page = page;
    entry.button = std::make_unique<QMRadioButtons::RadioButton>();
    entry.button->setup (defaultImage, activeImage, pressedImage, this, count);
    addAndMakeVisible (*entry.button);
    entry.width = activeImage.isValid() ? (float) activeImage.getWidth() * 0.5f : 0.0f;
    entry.height = activeImage.isValid() ? (float) activeImage.getHeight() * 0.5f : 0.0f;

    ++count;
    return true;
}

void LumeraTabs::selectTab (int index)
{
    selectedTab = index;

    for (int i = 0; i < count; ++i)
    {
        auto& entry = entries[(size_t) i];
        // An index that belongs to no button leaves every page hidden and every button unselected.
        const bool chosen = entry.button->index == index;
        if (entry.page != nullptr)
            entry.page->setVisible (chosen);
        entry.button->selected = chosen;
        entry.button->repaint();
    }

    if (pageParent != nullptr)
    {
        if (auto* above = pageParent->getParentComponent())
        {
            above->resized();
            above->repaint();
        }
    }
}

void LumeraTabs::layoutButtons (float x, float y)
{
    if (count == 0)
    {
        setBounds (WidgetMath::truncateToInt (x), WidgetMath::truncateToInt (y), 0, 0);
        return;
    }

    float c = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        auto& entry = entries[(size_t) i];
        entry.button->setBounds (WidgetMath::truncateToInt (c), 0,
                                 juce::jmax (0, WidgetMath::truncateToInt (entry.width)),
                                 juce::jmax (0, WidgetMath::truncateToInt (entry.height)));
        // c stays a float, so truncating each button's position does not add up along the row.
        // Widths 40 and 60 put the buttons at 0 and 45 and leave c at 110; taking off the last gap
        // makes the bar 105 wide.
        c += entry.width + 5.0f;
    }

    setBounds (WidgetMath::truncateToInt (x), WidgetMath::truncateToInt (y),
               WidgetMath::truncateToInt (c - 5.0f), WidgetMath::truncateToInt (entries[0].height));
}

void LumeraTabs::resized()
{
    if (pageParent == nullptr)
        return;

    for (int i = 0; i < count; ++i)
        if (auto* page = entries[(size_t) i].page)
            page->setBounds (0, 0, pageParent->getWidth(), pageParent->getHeight());
}

void LumeraTabs::buttonClicked (int index)
{
    selectTab (index);
}
