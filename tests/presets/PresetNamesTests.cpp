/*
 * Checks the free functions of PresetNames, which work on names alone and touch no files. Most
 * tests run a table of inputs through one function and print a label for the failing row. Together
 * they fix how a file name is shown, hashed, ordered, accepted for saving and checked as raw
 * bytes.
 */
#include "PresetNames.h"

#include <gtest/gtest.h>

using namespace PresetNames;

// A factory name loses everything up to its first "_", so "03_Soft_Bell" keeps its second one;
// without any "_" it becomes "Unknown name". A user name has no prefix to drop, so "a_b" stays
// whole.
TEST (PresetNames, DisplayNamesDropPrefixExtensionAndDots)
{
    struct Case { const char* name; bool isUser; const char* shown; };
    const Case cases[] = {
        { "03_Soft_Bell.sivopreset", false, "Soft_Bell" },
        { "01_SOFT", false, "SOFT" },
        { "NoPrefix", false, "Unknown name" },
        { "", false, "Unknown name" },
        { "01_.sivopreset", false, "" },
        { "02_Dot.ted.sivopreset", false, "Dotted" },
        { "Warm.Pad.B.sivopreset", true, "WarmPadB" },
        { "Mix.2.sivopreset", true, "Mix2" },
        { ".sivopreset", true, "" },
        { "User Presets", true, "User Presets" },
        { "a_b.sivopreset", true, "a_b" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (makeDisplayName (juce::String::fromUTF8 (c.name), c.isUser), juce::String::fromUTF8 (c.shown)) << c.name;
}

// Each step multiplies by 31 and adds the code point: "abc" gives (97 * 31 + 98) * 31 + 99 =
// 96354. The sum wraps at 32 bits, which is how "TESMARO" turns negative. The literals would also
// expose a change in hashCode itself, which the loop could not.
TEST (PresetNames, HashIsTheStoredNameHash)
{
    EXPECT_EQ (nameHash (""), 0);
    EXPECT_EQ (nameHash ("A"), 65);
    EXPECT_EQ (nameHash ("abc"), 96354);
    EXPECT_EQ (nameHash ("SOFT"), 2550826);
    EXPECT_EQ (nameHash ("TESMARO"), -704679469);
    for (const char* name : { "User Presets", "Glass Wind", "\xc3\x89toile \xe2\x99\xab" })
        EXPECT_EQ (nameHash (juce::String::fromUTF8 (name)), juce::String::fromUTF8 (name).hashCode()) << name;
}

TEST (PresetNames, ComparisonFoldsOnlyAToZ)
{
    EXPECT_EQ (compareFoldingAsciiCase ("Pad", "pAD"), 0);
    EXPECT_LT (compareFoldingAsciiCase ("10_Keys", "9_Bass"), 0);
    // Folding has to go to upper case for this: "_" is 0x5F, after "B" (0x42) but before "b"
    // (0x62).
    EXPECT_LT (compareFoldingAsciiCase ("ab", "a_x"), 0);      // "_" sorts after the letters
    EXPECT_GT (compareFoldingAsciiCase ("Zed", "alpha"), 0);
    EXPECT_LT (compareFoldingAsciiCase ("Pad", "Pads"), 0);
    const auto upper = juce::String::fromUTF8 ("\xc3\x89");   // capital e acute
    const auto lower = juce::String::fromUTF8 ("\xc3\xa9");
    EXPECT_FALSE (equalsFoldingAsciiCase (upper, lower));
    EXPECT_LT (compareFoldingAsciiCase (upper, lower), 0);
    EXPECT_GT (compareFoldingAsciiCase (lower, "z"), 0);
    // Unicode upper-casing turns the dotless i into a plain "I", so a general case conversion
    // would wrongly make these equal.
    EXPECT_FALSE (equalsFoldingAsciiCase ("I", juce::String::fromUTF8 ("\xc4\xb1")));   // dotless i
}

TEST (PresetNames, PortableNameRule)
{
    const juce::String extension = "sivopreset";
    // Windows device names are refused in any case and with any extension, even with a space
    // before the dot. COM0, COM10 and CONSOLE below are ordinary names.
    const char* refused[] = { "", "../x", "a/b", "a\\b", "C:x", "/abs", "CON", "con", "nul.txt", "Aux.tar.gz",
                              "PRN", "COM1", "lpt9", "com5.bak", "CON .txt", "a\tb", "line\nbreak", "\x01",
                              "del\x7f", "x<y", "x>y", "x\"y", "x|y", "x?y", "x*y" };
    for (const char* name : refused)
        EXPECT_FALSE (isPortablePresetName (juce::String::fromUTF8 (name), extension)) << name;

    // The z with dot is U+017C, whose low byte 0x7C is "|", so a check that narrowed code points
    // to char would refuse it. Some literals are split because a following "a" or "d" would be
    // read as part of the hex escape.
    const char* accepted[] = { "  ", "Pad", "COM0", "COM10", "CONSOLE", "Coma", "LPT", "Mix.2", ".hidden", "..",
                               "\xc3\xa9", "Warm Pad (2)", "a_b-c+d",
                               // Letters whose code point ends in the byte of a refused character.
                               "R\xc3\xb3\xc5\xbc" "owy", "\xc4\xbe" "ad", "\xc4\xba" "a", "\xc4\xaa" "la", "\xc5\x9c" "i",
                               "\xc4\xbf" "a", "\xc4\xa2" "a", "a\xe2\x80\xaf" "b", "\xe4\xb8\xaf" };
    for (const char* name : accepted)
        EXPECT_TRUE (isPortablePresetName (juce::String::fromUTF8 (name), extension)) << name;

    // The file name "<name>.sivopreset" must fit in 255 bytes.
    EXPECT_TRUE (isPortablePresetName (juce::String::repeatedString ("a", 244), extension));
    // The extension with its dot takes 11 bytes: 244 + 11 = 255 fits, 245 + 11 = 256 doesn't.
    EXPECT_FALSE (isPortablePresetName (juce::String::repeatedString ("a", 245), extension));
    EXPECT_FALSE (isPortablePresetName (juce::String::repeatedString ("a", 300), extension));
    // Bytes count, not characters: 123 two-byte letters and the extension make 246 + 11 = 257
    // bytes, though only 134 characters.
    EXPECT_FALSE (isPortablePresetName (juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 123), extension));
}

TEST (PresetNames, WellFormedUtf8)
{
    // The size is given separately because "a\0b" holds a zero byte, where a length taken from the
    // string would stop at 1. Such a byte makes the name invalid.
    struct Case { const char* bytes; size_t size; bool valid; };
    const Case cases[] = {
        { "plain", 5, true },
        { "\xc3\xa9", 2, true },
        { "\xe2\x99\xab", 3, true },
        { "\xf0\x9f\x8e\xb9", 4, true },
        { "", 0, true },
        { "\xc0\xaf", 2, false },           // overlong "/"
        { "\xe0\x80\xaf", 3, false },
        { "\xf0\x80\xb5\x91", 4, false },
        { "\xed\xa0\x80", 3, false },       // surrogate
        { "\xf4\x90\x80\x80", 4, false },  // above U+10FFFF
        { "\xff", 1, false },
        { "\x8a", 1, false },
        { "\xc3", 1, false },                 // truncated
        { "a\0b", 3, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isWellFormedUtf8 (c.bytes, c.size), c.valid) << c.size;
}
