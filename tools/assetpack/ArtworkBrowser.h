#pragma once

#include "Artwork.h"

// The preset browser's 32 images, each named by the identifier under which the browser's module
// embeds it (BrowserResources), made at twice the size they are drawn at.
void drawBrowserArtwork (ArtworkList& out, const ArtworkFonts& fonts);

// The browser's images on the browser's own dark panel colour, each at its pixel size with its
// name, and below them the frame put together as the browser draws it.
juce::Image drawBrowserContactSheet (const ArtworkList& images, const ArtworkFonts& fonts);
