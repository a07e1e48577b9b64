#pragma once

// Bytes compiled into the module: the browser's PNG images (each twice its drawn size) and the
// two Overpass fonts. The build draws and embeds them (tools/assetpack writes their definitions).
struct EmbeddedResource
{
    const unsigned char* data;
    int size;
};

namespace BrowserResources
{
// Preset rows: the delete button (waste bin), 36 x 36.
extern const EmbeddedResource binNormal, binPressed;

// Toolbar, 48 high: Save as 144, Save 106, Load 120, Export 136 wide.
extern const EmbeddedResource toolbarSaveAsNormal, toolbarSaveAsPressed;
extern const EmbeddedResource toolbarSaveNormal, toolbarSavePressed, toolbarSaveDisabled;
extern const EmbeddedResource toolbarLoadNormal, toolbarLoadPressed;
extern const EmbeddedResource toolbarExportNormal, toolbarExportPressed;

// Save-as dialog: the 106 x 14 caption; Cancel 96 x 48; Save and Overwrite 112 x 48.
extern const EmbeddedResource presetNameCaption;
extern const EmbeddedResource cancelNormal, cancelPressed;
extern const EmbeddedResource saveNormal, savePressed, saveDisabled;
extern const EmbeddedResource overwriteNormal, overwritePressed;

// Delete dialog, 96 x 48 (its Cancel is the save-as dialog's).
extern const EmbeddedResource deleteNormal, deletePressed;

// Browser view: captions 82 x 14 and 60 x 14, and the nine 32 x 32 frame slices.
extern const EmbeddedResource categoryCaption, presetCaption;
extern const EmbeddedResource frameTopLeft, frameTop, frameTopRight, frameLeft, frameCentre, frameRight,
    frameBottomLeft, frameBottom, frameBottomRight;

// TrueType fonts.
extern const EmbeddedResource overpassRegular, overpassSemiBold;
} // namespace BrowserResources
