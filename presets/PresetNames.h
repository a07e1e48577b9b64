#pragma once

#include <juce_core/juce_core.h>

// Naming rules of preset files and categories. Comparisons fold only the letters a to z, so the
// order and the lookups are the same on every machine whatever its locale.
namespace PresetNames
{
// <0, 0 or >0, comparing code points after a-z is turned into A-Z.
int compareFoldingAsciiCase (const juce::String& a, const juce::String& b) noexcept;
bool equalsFoldingAsciiCase (const juce::String& a, const juce::String& b) noexcept;

// What the user sees for a file or folder name: factory names drop their prefix up to the first
// "_" ("Unknown name" without one); every name drops its extension and every other ".".
juce::String makeDisplayName (const juce::String& fileOrFolderName, bool isUser);

// The name hash stored in the host state: h = 31 h + code point, 32-bit wrap-around, from 0.
juce::int32 nameHash (const juce::String& name) noexcept;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no truncated sequence.
// Names that fail are never turned into juce::String (JUCE's conversion assumes valid text).
bool isWellFormedUtf8 (const char* text, size_t size) noexcept;

inline constexpr int maxFileNameBytes = 255;   // the common limit of the file systems we meet

// Whether a typed name may become the file "<name>.<extension>" directly inside the user folder,
// on every platform: no separators or drive prefixes, none of the characters Windows refuses,
// no control characters, no reserved device name, and short enough for a file name.
bool isPortablePresetName (const juce::String& name, const juce::String& extension);

// Whether a display name shows as text: it holds a character that is neither white space nor
// default-ignorable, and no direction embedding, override or isolate (U+202E alone would reverse a
// row's text). Joiners, zero width marks and variation selectors inside visible text belong to its words.
bool showsAsText (const juce::String& displayName);

// How a display name reads, for telling whether two names look the same in the list: white space
// at the ends dropped, every other white space a plain space, default-ignorable characters dropped,
// a to z turned into A to Z. Accents and other letters stay as they are.
juce::String displayForm (const juce::String& displayName);
} // namespace PresetNames
