#pragma once

#include <cmath>
#include <cstdint>

// Reader of the channel's grain texture. It steps through the texture at its recorded rate and
// gives the magnitudes under a left and a right read position 90 seconds of output apart.
struct GrainPlayer
{
    static constexpr double sourceRate = 44100.0;
    static constexpr int32_t textureLength = 786432;
    static constexpr double rightLeadSeconds = 90.0;

    double sampleRate = 44100.0;
    double increment = 1.0;   // source frames per output frame
    double position = 0.0;    // kept in [0, length)
    int32_t length = textureLength;
    const float* data = nullptr;
    int32_t stride = 1;
    double rightLead = 90.0 * 44100.0;  // 90 s of output frames
    double rightLeadWraps = 0.0;        // the whole lengths inside rightLead

    void setSampleRate (double rate);
    // Wraps into [0, length); a position with no meaning left (not finite) restarts at 0.
    double wrap (double p) const
    {
        const double len = (double) length;
        if (p >= len)
            p -= len;
        else if (p < 0.0)
            p += len;
        return p >= 0.0 && p < len ? p : wrapFar (p);
    }

    // wrap, with each case tested only where it can arise.
    double wrapQuick (double p) const
    {
        const double len = (double) length;
        if (p >= len)
        {
            p -= len;
            return p < len ? p : wrapFar (p);
        }
        return p >= 0.0 ? p : wrap (p);
    }

    // One output frame: moves on and returns |left| and |right|.
    void next (float& left, float& right)
    {
        position = wrapQuick (position + increment);
        // Removing the whole lengths at once is exact, so this reads where wrapping
        // position + rightLead length by length would.
        const double rightPosition = wrapQuick ((position + rightLead) - rightLeadWraps);
        left = std::fabs (data[(int64_t) stride * (int32_t) position]);
        right = std::fabs (data[(int64_t) stride * (int32_t) rightPosition]);
    }

    // The slow path of wrap for far-off positions: one fmod, and 0 when nothing meaningful is left.
    double wrapFar (double p) const;
};
