#pragma once

#include <juce_core/juce_core.h>

// Short value texts of the value tooltips.
juce::String formatFrequency (float hz);      // "440.00 Hz", "1.50 kHz"
juce::String formatTime (float seconds);      // "50.0 ms", "250 ms", "1.500 s", "12.50 s"
juce::String formatPercent (float value);     // normalised 0..1: "0.50%", "5.0%", "50%", "100%"
