/*
 * Answers three yes-or-no questions about a single code point by scanning a fixed table of ranges
 * for each. The tables are constant and the functions keep no state.
 */
#include "UnicodeProperties.h"

#include <algorithm>
#include <iterator>

namespace UnicodeProperties
{
namespace
{
struct Range
{
    // Both ends are included, so a single character has first equal to last.
    juce::juce_wchar first, last;
};

constexpr Range whiteSpace[] = {
    { 0x0009, 0x000d }, { 0x0020, 0x0020 }, { 0x0085, 0x0085 }, { 0x00a0, 0x00a0 }, { 0x1680, 0x1680 },
    { 0x2000, 0x200a }, { 0x2028, 0x2029 }, { 0x202f, 0x202f }, { 0x205f, 0x205f }, { 0x3000, 0x3000 },
};

constexpr Range defaultIgnorable[] = {
    { 0x00ad, 0x00ad },   { 0x034f, 0x034f },   { 0x061c, 0x061c }, { 0x115f, 0x1160 }, { 0x17b4, 0x17b5 },
    { 0x180b, 0x180f },   { 0x200b, 0x200f },   { 0x202a, 0x202e }, { 0x2060, 0x206f }, { 0x3164, 0x3164 },
    { 0xfe00, 0xfe0f },   { 0xfeff, 0xfeff },   { 0xffa0, 0xffa0 }, { 0xfff0, 0xfff8 }, { 0x1bca0, 0x1bca3 },
    { 0x1d173, 0x1d17a }, { 0xe0000, 0xe0fff },
};

// These ranges also lie within defaultIgnorable, so one character can belong to both classes and
// callers choose which to test first.
constexpr Range directionEmbeddings[] = { { 0x202a, 0x202e }, { 0x2066, 0x2069 } };

// The array length is deduced from the table, so a range can be added without changing a count,
// and the full scan needs no sorted order.
template <size_t count>
bool isIn (const Range (&ranges)[count], juce::juce_wchar c) noexcept
{
    return std::any_of (std::begin (ranges), std::end (ranges),
                        [c] (const Range& r) { return c >= r.first && c <= r.last; });
}
} // namespace

bool isWhiteSpace (juce::juce_wchar c) noexcept { return isIn (whiteSpace, c); }
bool isDefaultIgnorable (juce::juce_wchar c) noexcept { return isIn (defaultIgnorable, c); }
bool isDirectionEmbedding (juce::juce_wchar c) noexcept { return isIn (directionEmbeddings, c); }
} // namespace UnicodeProperties
