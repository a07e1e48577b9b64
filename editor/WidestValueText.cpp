/*
 * Finds the widest text by sampling 1001 evenly spaced values and bisecting wherever two
 * neighbours differ in form. Each candidate goes through consider, which keeps the best so far.
 */
#include "WidestValueText.h"

namespace
{
constexpr int sweepSteps = 1000;
constexpr int refineSteps = 32;

// The text with every digit written as 0: texts of one form share it.
juce::String formOf (const juce::String& text)
{
    juce::String form;
    form.preallocateBytes ((size_t) text.getNumBytesAsUTF8());
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        form += juce::CharacterFunctions::isDigit (*p) ? (juce::juce_wchar) '0' : *p;
    return form;
}
} // namespace

juce::String findWidestValueText (const std::function<juce::String (float)>& textOf,
                                  const std::function<float (const juce::String&)>& widthOf)
{
    juce::String widest;
    // Starting below zero lets the first text win even at width 0; on a tie the earlier text
    // stays.
    float widestWidth = -1.0f;
    auto consider = [&] (const juce::String& text)
    {
        const float w = widthOf (text);
        if (w > widestWidth)
        {
            widestWidth = w;
            widest = text;
        }
    };

    float previousValue = 0.0f;
    juce::String previousText = textOf (previousValue);
    juce::String previousForm = formOf (previousText);
    consider (previousText);

    for (int step = 1; step <= sweepSteps; ++step)
    {
        const float v = (float) step / (float) sweepSteps;
        const auto text = textOf (v);
        const auto form = formOf (text);
        consider (text);

        if (form != previousForm)
        {
            // Narrow down to the two neighbouring values where the form of the lower one ends.
            float lo = previousValue, hi = v;
            for (int i = 0; i < refineSteps && lo < hi; ++i)
            {
                const float mid = lo + (hi - lo) * 0.5f;
                // A midpoint equal to an end means lo and hi are adjacent floats, so no further
                // split is possible.
                if (mid <= lo || mid >= hi)
                    break;
                if (formOf (textOf (mid)) == previousForm)
                    lo = mid;
                else
                    hi = mid;
            }
            consider (textOf (lo));
            // Both ends matter. With formatPercent, 0.099 reads "9.9%" and 0.1 reads "10%", but
            // the search closes in near 0.0995, where hi reads "10.0%", wider than either.
            consider (textOf (hi));
        }

        previousValue = v;
        previousText = text;
        previousForm = form;
    }

    return widest;
}
