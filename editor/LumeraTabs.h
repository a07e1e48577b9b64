#pragma once

#include "QMRadioButtons.h"

#include <array>
#include <memory>

// The framework's tab bar: one image button per page, exactly one selected. Selecting a tab shows
// its page, hides the others and lets the component above the pages lay itself out again.
class LumeraTabs : public juce::Component,
                   public QMRadioButtonDelegate
{
public:
    static constexpr int maxTabs = 10;

    struct TabEntry
    {
        juce::Component* page = nullptr; // owned by the editor
        std::unique_ptr<QMRadioButtons::RadioButton> button;
        float width = 0.0f;
        float height = 0.0f;
    };

    LumeraTabs() = default;
    ~LumeraTabs() override = default;

    // Appends a tab for page; its button is drawn at half the active image's pixel size. Returns
    // false, changing nothing, when the bar already holds ten tabs.
    bool addTab (juce::Image activeImage, juce::Image defaultImage, juce::Image pressedImage, juce::Component* page);

    void selectTab (int index);

    // Places the buttons in a row 5 pixels apart and fits the bar around them at (x, y).
    void layoutButtons (float x, float y);

    void paint (juce::Graphics&) override {}
    void resized() override;
    void buttonClicked (int index) override;

    juce::Component* pageParent = nullptr;
    std::array<TabEntry, maxTabs> entries;
    int selectedTab = 0;
    int count = 0;

private:
    JUCE_DECLARE_NON_COPYABLE (LumeraTabs)
};
