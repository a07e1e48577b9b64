/*
 * Lays out four image buttons and translates their clicks into delegate calls. All four report to
 * the same buttonClicked, which tells them apart by address, so the buttons need no identifiers;
 * the panel itself keeps no state about presets.
 */
#include "PMPanel.h"

#include "BrowserResources.h"

using namespace BrowserResources;

PMPanel::PMPanel (Delegate* panelDelegate)
    : delegate (panelDelegate)
{
    const auto saveAs = loadImage (toolbarSaveAsNormal);
    // The normal picture is passed again as the disabled one; only Save has a disabled picture of
    // its own.
    saveAsButton.setImages (saveAs, loadImage (toolbarSaveAsPressed), saveAs, this, 72.0f, 24.0f);
    saveAsButton.setVisible (true);
    addChildComponent (saveAsButton);

    saveButton.setImages (loadImage (toolbarSaveNormal), loadImage (toolbarSavePressed), loadImage (toolbarSaveDisabled), this, 53.0f, 24.0f);
    saveButton.setVisible (true);
    addChildComponent (saveButton);

    const auto load = loadImage (toolbarLoadNormal);
    loadButton.setImages (load, loadImage (toolbarLoadPressed), load, this, 60.0f, 24.0f);
    const auto exportImage = loadImage (toolbarExportNormal);
    exportButton.setImages (exportImage, loadImage (toolbarExportPressed), exportImage, this, 68.0f, 24.0f);
    loadButton.setVisible (true);
    addChildComponent (loadButton);
    exportButton.setVisible (true);
    addChildComponent (exportButton);
}

void PMPanel::resized()
{
    // The left pair ends at 133 and Load starts at w - 136, so the two groups stay apart only from
    // a width of 269. At 400, Load starts at 264 and Export at 332.
    const int w = getWidth(), h = getHeight();
    saveButton.setBounds (0, 0, 53, h);
    saveAsButton.setBounds (53 + 8, 0, 72, h);
    exportButton.setBounds (w - 68, 0, 68, h);
    loadButton.setBounds (w - 68 - 60 - 8, 0, 60, h);
}

void PMPanel::buttonClicked (PMSimpleButton* button)
{
    // Without a delegate, clicks have no effect.
    if (delegate == nullptr)
        return;
    if (button == &saveAsButton)
        delegate->saveAsClicked();
    else if (button == &saveButton)
        delegate->saveClicked();
    else if (button == &loadButton)
        delegate->importClicked();
    else if (button == &exportButton)
        delegate->exportClicked();
}
