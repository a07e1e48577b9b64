#include "PresetNames.h"

namespace PresetNames
{
namespace
{
juce::juce_wchar foldAscii (juce::juce_wchar c) noexcept
{
    return (c >= 'a' && c <= 'z') ? (juce::juce_wchar) (c - 'a' + 'A') : c;
}

bool isControlCharacter (juce::juce_wchar c) noexcept
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool isReservedDeviceName (const juce::String& name)
{
    // Windows reserves these whatever follows a "." and ignores trailing spaces before it.
    const juce::String base = name.upToFirstOccurrenceOf (".", false, false).trimEnd();
    static const char* const fixed[] = { "CON", "PRN", "AUX", "NUL" };
    for (const char* reserved : fixed)
        if (equalsFoldingAsciiCase (base, reserved))
            return true;

    if (base.length() == 4 && base[3] >= '1' && base[3] <= '9')
    {
        const juce::String stem = base.substring (0, 3);
        return equalsFoldingAsciiCase (stem, "COM") || equalsFoldingAsciiCase (stem, "LPT");
    }
    return false;
}
} // namespace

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

juce::String makeDisplayName (const juce::String& name, bool isUser)
{
    juce::String work = name;
    if (! isUser)
    {
        const int underscore = name.indexOfChar ('_');
        if (underscore < 0)
            return "Unknown name";
        work = name.substring (underscore + 1);
    }

    const int lastDot = work.lastIndexOfChar ('.');
    if (lastDot < 0)
        return work;
    return work.substring (0, lastDot).removeCharacters (".");
}

juce::int32 nameHash (const juce::String& name) noexcept
{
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
        if (isControlCharacter (c) || juce::CharPointer_ASCII ("/\\:<>\"|?*").indexOf (c) >= 0)
            return false;
    }

    if (isReservedDeviceName (name))
        return false;

    const juce::String fileName = name + "." + extension;
    return (int) fileName.getNumBytesAsUTF8() <= maxFileNameBytes;
}
} // namespace PresetNames
