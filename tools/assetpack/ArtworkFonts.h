#pragma once

#include <juce_graphics/juce_graphics.h>

// The Overpass typefaces the artwork is lettered in, read from the font files the pack carries.
struct ArtworkFonts
{
    juce::Typeface::Ptr regular;
    juce::Typeface::Ptr semiBold;
    juce::Typeface::Ptr monoSemiBold;

    juce::Font makeRegular (float height) const { return make (regular, height); }
    juce::Font makeSemiBold (float height) const { return make (semiBold, height); }
    juce::Font makeMono (float height) const { return make (monoSemiBold, height); }

private:
    static juce::Font make (const juce::Typeface::Ptr& typeface, float height)
    {
        juce::Font font = typeface != nullptr ? juce::Font (typeface) : juce::Font();
        font.setHeight (height);
        return font;
    }
};
