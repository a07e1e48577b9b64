#pragma once

#include "PMSimpleButton.h"

// The browser's toolbar: Save and Save as... at the left, Load... and Export... at the right. It
// turns clicks into commands; its owner enables and disables Save.
class PMPanel : public juce::Component,
                public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void saveAsClicked() = 0;
        virtual void saveClicked() = 0;
        virtual void importClicked() = 0;
        virtual void exportClicked() = 0;
    };

    explicit PMPanel (Delegate* delegate);
    ~PMPanel() override = default;

    void resized() override;
    void buttonClicked (PMSimpleButton* button) override;

    PMSimpleButton saveAsButton, saveButton, loadButton, exportButton;

private:
    Delegate* delegate;

    JUCE_DECLARE_NON_COPYABLE (PMPanel)
};
