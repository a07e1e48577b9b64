#pragma once

#include "Artwork.h"

// One picture of every image of the pack with its name, on the face colour: the wide face images
// in rows of their own (shown at half size, as the editor draws them), the rest in a grid at their
// pixel size.
juce::Image drawContactSheet (const ArtworkList& images, const ArtworkFonts& fonts);
