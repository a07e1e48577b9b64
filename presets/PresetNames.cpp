/*
 * Derives display names, ordering, hashes and name checks from the text alone, with no stored
 * state and no use of the locale. Most rules decode a name into code points, work on those and,
 * where they return text, encode the result again. isWellFormedUtf8 stands apart: it takes raw
 * bytes and has to pass before they become a juce::String for the other functions. The character
 * classes for showsAsText and displayForm come from UnicodeProperties.
 */
#include "PresetNames.h"

#include "UnicodeProperties.h"

#include <algorithm>
#include <string>

namespace PresetNames
{
namespace
{
// Names from disk may hold malformed UTF-8, which JUCE's index-based substring can step past the
// end of; every rule here therefore works on the code points as they decode, one by one.
std::u32string codePointsOf (const juce::String& text)
{
    std::u32string points;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        points.push_back ((char32_t) p.getAndAdvance());
    return points;
}

juce::String fromCodePoints (const std::u32string& points)
{
    juce::String text;
    // Four bytes is the longest UTF-8 form of a code point, so the appends below need no further
    // growth.
    text.preallocateBytes (points.size() * 4);
    for (char32_t c : points)
        text += juce::String::charToString ((juce::juce_wchar) c);
    return text;
}

juce::juce_wchar foldAscii (juce::juce_wchar c) noexcept
{
    // Folding upwards affects the order: "_" (0x5f) sorts after every ASCII letter, whereas
    // folding to lower case would put it before them.
    return (c >= 'a' && c <= 'z') ? (juce::juce_wchar) (c - 'a' + 'A') : c;
}

bool isControlCharacter (juce::juce_wchar c) noexcept
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool isRefusedFileNameCharacter (juce::juce_wchar c) noexcept
{
    // Compared as code points: JUCE's ASCII indexOf compares bytes, and would take U+017C for "|".
    for (const char* p = "/\\:<>\"|?*"; *p != 0; ++p)
        if (c == (juce::juce_wchar) *p)
            return true;
    return false;
}

// For "com1 .txt" the base is "com1 ", then "com1", folded to "COM1", which is reserved. "COM0"
// and "COM10" are not.
bool isReservedDeviceName (const std::u32string& name)
{
    // Windows reserves these whatever follows a "." and ignores trailing spaces before it.
    std::u32string base = name.substr (0, name.find (U'.'));
    while (! base.empty() && base.back() == U' ')
        base.pop_back();

    std::string folded;
    for (char32_t c : base)
    {
        // Has to come before the narrowing to char, which would turn U+0143 into "C" (0x43) and
        // make a harmless name look like "CON".
        if (c > 0x7f)
            return false;
        folded += (char) foldAscii ((juce::juce_wchar) c);
    }

    if (folded == "CON" || folded == "PRN" || folded == "AUX" || folded == "NUL")
        return true;
    return folded.size() == 4 && (folded.compare (0, 3, "COM") == 0 || folded.compare (0, 3, "LPT") == 0)
           && folded[3] >= '1' && folded[3] <= '9';
}
} // namespace

// The terminating 0 takes part in the comparison, so a name sorts before its own extensions ("Pad"
// before "pad 2") and the loop ends with the shorter text.
int compareFoldingAsciiCase (const juce::String& a, const juce::String& b) noexcept
{
    auto pa = a.getCharPointer();
    auto pb = b.getCharPointer();
    for (;;)
    {
        const juce::juce_wchar ca = foldAscii (pa.getAndAdvance());
        const juce::juce_wchar cb = foldAscii (pb.getAndAdvance());
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

bool equalsFoldingAsciiCase (const juce::String& a, const juce::String& b) noexcept
{
    return compareFoldingAsciiCase (a, b) == 0;
}

// A factory file "03_Warm.Pad.v2.ext" becomes "Warm.Pad.v2.ext", then "Warm.Pad.v2", then
// "WarmPadv2". Folder names follow the same steps, so "02_Vol.2" shows as "Vol".
juce::String makeDisplayName (const juce::String& name, bool isUser)
{
    std::u32string work = codePointsOf (name);
    if (! isUser)
    {
        const auto underscore = work.find (U'_');
        if (underscore == std::u32string::npos)
            return "Unknown name";
        work.erase (0, underscore + 1);
    }

    const auto lastDot = work.rfind (U'.');
    if (lastDot == std::u32string::npos)
        return fromCodePoints (work);

    // The extension goes first; once the other dots were removed, nothing would mark where it
    // starts.
    work.erase (lastDot);
    work.erase (std::remove (work.begin(), work.end(), U'.'), work.end());
    return fromCodePoints (work);
}

bool isWellFormedUtf8 (const char* text, size_t size) noexcept
{
    const auto* b = reinterpret_cast<const unsigned char*> (text);
    size_t i = 0;
    while (i < size)
    {
        const unsigned char lead = b[i];
        if (lead < 0x80)
        {
            if (lead == 0)
                return false;
            ++i;
            continue;
        }

        int extra;
        char32_t c, minimum;
        if ((lead & 0xe0) == 0xc0)      { extra = 1; c = lead & 0x1f; minimum = 0x80; }
        else if ((lead & 0xf0) == 0xe0) { extra = 2; c = lead & 0x0f; minimum = 0x800; }
        else if ((lead & 0xf8) == 0xf0) { extra = 3; c = lead & 0x07; minimum = 0x10000; }
        else return false;

        // The lead byte and its extra bytes must all fit in what is left. As i is below size, the
        // subtraction cannot wrap.
        if (size - i <= (size_t) extra)
            return false;
        for (int k = 1; k <= extra; ++k)
        {
            if ((b[i + (size_t) k] & 0xc0) != 0x80)
                return false;
            c = (c << 6) | (b[i + (size_t) k] & 0x3f);
        }
        // The minimum catches overlong forms: the bytes C0 AF decode to 0x2f, which is below 0x80
        // and so refused.
        if (c < minimum || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
            return false;
        i += (size_t) extra + 1;
    }
    return true;
}

juce::int32 nameHash (const juce::String& name) noexcept
{
    // Unsigned, because signed overflow is undefined. "Pad" gives 80, then 2577, then 79987.
    // Hashes already stored in host states depend on this exact formula.
    juce::uint32 h = 0;
    for (auto p = name.getCharPointer(); ! p.isEmpty();)
        h = 31u * h + (juce::uint32) p.getAndAdvance();
    return (juce::int32) h;
}

bool isPortablePresetName (const juce::String& name, const juce::String& extension)
{
    if (name.isEmpty())
        return false;

    for (auto p = name.getCharPointer(); ! p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        if (isControlCharacter (c) || isRefusedFileNameCharacter (c))
            return false;
    }

    if (isReservedDeviceName (codePointsOf (name)))
        return false;

    // The limit counts bytes and includes the dot and extension: a ten-letter extension leaves 244
    // bytes for the name, fewer characters when some are not ASCII.
    const juce::String fileName = name + "." + extension;
    return (int) fileName.getNumBytesAsUTF8() <= maxFileNameBytes;
}

bool showsAsText (const juce::String& displayName)
{
    bool visible = false;
    for (auto p = displayName.getCharPointer(); ! p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        // Needs its own test, since these characters are default-ignorable too and would otherwise
        // pass unnoticed beside visible text.
        if (UnicodeProperties::isDirectionEmbedding (c))
            return false;
        visible = visible || ! (UnicodeProperties::isWhiteSpace (c) || UnicodeProperties::isDefaultIgnorable (c));
    }
    return visible;
}

juce::String displayForm (const juce::String& displayName)
{
    std::u32string form;
    for (auto p = displayName.getCharPointer(); ! p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        if (UnicodeProperties::isWhiteSpace (c))
            form.push_back (U' ');
        else if (! UnicodeProperties::isDefaultIgnorable (c))
            form.push_back ((char32_t) foldAscii (c));
    }

    // Trimmed last, so that spaces next to dropped characters go too: " pad", U+200B and a space
    // become " PAD ", then "PAD". Runs of spaces inside the name keep their length.
    const auto first = form.find_first_not_of (U' ');
    if (first == std::u32string::npos)
        return {};
    return fromCodePoints (form.substr (first, form.find_last_not_of (U' ') - first + 1));
}
} // namespace PresetNames
