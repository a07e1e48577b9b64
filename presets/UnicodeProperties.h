#pragma once

#include <juce_core/juce_core.h>

// The few Unicode character properties that preset names are judged by, as the Unicode Character
// Database lists them (PropList.txt, DerivedCoreProperties.txt).
namespace UnicodeProperties
{
// White_Space: the spaces, tabs and line breaks, the no-break and ideographic spaces included.
bool isWhiteSpace (juce::juce_wchar c) noexcept;

// Default_Ignorable_Code_Point: characters a renderer shows as nothing when it does not act on
// them (joiners, zero width spaces, fillers, variation selectors, tags, ...).
bool isDefaultIgnorable (juce::juce_wchar c) noexcept;

// The explicit direction embeddings, overrides and isolates (U+202A..U+202E, U+2066..U+2069),
// which reorder the text around them.
bool isDirectionEmbedding (juce::juce_wchar c) noexcept;
} // namespace UnicodeProperties
