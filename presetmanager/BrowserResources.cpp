#include "BrowserResources.h"

namespace BrowserResources
{
juce::Image loadImage (const EmbeddedResource& resource)
{
    if (resource.data == nullptr || resource.size <= 0)
        return {};
    return juce::ImageCache::getFromMemory (resource.data, resource.size);
}

juce::Typeface::Ptr makeTypeface (const EmbeddedResource& resource)
{
    if (resource.data == nullptr || resource.size <= 0)
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor (resource.data, (size_t) resource.size);
}
} // namespace BrowserResources
