#pragma once

#include "PMSimpleButton.h"

// The browser's confirmation dialog: a title, a message, Delete and Cancel. Delete reports the
// indices given to the last show; either button takes the dialog away. No modal loop: it blocks
// the browser only by covering it.
class PMModalDialogue : public juce::Component,
                        public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // Result 1: confirmed.
        virtual void modalDialogueFinished (PMModalDialogue* dialogue, int result, int folderIndex, int presetIndex) = 0;
    };

    PMModalDialogue (juce::Component* parent, Delegate* delegate);
    ~PMModalDialogue() override = default;

    // Adds the dialog to its parent; the parent places it.
    void show (const juce::String& title, const juce::String& message, int folderIndex, int presetIndex);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (PMSimpleButton* button) override;

    int getFolderIndex() const noexcept { return folderIndex; }
    int getPresetIndex() const noexcept { return presetIndex; }

    juce::Label titleLabel, messageLabel;
    PMSimpleButton deleteButton, cancelButton;

private:
    juce::Point<float> boxOrigin() const;

    int folderIndex = 0, presetIndex = 0;
    juce::Font font;
    juce::Component* parent;
    Delegate* delegate;

    JUCE_DECLARE_NON_COPYABLE (PMModalDialogue)
};
