/*
 * Wraps the embedded byte arrays as JUCE images and typefaces, passing JUCE the bytes' address and
 * size. An empty resource yields a null image or a null typeface instead of reaching JUCE's
 * decoders.
 */
#include "BrowserResources.h"

namespace BrowserResources
{
juce::Image loadImage (const EmbeddedResource& resource)
{
    if (resource.data == nullptr || resource.size <= 0)
        return {};
    return juce::ImageCache::getFromMemory (resource.data, resource.size);
}

NineSlice loadFrame()
{
    // Slices are assigned by member name, so the order of NineSlice's fields does not matter here.
    NineSlice frame;
    frame.topLeft = loadImage (frameTopLeft);
    frame.topEdge = loadImage (frameTop);
    frame.topRight = loadImage (frameTopRight);
    frame.rightEdge = loadImage (frameRight);
    frame.bottomRight = loadImage (frameBottomRight);
    frame.bottomEdge = loadImage (frameBottom);
    frame.bottomLeft = loadImage (frameBottomLeft);
    frame.leftEdge = loadImage (frameLeft);
    frame.centre = loadImage (frameCentre);
    return frame;
}

juce::Typeface::Ptr makeTypeface (const EmbeddedResource& resource)
{
    // A null result lets callers test the pointer and stay with JUCE's default font.
    if (resource.data == nullptr || resource.size <= 0)
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor (resource.data, (size_t) resource.size);
}
} // namespace BrowserResources
