#pragma once

#include "NoiseGenerator.h"

#include <cstdint>

// Every per-sample quantity of a voice, listed once: type, name and the value a new voice starts
// with. VoiceLane (one voice's state), the lane arrays of VoiceLanes, and every copy between them
// (setting a lane up, reading it back, exchanging two lanes) are formed from this list, so a new
// quantity cannot be missed in one of them.
#define SIVO_VOICE_LANE_FIELDS(FIELD)                                                                   \
    /* Note. */                                                                                         \
    FIELD (float, frequency, 400.0f)                                                                    \
    FIELD (float, cutoffVelocityFactor, 1.0f)                                                           \
    FIELD (float, gainVelocityFactor, 0.7f)                                                             \
    /* LFO clock and the wobble rotors (sin, cos, and the per-frame rotation step of each). */          \
    FIELD (double, lfoTime, 0.0)                                                                        \
    FIELD (double, lfoStep, 0.0)                                                                        \
    FIELD (int32_t, framesSinceResync, 0)                                                               \
    FIELD (double, pitchSin, 0.0)                                                                       \
    FIELD (double, pitchCos, 1.0)                                                                       \
    FIELD (double, pitchStepSin, 0.0)                                                                   \
    FIELD (double, pitchStepCos, 1.0)                                                                   \
    FIELD (double, amplitudeSin, 0.0)                                                                   \
    FIELD (double, amplitudeCos, 1.0)                                                                   \
    FIELD (double, amplitudeStepSin, 0.0)                                                               \
    FIELD (double, amplitudeStepCos, 1.0)                                                               \
    FIELD (double, cutoffSin, 0.0)                                                                      \
    FIELD (double, cutoffCos, 1.0)                                                                      \
    FIELD (double, cutoffStepSin, 0.0)                                                                  \
    FIELD (double, cutoffStepCos, 1.0)                                                                  \
    /* Oscillators: phase in table samples and table samples per Hz. */                                 \
    FIELD (double, phase1, 0.0)                                                                         \
    FIELD (double, phase2, 0.0)                                                                         \
    FIELD (double, phasePerHertz1, 256.0 / 44100.0)                                                     \
    FIELD (double, phasePerHertz2, 256.0 / 44100.0)                                                     \
    /* Grain reader, and the running sums of its windows (the windows stay with the voice). */          \
    FIELD (double, grainPosition, 0.0)                                                                  \
    FIELD (double, grainIncrement, 1.0)                                                                 \
    FIELD (double, grainRightLead, 0.0)                                                                 \
    FIELD (double, grainRightLeadWraps, 0.0)                                                            \
    FIELD (float, leftWindowSum, 0.0f)                                                                  \
    FIELD (float, rightWindowSum, 0.0f)                                                                 \
    /* Filter: settings, glide, coefficients (a1 = 2 a0 and a2 = a0 are formed where used), history. */ \
    FIELD (double, piOverRate, 3.14159265358979323846 / 44100.0)                                        \
    FIELD (double, cutoffCeiling, 15000.0)                                                              \
    FIELD (double, glidePerFrame, 0.01)                                                                 \
    FIELD (double, smoothedCutoff, -1.0)                                                                \
    FIELD (double, damping, 1.0)                                                                        \
    FIELD (double, a0, 0.0)                                                                             \
    FIELD (double, b1, 0.0)                                                                             \
    FIELD (double, b2, 0.0)                                                                             \
    FIELD (double, x1, 0.0)                                                                             \
    FIELD (double, x2, 0.0)                                                                             \
    FIELD (double, y1, 0.0)                                                                             \
    FIELD (double, y2, 0.0)

// One voice's per-sample state, as a record.
struct VoiceLane
{
#define SIVO_VOICE_LANE_MEMBER(type, name, initial) type name = initial;
    SIVO_VOICE_LANE_FIELDS (SIVO_VOICE_LANE_MEMBER)
#undef SIVO_VOICE_LANE_MEMBER
};

// The per-sample state of a channel's voices, one array per quantity and one lane per voice (a
// voice's state moves with it when the channel exchanges two voices' lanes). Held this way, every
// step of a frame runs as one loop over the lanes that the compiler turns into vector
// instructions, several voices per instruction. The envelope and the grain windows stay with the
// voice, whose steps there are scalar.
struct VoiceLanes
{
    static constexpr int laneCount = 32;

    // Shared by every voice of the channel, not owned.
    const float* bank1 = nullptr;
    const float* bank2 = nullptr;
    const float* grainData = nullptr;
    int32_t grainStride = 1;
    NoiseGenerator* noise = nullptr;  // drawn once per voice per frame, in render order

#define SIVO_VOICE_LANE_ARRAY(type, name, initial) alignas (64) type name[laneCount] = {};
    SIVO_VOICE_LANE_FIELDS (SIVO_VOICE_LANE_ARRAY)
#undef SIVO_VOICE_LANE_ARRAY

    VoiceLane get (int lane) const
    {
        VoiceLane v;
#define SIVO_VOICE_LANE_GET(type, name, initial) v.name = name[lane];
        SIVO_VOICE_LANE_FIELDS (SIVO_VOICE_LANE_GET)
#undef SIVO_VOICE_LANE_GET
        return v;
    }

    void set (int lane, const VoiceLane& v)
    {
#define SIVO_VOICE_LANE_SET(type, name, initial) name[lane] = v.name;
        SIVO_VOICE_LANE_FIELDS (SIVO_VOICE_LANE_SET)
#undef SIVO_VOICE_LANE_SET
    }

    // Moves lane a's state to lane b and b's to a.
    void exchange (int a, int b)
    {
        const VoiceLane kept = get (a);
        set (a, get (b));
        set (b, kept);
    }

    // Values a frame forms for every lane and then selects from; kept here so they stay formed.
    alignas (64) double scratch[4][laneCount] = {};
};
