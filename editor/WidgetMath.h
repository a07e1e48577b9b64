#pragma once

#include <cmath>
#include <limits>

// Small numeric guards shared by the parameter widgets. Host values can arrive as NaN or infinity;
// these keep such values away from integer conversions, transforms and the host.
namespace WidgetMath
{
    // A stored value that is not finite is drawn and dragged from as 0.
    inline float finiteOrZero (float value) noexcept
    {
        return std::isfinite (value) ? value : 0.0f;
    }

    // Clamps to the normalised range 0..1; NaN becomes 0.
    inline float clampUnit (float value) noexcept
    {
        if (! (value >= 0.0f))
            return 0.0f;
        return value > 1.0f ? 1.0f : value;
    }

    // Truncates toward zero like a plain (int) cast, but gives 0 for non-finite input and saturates
    // instead of overflowing.
    inline int truncateToInt (float value) noexcept
    {
        if (! std::isfinite (value))
            return 0;
        constexpr float limit = 2147483520.0f; // largest float below 2^31
        if (value >= limit)
            return std::numeric_limits<int>::max();
        if (value <= -limit)
            return std::numeric_limits<int>::min();
        return (int) value;
    }
}
