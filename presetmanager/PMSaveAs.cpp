/*
 * Takes a typed preset name and hands it, with the captured state, to the delegate. prepare stores
 * the state and target folder and sets the text; text changes run updateSaveButtons, which offers
 * Save or Overwrite in the same spot. A click on either, or Return while Save is offered, reaches
 * confirm, which gives up the state only after the delegate reports success. Cancel and Escape
 * drop the state first and then notify the delegate.
 */
#include "PMSaveAs.h"

#include "BrowserResources.h"

using namespace BrowserResources;

PMSaveAs::PMSaveAs (Delegate* dialogDelegate)
    : nameInput (juce::String(), (juce::juce_wchar) 0),
      captionImage (loadImage (presetNameCaption)),
      delegate (dialogDelegate)
{
    // This class never disables Cancel or Overwrite, so their normal image also fills the disabled
    // slot.
    const auto cancel = loadImage (cancelNormal);
    cancelButton.setImages (cancel, loadImage (cancelPressed), cancel, this, 48.0f, 24.0f);
    saveButton.setImages (loadImage (saveNormal), loadImage (savePressed), loadImage (saveDisabled), this, 56.0f, 24.0f);
    const auto overwrite = loadImage (overwriteNormal);
    overwriteButton.setImages (overwrite, loadImage (overwritePressed), overwrite, this, 56.0f, 24.0f);

    for (juce::Component* child : { (juce::Component*) &cancelButton, (juce::Component*) &saveButton,
                                    (juce::Component*) &overwriteButton, (juce::Component*) &nameInput })
    {
        child->setVisible (true);
        addChildComponent (child);
    }

    // Background and outlines are fully transparent, so the rounded field drawn by paint shows
    // through the editor.
    nameInput.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    nameInput.setColour (juce::TextEditor::textColourId, juce::Colour (0xff3d3d3d));
    nameInput.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
    nameInput.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));
    nameInput.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000));
    nameInput.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff3d3d3d));
    nameInput.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xffeeeeee));
    nameInput.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xff3d3d3d));

    juce::Font font;
    if (auto typeface = makeTypeface (overpassRegular))
        font = juce::Font (typeface);
    font.setHeight (18.0f);
    // TextEditor applies this font to text added afterwards, so it is set before prepare inserts a
    // name.
    nameInput.setFont (font);
    nameInput.addListener (this);
}

PMSaveAs::~PMSaveAs()
{
    nameInput.removeListener (this);
}

void PMSaveAs::prepare (const juce::String& name, juce::MemoryBlock* state, int folderIndex)
{
    // Frees a state still held from an earlier opening. With a null state, confirm returns without
    // asking the delegate.
    capturedState.reset (state);
    targetFolder = folderIndex;
    nameInput.setText (name, true);
    updateSaveButtons();
    resized();
}

// Leaves one of the two buttons visible. A one-character name shows a greyed Save, a taken name
// shows Overwrite, and a free, accepted name shows an enabled Save.
void PMSaveAs::updateSaveButtons()
{
    const auto name = nameInput.getText();
    // The name rule comes first: a name the library would refuse never offers Overwrite.
    if (name.length() < 2 || delegate == nullptr || ! delegate->isSavablePresetName (name))
    {
        saveButton.setVisible (true);
        overwriteButton.setVisible (false);
        saveButton.setEnabled (false);
    }
    else if (delegate->presetNameExists (targetFolder, name))
    {
        overwriteButton.setVisible (true);
        saveButton.setVisible (false);
        saveButton.setEnabled (false);
    }
    else
    {
        overwriteButton.setVisible (false);
        saveButton.setVisible (true);
        saveButton.setEnabled (true);
    }
}

// Frees the state without telling the delegate, unlike Cancel; meant for an owner that is closing
// the dialog itself.
void PMSaveAs::discardState()
{
    capturedState.reset();
}

void PMSaveAs::confirm()
{
    if (delegate == nullptr || capturedState == nullptr)
        return;
    // Save and Overwrite share this path. The name is read and tested again because the buttons
    // only reflect the last updateSaveButtons run.
    const auto name = nameInput.getText();
    if (name.length() < 2 || ! delegate->isSavablePresetName (name))
        return;
    // The dialog keeps the state when nothing was written, so the user loses nothing unnoticed.
    if (delegate->saveAsConfirmed (targetFolder, name, capturedState.get()))
        capturedState.reset();
}

void PMSaveAs::buttonClicked (PMSimpleButton* button)
{
    if (button == &saveButton || button == &overwriteButton)
    {
        confirm();
    }
    else if (button == &cancelButton)
    {
        // Dropped before the callback, so holdsState is already false when the delegate hears of
        // the cancel.
        capturedState.reset();
        if (delegate != nullptr)
            delegate->saveAsCancelled();
    }
}

void PMSaveAs::textEditorTextChanged (juce::TextEditor&)
{
    updateSaveButtons();
}

void PMSaveAs::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Return confirms a new name only: while Overwrite is offered, Save is hidden and disabled, so
    // replacing a preset takes a click.
    if (saveButton.isVisible() && saveButton.isButtonEnabled())
        buttonClicked (&saveButton);
}

void PMSaveAs::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    buttonClicked (&cancelButton);
}

// Top left corner of the 200 by 24 name field, shared by paint and resized so that the drawn field
// and the editor line up. A 400 by 200 dialog gives x = 200 - 100 = 100 and y = 100 - 9.6 = 90.4.
juce::Point<float> PMSaveAs::fieldOrigin() const
{
    return { (float) (getWidth() * 0.5 - 100.0), (float) (getHeight() * 0.5 - 9.6) };
}

void PMSaveAs::paint (juce::Graphics& g)
{
    const auto origin = fieldOrigin();
    const float x0 = origin.x, y0 = origin.y;
    g.fillAll (juce::Colour (0xaa000000));
    g.setColour (juce::Colour (0xff333333));
    g.fillRoundedRectangle (x0 - 7.0f, (float) (getHeight() * 0.5 - 28.0), 214.0f, 78.0f, 4.0f);
    g.setColour (juce::Colour (0xffeeeeee));
    g.fillRoundedRectangle (x0, y0, 200.0f, 24.0f, 4.0f);
    if (captionImage.isValid())
        g.drawImage (captionImage, { x0, y0 - 11.0f, 53.0f, 7.0f }, juce::RectanglePlacement::stretchToFit);
}

void PMSaveAs::resized()
{
    const auto origin = fieldOrigin();
    const float x0 = origin.x, y0 = origin.y;
    // Save ends flush with the field's right edge and Cancel sits 8 pixels to its left: with the
    // field at x 100, Save spans 244 to 300 and Cancel 188 to 236.
    saveButton.setBounds ((int) (x0 + 200.0f - 56.0f), (int) (y0 + 24.0f + 5.0f), 56, 24);
    overwriteButton.setBounds (saveButton.getBounds());
    cancelButton.setBounds ((int) (x0 + 200.0f - 48.0f - 56.0f - 8.0f), (int) (y0 + 24.0f + 5.0f), 48, 24);
    nameInput.setBounds (juce::Rectangle<float> (x0, y0, 200.0f, 24.0f).toNearestInt());
}
