#pragma once

#include "BackgroundPlateDelegate.h"
#include "PMList.h"
#include "PMModalDialogue.h"
#include "PMPanel.h"
#include "PMRevealButton.h"
#include "PMSaveAs.h"
#include "PMScrollableList.h"
#include "PresetManagerStyle.h"

#include "PresetLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The preset browser: a framed panel with the toolbar, the category and preset lists and the two
// dialogs, plus the preset bar that the editor shows and the backdrop behind the open browser.
// It reads the library itself; loading, state capture, import, export and delete go to its delegate.
class PresetManagerView : public juce::Component,
                          public PMRevealButton::Delegate,
                          public BackgroundPlateDelegate,
                          public PMList::Delegate,
                          public PMPanel::Delegate,
                          public PMSaveAs::Delegate,
                          public PMModalDialogue::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual bool loadPreset (int folderIndex, int presetIndex) = 0;
        virtual std::unique_ptr<juce::MemoryBlock> getCurrentState() = 0;   // parameter values only
        virtual void importPreset() = 0;
        virtual void exportPreset() = 0;
        virtual void deletePreset (int folderIndex, int presetIndex) = 0;
    };

    // The full-window backdrop behind the open browser; any mouse-down on it closes the browser.
    class Background : public juce::Component
    {
    public:
        explicit Background (BackgroundPlateDelegate* delegate) : plateDelegate (delegate) {}
        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        BackgroundPlateDelegate* plateDelegate;
    };

    PresetManagerView (PresetLibrary& library, juce::Component* host, Delegate* delegate, const PresetManagerStyle& style);
    ~PresetManagerView() override;

    void showFolder (int folderIndex);
    void showPreset (PresetEntry entry);
    void showCurrentPreset();

    PMRevealButton& getPresetBar() noexcept { return presetBar; }

    // PMRevealButton::Delegate
    void revealPresetManager() override;
    void selectNextPreset() override;
    void selectPreviousPreset() override;
    bool hasNextPreset() override;
    bool hasPreviousPreset() override;

    // BackgroundPlateDelegate
    void backgroundClicked() override;

    // PMList::Delegate
    void listItemSelected (int listType, int index) override;
    void listItemDeleteRequested (int listType, int index) override;

    // PMPanel::Delegate
    void saveAsClicked() override;
    void saveClicked() override;
    void importClicked() override;
    void exportClicked() override;

    // PMSaveAs::Delegate
    bool presetNameExists (int folderIndex, const juce::String& name) override;
    bool isSavablePresetName (const juce::String& name) override;
    void saveAsCancelled() override;
    bool saveAsConfirmed (int folderIndex, const juce::String& name, juce::MemoryBlock* state) override;

    // PMModalDialogue::Delegate
    void modalDialogueFinished (PMModalDialogue* dialogue, int result, int folderIndex, int presetIndex) override;

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int shadowBand = 11;   // the panel's edge lies this far inside the bounds

private:
    // After the library stepped its current preset away from before: shows and loads where it went.
    void loadSteppedPreset (const PresetEntry& before, const PresetEntry& entry);
    void loadImages();

    PMModalDialogue deleteDialog;
    PMSaveAs saveAsDialog;
    Delegate* delegate;
    PMRevealButton presetBar;
    Background background;
    PMScrollableList categoryScroller;
    PMScrollableList presetScroller;
    PMList categoryList;
    PMList presetList;
    PMPanel toolbar;
    int shownFolder = -1;
    PresetLibrary* library;
    juce::Component* host;
    juce::Image categoryLabel, presetLabel;
    juce::Image frameTop, frameLeft, frameRight, frameBottom, frameTopLeft, frameTopRight, frameBottomLeft,
        frameBottomRight, frameCentre;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerView)
};
