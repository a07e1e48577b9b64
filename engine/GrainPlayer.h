#pragma once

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
    double rightOffset = 0.0; // 90 s of output frames, wrapped into [0, length)

    void setSampleRate (double rate);
    // Wraps into [0, length); a position with no meaning left (not finite) restarts at 0.
    double wrap (double p) const;
    // One output frame: moves on and returns |left| and |right|.
    void next (float& left, float& right);
};
