#pragma once

#include "ArtworkFonts.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// One image of the pack, by its pack name. Images are made at twice the size they are drawn at,
// except the tooltip's box, which is drawn at its pixel size.
struct ArtworkImage
{
    juce::String name;
    juce::Image image;
};

using ArtworkList = std::vector<ArtworkImage>;

// Every image of the pack, in pack order.
ArtworkList drawArtwork (const ArtworkFonts& fonts);

// The families, each appending its images.
void drawFaceArtwork (ArtworkList& out, const ArtworkFonts& fonts);      // background, title, logo, preset backdrop, panel
void drawButtonArtwork (ArtworkList& out, const ArtworkFonts& fonts);    // wave buttons, tabs, preset arrows
void drawControlArtwork (ArtworkList& out, const ArtworkFonts& fonts);   // knobs, fader handles, checkboxes, XY handles
void drawIndicatorArtwork (ArtworkList& out, const ArtworkFonts& fonts); // LEDs, tooltip box and arrow
