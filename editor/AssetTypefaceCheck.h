#pragma once

#include <cstddef>

// Whether FreeType can open these bytes as a font face with a character map. JUCE's Linux typeface
// code dereferences the face and its first character map unchecked, so bytes that are not a usable
// font (a damaged pack) must never reach juce::Typeface::createSystemTypefaceFor.
bool isUsableTypeface (const void* data, size_t size);
