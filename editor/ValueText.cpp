/*
 * Formats frequencies, times and normalised values as short texts, choosing unit and decimals by
 * size.
 */
#include "ValueText.h"

#include <cmath>

namespace
{
// An integer text that never converts a value outside int's range (or not finite) to int.
juce::String wholeNumberText (float wholeValue)
{
    if (std::isfinite (wholeValue) && std::abs (wholeValue) < 2147483520.0f)
        return juce::String ((int) wholeValue);
    return juce::String ((double) wholeValue, 1).upToFirstOccurrenceOf (".", false, false);
}
} // namespace

juce::String formatFrequency (float hz)
{
    juce::String unit = "Hz";
    // The unrounded value is tested, so 999.999 still prints as "1000.00 Hz".
    if (hz >= 1000.0f)
    {
        unit = "kHz";
        hz = hz * 0.001f;
    }
    return juce::String (hz, 2) + " " + unit;
}

juce::String formatTime (float seconds)
{
    juce::String text = juce::String (seconds, 3) + " s";
    if (seconds >= 10.0f)
        text = juce::String (seconds, 2) + " s";
    // Later tests overwrite earlier results, so their order matters: 0.05 passes both this one and
    // the next and ends as "50.0 ms", while 0.25 stops at "250 ms".
    if (seconds < 1.0f)
        text = wholeNumberText (std::round (seconds * 1000.0f)) + " ms";
    if (seconds < 0.1f)
        text = juce::String (seconds * 1000.0f, 1) + " ms";
    return text;
}

juce::String formatPercent (float value)
{
    if (value == 1.0f)
        return "100%";
    const float percent = value * 100.0f;
    if (value < 0.01f)
        return juce::String (percent, 2) + "%";
    if (value < 0.1f)
        return juce::String (percent, 1) + "%";
    // Truncation keeps 0.999 at "99%" instead of rounding it up to the full-scale text.
    return wholeNumberText (std::trunc (percent)) + "%";
}
