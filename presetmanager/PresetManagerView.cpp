/*
 * Runs the preset browser: one view takes the clicks of the preset bar, two lists, toolbar and
 * dialogs and turns them into library queries or calls on its delegate, which loads, captures and
 * deletes presets. The library holds the current preset and shownFolder the category on display,
 * and the two may differ while the user browses. Lists, bar and Save button are refreshed from the
 * library through showFolder and showPreset, so the library has to be up to date before either is
 * called. The view and its dark background are children of the host only while the browser is
 * open.
 */
#include "PresetManagerView.h"

#include "BrowserResources.h"

namespace
{
constexpr int categoryListType = 0;
constexpr int presetListType = 1;
} // namespace

void PresetManagerView::Background::mouseDown (const juce::MouseEvent&)
{
    // A click beside the browser closes it.
    if (plateDelegate != nullptr)
        plateDelegate->backgroundClicked();
}

void PresetManagerView::Background::paint (juce::Graphics& g)
{
    // Alpha 0x99 is 153 of 255, so the layer is 60 percent black and the host stays dimly visible.
    g.fillAll (juce::Colour (0x99000000));
}

PresetManagerView::PresetManagerView (PresetLibrary& presetLibrary, juce::Component* hostComponent,
                                      Delegate* viewDelegate, const PresetManagerStyle& style)
    : deleteDialog (this, this),
      saveAsDialog (this),
      delegate (viewDelegate),
      presetBar (this, style),
      background (this),
      categoryList (this, categoryListType),
      presetList (this, presetListType),
      toolbar (this),
      library (&presetLibrary),
      host (hostComponent)
{
    const PresetEntry current = library->getCurrentPreset();
    const auto categories = library->getCategories();
    for (int i = 0; i < categories.size(); ++i)
    {
        const auto& category = categories.getReference (i);
        // Category rows get no delete button; category.index is the number a click on the row
        // reports back.
        categoryList.addItem (category.displayName, category.index, false, i == current.categoryIndex);
    }

    presetScroller.setList (&presetList);
    categoryScroller.setList (&categoryList);
    addAndMakeVisible (categoryScroller);
    addAndMakeVisible (presetScroller);

    loadImages();

    // shownFolder is set first, so that this only fills the preset list.
    shownFolder = -1;
    // Without a valid current preset shownFolder stays -1 and the preset list stays empty until a
    // category is clicked.
    if (current.valid)
    {
        shownFolder = current.categoryIndex;
        showFolder (current.categoryIndex);
    }
    showPreset (library->getCurrentPreset());

    addAndMakeVisible (toolbar);
}

PresetManagerView::~PresetManagerView()
{
    // The editor deletes the browser while it may be open.
    if (host != nullptr)
    {
        // JUCE ignores the removal of a component that is not a child, so this also works while
        // the browser is closed. The host is used here, so unless null it must outlive this view.
        host->removeChildComponent (this);
        host->removeChildComponent (&background);
    }
}

void PresetManagerView::loadImages()
{
    categoryLabel = BrowserResources::loadImage (BrowserResources::categoryCaption);
    presetLabel = BrowserResources::loadImage (BrowserResources::presetCaption);
    frameTopLeft = BrowserResources::loadImage (BrowserResources::frameTopLeft);
    frameTop = BrowserResources::loadImage (BrowserResources::frameTop);
    frameTopRight = BrowserResources::loadImage (BrowserResources::frameTopRight);
    frameRight = BrowserResources::loadImage (BrowserResources::frameRight);
    frameBottomRight = BrowserResources::loadImage (BrowserResources::frameBottomRight);
    frameBottom = BrowserResources::loadImage (BrowserResources::frameBottom);
    frameBottomLeft = BrowserResources::loadImage (BrowserResources::frameBottomLeft);
    frameLeft = BrowserResources::loadImage (BrowserResources::frameLeft);
    frameCentre = BrowserResources::loadImage (BrowserResources::frameCentre);
}

void PresetManagerView::showFolder (int folderIndex)
{
    // The old value is kept because the scroll decision below needs it after shownFolder has
    // changed: showing folder 2 again keeps the preset list's position, going from 2 to 3 starts
    // at the top.
    const int old = shownFolder;
    if (folderIndex != old)
    {
        categoryList.selectItem (folderIndex);
        shownFolder = folderIndex;
        categoryScroller.updateListSize (false);
    }

    const auto categories = library->getCategories();
    const auto entries = categories[folderIndex].presets;   // none for an index out of range
    const PresetEntry current = library->getCurrentPreset();

    presetList.clear();
    for (const auto& entry : entries)
    {
        // Indices repeat in each category, so the category must match too: with preset 3 of
        // category 1 current, row 3 of category 0 stays unmarked.
        const bool selected = current.valid && folderIndex == current.categoryIndex
                              && entry.indexInCategory == current.indexInCategory;
        presetList.addItem (entry.name, entry.indexInCategory, entry.isUser, selected);
    }

    showPreset (library->getCurrentPreset());
    presetScroller.updateListSize (folderIndex == old);
    // JUCE calls resized only when a size changes. A rebuilt list of the same height would
    // otherwise leave its new rows without bounds.
    presetList.resized();
}

// The bar enables its arrows by asking hasNextPreset and hasPreviousPreset, which look at the
// library and not at entry. The library must therefore already stand on the entry passed in.
void PresetManagerView::showPreset (PresetEntry entry)
{
    presetBar.setPresetEntry (entry);
    toolbar.saveButton.setEnabled (library->canRewritePreset (entry));
}

void PresetManagerView::showCurrentPreset()
{
    showPreset (library->getCurrentPreset());
    // Used after an import, when the sound comes from no row of the list; -1 clears the marks.
    presetList.selectItem (-1);
}

// ----- the bar

void PresetManagerView::revealPresetManager()
{
    if (host == nullptr)
        return;
    // Only the background is sized here. It is added first so that the browser lies above it and
    // receives the clicks.
    background.setBounds (0, 0, host->getWidth(), host->getHeight());
    host->addAndMakeVisible (background);
    host->addAndMakeVisible (this);
}

void PresetManagerView::selectNextPreset()
{
    // Copied before the step, since selectNext moves the library's current preset.
    const PresetEntry before = library->getCurrentPreset();
    loadSteppedPreset (before, library->selectNext());
}

void PresetManagerView::selectPreviousPreset()
{
    const PresetEntry before = library->getCurrentPreset();
    loadSteppedPreset (before, library->selectPrevious());
}

void PresetManagerView::loadSteppedPreset (const PresetEntry& before, const PresetEntry& entry)
{
    // The "error" entry, or the current preset again (an empty category stopped the step): the
    // library did not move, and reloading would throw away the musician's unsaved sound.
    if (! entry.valid)
        return;
    if (entry.categoryIndex == before.categoryIndex && entry.indexInCategory == before.indexInCategory)
        return;
    // The library has already moved, so showFolder marks the new row. It also sets shownFolder to
    // the entry's category, which the load below relies on.
    if (entry.categoryIndex != shownFolder)
        showFolder (entry.categoryIndex);
    if (delegate->loadPreset (shownFolder, entry.indexInCategory))
        showPreset (entry);
}

bool PresetManagerView::hasNextPreset()
{
    return library->hasNext();
}

bool PresetManagerView::hasPreviousPreset()
{
    const PresetEntry current = library->getCurrentPreset();
    // Only category 0, preset 0 has nothing before it. Category 2, preset 0 answers true even if
    // the earlier categories are empty; loadSteppedPreset then ignores a step that went nowhere.
    return current.valid && (current.categoryIndex > 0 || current.indexInCategory > 0);
}

// ----- closing

void PresetManagerView::backgroundClicked()
{
    // The dialogs are children of this view, so one left in place would show again at the next
    // opening. The captured state is dropped with them.
    saveAsDialog.discardState();
    removeChildComponent (&saveAsDialog);
    removeChildComponent (&deleteDialog);
    if (host != nullptr)
    {
        host->removeChildComponent (this);
        host->removeChildComponent (&background);
    }
}

// ----- the lists

void PresetManagerView::listItemSelected (int listType, int index)
{
    // A category click only changes the list on display and loads no sound. The position is saved
    // because showFolder sends the category list to the top when the folder changes.
    if (listType == categoryListType)
    {
        // The category list stays where it was scrolled while the preset list is rebuilt.
        const int y = categoryScroller.getViewPositionY();
        showFolder (index);
        categoryScroller.setViewPosition (0, y);
        return;
    }

    // The library's selection moves only after the load succeeded, so a preset that fails to load
    // leaves the current one as it was.
    if (delegate->loadPreset (shownFolder, index))
    {
        library->selectByIndex (shownFolder, index);
        showPreset (library->getCurrentPreset());
    }
}

void PresetManagerView::listItemDeleteRequested (int listType, int index)
{
    if (listType != presetListType)
        return;
    // The dialog keeps folder and index until it is answered, and modalDialogueFinished gets the
    // same pair back.
    deleteDialog.show ("Delete preset?", library->getPresetName (shownFolder, index), shownFolder, index);
}

// ----- the toolbar

void PresetManagerView::saveAsClicked()
{
    const PresetEntry entry = library->getCurrentPreset();
    auto state = delegate->getCurrentState();   // captured now, when the dialog opens

    // The first user category becomes the target; -1 remains when there is none.
    int target = -1;
    const auto categories = library->getCategories();
    for (int i = 0; i < categories.size(); ++i)
        if (categories.getReference (i).isUser)
        {
            target = i;
            break;
        }

    saveAsDialog.prepare (entry.name, state.release(), target);   // the dialog owns it from now on
    addAndMakeVisible (saveAsDialog);
}

void PresetManagerView::saveClicked()
{
    const PresetEntry entry = library->getCurrentPreset();
    // No state, no save. The header that the library adds goes onto this temporary block.
    if (auto state = delegate->getCurrentState())
        library->savePreset (*state, entry.name, entry.categoryIndex);
}

void PresetManagerView::importClicked()
{
    delegate->importPreset();   // may close the browser, or the host the whole editor
}

void PresetManagerView::exportClicked()
{
    // The editor may be closed during the file dialog and this view destroyed with it, so no
    // statement may follow the call.
    delegate->exportPreset();
}

// ----- the save-as dialog

bool PresetManagerView::presetNameExists (int folderIndex, const juce::String& name)
{
    // Exactly when saving would replace a file: the library's own choice of file decides, and it
    // names none for a name or a category that it refuses.
    const juce::File target = library->getSaveTarget (name, folderIndex);
    // A refused name or category gives an empty path, which counts as not taken.
    return target.getFullPathName().isNotEmpty() && target.exists();
}

bool PresetManagerView::isSavablePresetName (const juce::String& name)
{
    return library->isSavableName (name);
}

void PresetManagerView::saveAsCancelled()
{
    removeChildComponent (&saveAsDialog);
}

bool PresetManagerView::saveAsConfirmed (int folderIndex, const juce::String& name, juce::MemoryBlock* state)
{
    if (state == nullptr)
        return false;

    // The library puts the header on the block it is given: a copy keeps the captured state as
    // it was for another try when this one fails.
    juce::MemoryBlock data (*state);
    if (! library->savePreset (data, name, folderIndex))
    {
        showFolder (shownFolder);   // the library may have re-read the category
        return false;
    }

    removeChildComponent (&saveAsDialog);
    // Switches to the category saved into, which may not be the one being browsed.
    showFolder (folderIndex);
    return true;
}

// ----- the delete dialog

void PresetManagerView::modalDialogueFinished (PMModalDialogue*, int result, int folderIndex, int presetIndex)
{
    if (result == 1)
        delegate->deletePreset (folderIndex, presetIndex);
}

// ----- geometry

bool PresetManagerView::hitTest (int x, int y)
{
    // The outer band is not part of the browser for the mouse: a click there falls through to the
    // background and closes it.
    return x >= shadowBand && x < getWidth() - shadowBand && y >= shadowBand && y < getHeight() - shadowBand;
}

void PresetManagerView::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();

    auto draw = [&g] (const juce::Image& image, float x, float y, float width, float height)
    {
        if (image.isValid())
            g.drawImage (image, { x, y, width, height }, juce::RectanglePlacement::stretchToFit);
    };

    // Corners keep their 16 by 16 size, edges stretch along one axis and the centre along both.
    draw (frameTopLeft, 0, 0, 16, 16);
    draw (frameTop, 16, 0, w - 32, 16);
    draw (frameTopRight, w - 16, 0, 16, 16);
    draw (frameRight, w - 16, 16, 16, h - 32);
    draw (frameBottomRight, w - 16, h - 16, 16, 16);
    draw (frameBottom, 16, h - 16, w - 32, 16);
    draw (frameBottomLeft, 0, h - 16, 16, 16);
    draw (frameLeft, 0, 16, 16, h - 32);
    draw (frameCentre, 16, 16, w - 32, h - 32);

    juce::Path header;
    header.addRoundedRectangle (12.0f, 12.0f, w - 24.0f, 40.0f, 2.0f, 2.0f, true, true, false, false);
    g.setColour (juce::Colour (0xff141414));
    g.fillPath (header);

    // The inner width is split 40 to 60. At w = 532 it is 500 and split is 200: the category panel
    // spans x 19 to 229, the preset panel 236 to 512.
    const float split = (w - 32.0f) * 0.4f;
    draw (categoryLabel, 19, 60, 41, 7);
    draw (presetLabel, split + 36.0f, 60, 30, 7);

    g.setColour (juce::Colour (0xff2b2b2b));
    g.fillRoundedRectangle (19.0f, 70.0f, split + 10.0f, h - 91.0f, 2.0f);
    g.fillRoundedRectangle (split + 36.0f, 70.0f, (w - 32.0f) * 0.6f - 24.0f, h - 91.0f, 2.0f);
}

void PresetManagerView::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Must match the split in paint. At w = 532 the scrollers span x 19 to 227 and 236 to 510,
    // each ending 2 pixels inside its painted panel.
    const float split = (float) (w - 32) * 0.4f;

    if (host != nullptr)
        background.setBounds (host->getLocalBounds());
    toolbar.setBounds (23, 20, w - 45, 24);
    categoryScroller.setBounds (19, 71, (int) (split + 8.0f), h - 91);
    presetScroller.setBounds ((int) (split + 36.0f), 71, (int) ((float) (w - 32) * 0.6f - 26.0f), h - 91);
    // Both dialogs are placed even while hidden, so showing one only needs to add it.
    saveAsDialog.setBounds (13, 13, w - 26, h - 26);
    deleteDialog.setBounds (13, 13, w - 26, h - 26);
}
