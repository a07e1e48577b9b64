/*
 * Shows a confirmation box centred on a dimmed backdrop. show stores the two indices and texts and
 * attaches the dialog to its parent; a click on either button ends in buttonClicked, which reports
 * a deletion with those indices and then detaches the dialog. Painting and layout both start from
 * boxOrigin, so the box and its contents stay aligned at any size.
 */
#include "PMModalDialogue.h"

#include "BrowserResources.h"

using namespace BrowserResources;

PMModalDialogue::PMModalDialogue (juce::Component* dialogueParent, Delegate* dialogueDelegate)
    : parent (dialogueParent), delegate (dialogueDelegate)
{
    const auto deleteImage = loadImage (deleteNormal);
    deleteButton.setImages (deleteImage, loadImage (deletePressed), deleteImage, this, 48.0f, 24.0f);
    deleteButton.setVisible (true);
    addChildComponent (deleteButton);
    const auto cancel = loadImage (cancelNormal);
    cancelButton.setImages (cancel, loadImage (cancelPressed), cancel, this, 48.0f, 24.0f);
    cancelButton.setVisible (true);
    addChildComponent (cancelButton);

    // Without the embedded typeface the default font stays, and the heights below still apply to
    // it. One font object serves both labels because each setFont stores its own copy.
    if (auto typeface = makeTypeface (overpassRegular))
        font = juce::Font (typeface);
    font.setHeight (22.0f);
    titleLabel.setFont (font);
    titleLabel.setJustificationType (juce::Justification::centred);
    font.setHeight (16.0f);
    messageLabel.setFont (font);
    messageLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setVisible (true);
    addChildComponent (titleLabel);
    messageLabel.setVisible (true);
    addChildComponent (messageLabel);
}

void PMModalDialogue::show (const juce::String& title, const juce::String& message, int folder, int preset)
{
    folderIndex = folder;
    presetIndex = preset;
    titleLabel.setText (title, juce::dontSendNotification);
    messageLabel.setText (message, juce::dontSendNotification);
    // addChildComponent does not make a component visible, so this has to be set separately.
    setVisible (true);
    if (parent != nullptr)
        parent->addChildComponent (this);
}

void PMModalDialogue::buttonClicked (PMSimpleButton* button)
{
    // Other senders are ignored; without this test they would close the dialog.
    if (button != &deleteButton && button != &cancelButton)
        return;
    // The delegate's reaction may destroy this dialog, so self is checked before any member is
    // read again.
    const juce::Component::SafePointer<PMModalDialogue> self (this);
    // Cancel makes no call at all: the delegate hears only of confirmations.
    if (button == &deleteButton && delegate != nullptr)
        delegate->modalDialogueFinished (this, 1, folderIndex, presetIndex);
    if (self != nullptr && parent != nullptr)
        parent->removeChildComponent (this);
}

juce::Point<float> PMModalDialogue::boxOrigin() const
{
    // Half of the 250 x 120 box is taken off the centre: a 400 x 300 dialog gives (75, 90).
    return { (float) (getWidth() * 0.5 - 125.0), (float) (getHeight() * 0.5 - 60.0) };
}

void PMModalDialogue::paint (juce::Graphics& g)
{
    const auto box = boxOrigin();
    g.fillAll (juce::Colour (0xaa000000));
    g.setColour (juce::Colour (0xff333333));
    g.fillRoundedRectangle (box.x, box.y, 250.0f, 120.0f, 4.0f);
}

void PMModalDialogue::resized()
{
    const auto box = boxOrigin();
    const float bx = box.x, by = box.y;
    // Buttons are placed from the box's right and bottom edges with 10-unit gaps. With the origin
    // at (75, 90), Delete lies at (267, 176) and Cancel at (209, 176), ending 10 short of Delete.
    deleteButton.setBounds ((int) (bx + 250.0f - 48.0f - 10.0f), (int) (by + 120.0f - 24.0f - 10.0f), 48, 24);
    cancelButton.setBounds ((int) (bx + 250.0f - 48.0f - 48.0f - 10.0f - 10.0f), (int) (by + 120.0f - 24.0f - 10.0f), 48, 24);
    titleLabel.setBounds ((int) (bx + 5.0f), (int) (by + 10.0f), 240, 20);
    messageLabel.setBounds ((int) (bx + 5.0f), (int) (by + 10.0f + 35.0f), 240, 15);
}
