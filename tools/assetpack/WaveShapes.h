#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The single-cycle shape each wave button stands for, read from the tables the engine embeds, so a
// button shows what its table sounds like.
namespace WaveShapes
{
constexpr int buttonsPerGroup = 6;

// Button i (0..11, letters A to L) of the two wave groups: A to F choose "Wave A", which picks
// oscillator 2's table from bank 2; G to L choose "Wave B", oscillator 1's table from bank 1.
// Returns the table's 256 samples scaled to a peak of 1; throws std::runtime_error when the
// embedded table cannot be read.
std::vector<float> forButton (int buttonIndex);
} // namespace WaveShapes
