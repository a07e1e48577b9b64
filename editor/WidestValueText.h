#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The widest text, as widthOf measures it, that textOf gives for a normalised value in 0..1. The
// range is swept, and wherever the text changes its form (digits aside) the change is found
// exactly, because the last text of a form is often the widest one: "100.0 ms" comes just
// before "100 ms", "1000.00 Hz" just before "1.00 kHz".
juce::String findWidestValueText (const std::function<juce::String (float)>& textOf,
                                  const std::function<float (const juce::String&)>& widthOf);
