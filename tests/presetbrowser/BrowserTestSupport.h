#pragma once

#include "../presets/PresetTestFolder.h"
#include "../support/JuceTestEnvironment.h"

#include "PresetFileDialogs.h"
#include "PresetLibrary.h"
#include "PresetManagerController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The processor's side of the preset state: hands out a fixed parameter part and records loads.
class RecordingProvider : public PresetManagerController::PresetDataProvider
{
public:
    std::unique_ptr<juce::MemoryBlock> getState() override
    {
        ++statesTaken;
        return std::make_unique<juce::MemoryBlock> (state);
    }

    void setState (const void* data, size_t size) override { loads.emplace_back (data, size); }

    float lastLoadedFirstValue() const;   // the first parameter of the last load; NaN without one

    juce::MemoryBlock state = makeParameterPart (0.25f);
    std::vector<juce::MemoryBlock> loads;
    int statesTaken = 0;
};

// File dialogs answered by the test: a file, or Cancel; optionally something done while "open".
class ScriptedDialogs : public PresetFileDialogs
{
public:
    bool chooseFileToOpen (const juce::String& title, const juce::String& pattern, juce::File& chosen) override
    {
        return answer (title, pattern, chosen);
    }
    bool chooseFileToSave (const juce::String& title, const juce::String& pattern, SaveChoice& chosen) override
    {
        chosen.replacingAgreed = chooserAskedBeforeReplacing;
        return answer (title, pattern, chosen.file);
    }
    bool confirmReplacing (const juce::File& existing) override
    {
        replaceQuestions.push_back (existing.getFullPathName().toStdString());
        if (whileAsking)
            whileAsking();
        return replaceAnswer;
    }

    juce::File file;                   // the answer; a default File means Cancel
    std::function<void()> whileOpen;   // runs inside the dialog, as a host closing the editor would
    juce::StringArray titles, patterns;

    // The save dialog asked before returning an existing file, as JUCE's file browser and zenity do.
    bool chooserAskedBeforeReplacing = true;
    bool replaceAnswer = false;          // the answer to "replace it?": Overwrite or Cancel
    std::function<void()> whileAsking;   // runs while that question is open
    std::vector<std::string> replaceQuestions;   // the files asked about, full paths

private:
    bool answer (const juce::String& title, const juce::String& pattern, juce::File& chosen)
    {
        titles.add (title);
        patterns.add (pattern);
        if (whileOpen)
            whileOpen();
        if (file == juce::File())
            return false;
        chosen = file;
        return true;
    }
};

// Mouse events delivered as JUCE delivers them: to the component that getComponentAt finds under
// the point (hitTest included), in that component's coordinates. Needs no display.
class HostMouse
{
public:
    // The root is shown, as a window's content is: JUCE finds components only in visible trees.
    explicit HostMouse (juce::Component& rootComponent) : root (rootComponent) { root.setVisible (true); }

    juce::Component* componentAt (juce::Point<int> p) const { return root.getComponentAt (p); }
    void press (juce::Point<int> p);
    void release (juce::Point<int> p);
    void click (juce::Point<int> p) { press (p); release (p); }
    // A click at the centre of a component inside root.
    void click (juce::Component& target);

private:
    juce::MouseEvent makeEvent (juce::Component& target, juce::Point<int> rootPoint, bool buttonDown) const;

    juce::Component& root;
    juce::Component::SafePointer<juce::Component> pressed;
    juce::Point<int> downPoint;
};

struct ListRow
{
    std::string text;
    bool selected;
    bool hasDeleteButton;
};

// What the browser's widgets show, read from its component tree.
PMList& findList (PresetManagerView& view, int listType);
PMScrollableList& findScroller (PresetManagerView& view, int listType);
std::vector<ListRow> rowsOf (PMList& list);
std::vector<std::string> textsOf (PMList& list);
std::string selectedText (PMList& list);   // "" when no row is selected
PMList::Item* findRow (PMList& list, const juce::String& text);
PMSimpleButton& previousArrow (PresetManagerView& view);
PMSimpleButton& nextArrow (PresetManagerView& view);
PMSimpleButton& toolbarButton (PresetManagerView& view, int position);   // 0 Save, 1 Save as, 2 Load, 3 Export
PMSaveAs* shownSaveAsDialog (PresetManagerView& view);                   // null when not shown
PMModalDialogue* shownDeleteDialog (PresetManagerView& view);

// Writes many user or factory presets at once (first value as given), as the library writes them.
class BrowserFixture : public ::testing::Test
{
protected:
    static constexpr int editorWidth = 1024, editorHeight = 335;

    void SetUp() override;
    void TearDown() override;

    juce::File addFactory (const juce::String& categoryFolder, const juce::String& fileName, float firstValue = 0.5f);
    juce::File addUser (const juce::String& fileName, float firstValue = 0.5f);

    // A new library over the folder (current preset chosen by names when given), and the
    // controller with its view placed as the editor places it.
    void build (const juce::String& category = {}, const juce::String& preset = {});
    void destroyController();

    PresetManagerView& view() { return controller->getView(); }
    bool browserOpen() { return view().getParentComponent() == &host; }
    void openBrowser();
    int userCategory() const { return library->getNumCategories() - 1; }
    juce::Point<int> inView (int x, int y) { return view().getPosition() + juce::Point<int> (x, y); }

    PresetTestFolder folder;
    std::unique_ptr<PresetLibrary> library;
    juce::Component host;
    RecordingProvider provider;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::unique_ptr<PresetManagerController> controller;
    std::unique_ptr<HostMouse> mouse;
};

PresetManagerStyle makeTestStyle();
