#pragma once

#include <juce_graphics/juce_graphics.h>

// What the X server knows of a window, asked over a connection of our own (JUCE keeps its display
// to itself). Window ids are X ids; 0 is none.
namespace XWindowTree
{
// The first viewable window `levels` below `window` (first child at each level), or 0.
unsigned long descendant (unsigned long window, int levels);

// The window's size, or an empty rectangle when the server does not know it.
juce::Rectangle<int> size (unsigned long window);
} // namespace XWindowTree
