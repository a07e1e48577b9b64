#pragma once

#include "PMSimpleButton.h"
#include "PMTextInput.h"

#include <memory>

// The save-as dialog: a dark layer over the browser with a name field, Cancel and Save (or
// Overwrite when the name is taken). It holds the state captured when it was opened until a
// save writes it or the user cancels.
class PMSaveAs : public juce::Component,
                 public PMSimpleButton::Delegate,
                 public juce::TextEditor::Listener
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual bool presetNameExists (int folderIndex, const juce::String& name) = 0;
        virtual void saveAsCancelled() = 0;
        // True when the preset was written; then the dialog drops its state. When not, the dialog
        // keeps its name and state, so the user can try another name or cancel. The state stays
        // owned by the dialog.
        virtual bool saveAsConfirmed (int folderIndex, const juce::String& name, juce::MemoryBlock* state) = 0;
        // The library's name rule; asked before presetNameExists, so a refused name never
        // offers Overwrite.
        virtual bool isSavablePresetName (const juce::String& name) = 0;
    };

    explicit PMSaveAs (Delegate* delegate);
    ~PMSaveAs() override;

    // Takes ownership of state; fills the field (its change notice follows later) and updates the
    // buttons at once. Does not take the keyboard focus.
    void prepare (const juce::String& name, juce::MemoryBlock* state, int folderIndex);
    void updateSaveButtons();
    void discardState();

    bool holdsState() const noexcept { return capturedState != nullptr; }
    int getTargetFolder() const noexcept { return targetFolder; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (PMSimpleButton* button) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    PMTextInput nameInput;
    PMSimpleButton cancelButton, saveButton, overwriteButton;

private:
    juce::Point<float> fieldOrigin() const;
    void confirm();

    juce::Image captionImage;
    Delegate* delegate;
    std::unique_ptr<juce::MemoryBlock> capturedState;
    int targetFolder = -1;

    JUCE_DECLARE_NON_COPYABLE (PMSaveAs)
};
