#pragma once

#include "BrowserResourceData.h"
#include "NineSlice.h"

#include <juce_graphics/juce_graphics.h>

// The browser's embedded images and fonts as JUCE objects.
namespace BrowserResources
{
// Decoded once and shared (juce::ImageCache); a null image when the bytes do not decode.
juce::Image loadImage (const EmbeddedResource& resource);

// The browser's frame: the nine slices, to be drawn 16 units thick (drawNineSlice), whose panel
// edge lies 11 units inside the drawn bounds.
NineSlice loadFrame();
inline constexpr float frameSliceSize = 16.0f;

// A new typeface over the embedded bytes.
juce::Typeface::Ptr makeTypeface (const EmbeddedResource& resource);
} // namespace BrowserResources
