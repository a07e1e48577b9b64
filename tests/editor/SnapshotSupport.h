/*
 * Saves painted images as PNG files and enlarges small ones so that single pixels can be seen.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

// Pictures the tests paint are written here, to be looked at by a person.
inline void saveSnapshot (const juce::Image& image, const juce::String& name)
{
    const juce::File folder (SIVO_EDITOR_SNAPSHOT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    // A FileOutputStream appends to an existing file, so an old picture would otherwise stay in
    // front of the new one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

inline juce::Image scaledUp (const juce::Image& image, int factor)
{
    juce::Image big (juce::Image::ARGB, image.getWidth() * factor, image.getHeight() * factor, true);
    juce::Graphics g (big);
    // Low quality repeats the nearest pixel, so each becomes a sharp square instead of a blur.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (image, juce::AffineTransform::scale ((float) factor));
    return big;
}
