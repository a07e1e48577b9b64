/*
 * Compares the exact text of three formatters for frequencies, times and percentages, with many
 * values placed where the unit or the number of decimals changes. One table runs them all through
 * a function pointer. A second test feeds values that no integer can hold.
 */
#include "ValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

struct ValueTextCase
{
    juce::String (*format) (float);
    float value;
    const char* expected;
};

TEST (ValueText, TableOfCases)
{
    // Unit and decimals are picked from the raw value, so 9.9996 keeps three decimals and becomes
    // "10.000 s", while 10.0 gets two. Times are rounded, as 0.9996 shows with "1000 ms", but
    // whole percentages are cut off: 0.999 gives "99%".
    const ValueTextCase cases[] = {
        { formatFrequency, 440.0f, "440.00 Hz" },
        { formatFrequency, 1500.0f, "1.50 kHz" },
        { formatFrequency, 999.999f, "1000.00 Hz" }, // the unit is chosen before rounding
        { formatFrequency, 1000.0f, "1.00 kHz" },
        { formatFrequency, 60.0f, "60.00 Hz" },
        { formatFrequency, 18000.0f, "18.00 kHz" },

        { formatTime, 1.5f, "1.500 s" },
        { formatTime, 12.5f, "12.50 s" },
        { formatTime, 0.25f, "250 ms" },
        { formatTime, 0.05f, "50.0 ms" },
        { formatTime, 0.0f, "0.0 ms" },
        { formatTime, 0.0999f, "99.9 ms" },
        { formatTime, 0.1f, "100 ms" },
        { formatTime, 0.9996f, "1000 ms" },
        { formatTime, 1.0f, "1.000 s" },
        { formatTime, 9.9996f, "10.000 s" },
        { formatTime, 10.0f, "10.00 s" },

        { formatPercent, 0.0f, "0.00%" },
        { formatPercent, 0.005f, "0.50%" },
        { formatPercent, 0.01f, "1.0%" },
        { formatPercent, 0.05f, "5.0%" },
        { formatPercent, 0.1f, "10%" },
        { formatPercent, 0.5f, "50%" },
        { formatPercent, 0.999f, "99%" },
        { formatPercent, 1.0f, "100%" },
        { formatPercent, 1.5f, "150%" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.format (c.value), juce::String (c.expected)) << "value " << c.value;
}

// In C++, converting NaN, infinity or a float beyond the integer's range is undefined. 3.0e9 is
// finite but above the 32-bit limit of 2147483647.
TEST (ValueText, NonFiniteValuesGiveTextNotUndefinedConversions)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // These reach integer formatting paths in ordinary code; they must come back as some text.
    for (float v : { nan, inf, -inf, 3.0e9f, -3.0e9f })
    {
        EXPECT_FALSE (formatTime (v).isEmpty());
        EXPECT_FALSE (formatPercent (v).isEmpty());
        EXPECT_FALSE (formatFrequency (v).isEmpty());
    }
    // Multiplying by 100 gives 3.0e9, which must appear in full and not wrap or saturate at 32
    // bits.
    EXPECT_EQ (formatPercent (3.0e7f), "3000000000%");
}
