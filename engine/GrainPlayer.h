#pragma once

#include <cmath>
#include <cstdint>

// Reader of the channel's grain texture. It steps through the texture at its recorded rate and
// gives the magnitudes under a left and a right read position 90 seconds of output apart. The
// voice keeps one's settings; its position lives in the voice's lane, and these are the steps
// the lane loop runs.
struct GrainPlayer
{
    static constexpr double sourceRate = 44100.0;
    static constexpr int32_t textureLength = 786432;
    static constexpr double rightLeadSeconds = 90.0;

    double sampleRate = 44100.0;
    double increment = 1.0;   // source frames per output frame
    int32_t length = textureLength;
    const float* data = nullptr;
    int32_t stride = 1;
    double rightLead = 90.0 * 44100.0;  // 90 s of output frames
    double rightLeadWraps = 0.0;        // the whole lengths inside rightLead

    void setSampleRate (double rate);

    // A position after one step, wrapped by one texture length (all a step shorter than the
    // texture needs); `wrapped` receives the position less one length, formed in any case so
    // that a loop over many positions can select without branching.
    static double wrapOnce (double p, double& wrapped)
    {
        wrapped = p - (double) textureLength;
        return p >= (double) textureLength ? wrapped : p;
    }
    static bool inTexture (double p) { return (p >= 0.0) & (p < (double) textureLength); }
    // The right reader's position for a left position in the texture, before its wrap. Removing
    // the whole lengths at once is exact, so this reads where wrapping position + lead length by
    // length would.
    static double rightPositionOf (double position, double lead, double leadWraps) { return (position + lead) - leadWraps; }
    static float magnitudeAt (const float* data, int64_t stride, int32_t frame) { return std::fabs (data[stride * frame]); }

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

    // The slow path of wrap for far-off positions: one fmod, and 0 when nothing meaningful is left.
    double wrapFar (double p) const;
};
