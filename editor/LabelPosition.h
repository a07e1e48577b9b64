#pragma once

#include <juce_graphics/juce_graphics.h>

// Placement of a background label or a tooltip around a widget; the values are 0 to 8.
enum class LabelPosition : int
{
    above = 0,
    right = 1,
    below = 2,
    left = 3,
    aboveLeft = 4,
    aboveRight = 5,
    belowLeft = 6,
    belowRight = 7,
    centred = 8
};

inline LabelPosition labelPositionFromInt (int value) noexcept { return static_cast<LabelPosition> (value); }
inline int toInt (LabelPosition position) noexcept { return static_cast<int> (position); }

// Text justification of a label at that position (centred for values outside 0..8).
juce::Justification getLabelJustification (LabelPosition position);
