#pragma once

#include "NoiseGenerator.h"

#include <cstdint>

// The per-sample state of a channel's voices, one array per quantity and one lane per voice (a
// voice's state moves with it when the channel exchanges two voices' lanes). Held this way, every step of a frame runs as one loop over the
// lanes that the compiler turns into vector instructions, several voices per instruction.
// Everything that a voice keeps between its notes (oscillator phases, grain position) lives here
// too; the envelope and the grain windows stay with the voice, whose steps there are scalar.
struct VoiceLanes
{
    static constexpr int laneCount = 32;

    // Shared by every voice of the channel, not owned.
    const float* bank1 = nullptr;
    const float* bank2 = nullptr;
    const float* grainData = nullptr;
    int32_t grainStride = 1;
    NoiseGenerator* noise = nullptr;  // drawn once per voice per frame, in render order

    // Note.
    alignas (64) float frequency[laneCount] = {};
    alignas (64) float cutoffVelocityFactor[laneCount] = {};
    alignas (64) float gainVelocityFactor[laneCount] = {};

    // LFO clock and the wobble rotors (sin s, cos c, and the per-frame rotation step of each).
    alignas (64) double lfoTime[laneCount] = {};
    alignas (64) double lfoStep[laneCount] = {};
    alignas (64) int32_t framesSinceResync[laneCount] = {};
    alignas (64) double pitchSin[laneCount] = {};
    alignas (64) double pitchCos[laneCount] = {};
    alignas (64) double pitchStepSin[laneCount] = {};
    alignas (64) double pitchStepCos[laneCount] = {};
    alignas (64) double amplitudeSin[laneCount] = {};
    alignas (64) double amplitudeCos[laneCount] = {};
    alignas (64) double amplitudeStepSin[laneCount] = {};
    alignas (64) double amplitudeStepCos[laneCount] = {};
    alignas (64) double cutoffSin[laneCount] = {};
    alignas (64) double cutoffCos[laneCount] = {};
    alignas (64) double cutoffStepSin[laneCount] = {};
    alignas (64) double cutoffStepCos[laneCount] = {};

    // Oscillators: phase in table samples and table samples per Hz.
    alignas (64) double phase1[laneCount] = {};
    alignas (64) double phase2[laneCount] = {};
    alignas (64) double phasePerHertz1[laneCount] = {};
    alignas (64) double phasePerHertz2[laneCount] = {};

    // Grain reader.
    alignas (64) double grainPosition[laneCount] = {};
    alignas (64) double grainIncrement[laneCount] = {};
    alignas (64) double grainRightLead[laneCount] = {};
    alignas (64) double grainRightLeadWraps[laneCount] = {};
    // Running sums of the grain windows (the windows themselves stay with the voice).
    alignas (64) float leftWindowSum[laneCount] = {};
    alignas (64) float rightWindowSum[laneCount] = {};

    // Filter: its settings, glide, coefficients (a1 = 2 a0 and a2 = a0 are formed where used) and history.
    alignas (64) double piOverRate[laneCount] = {};
    alignas (64) double cutoffCeiling[laneCount] = {};
    alignas (64) double glidePerFrame[laneCount] = {};
    alignas (64) double smoothedCutoff[laneCount] = {};
    alignas (64) double damping[laneCount] = {};
    alignas (64) double a0[laneCount] = {};
    alignas (64) double b1[laneCount] = {};
    alignas (64) double b2[laneCount] = {};
    alignas (64) double x1[laneCount] = {};
    alignas (64) double x2[laneCount] = {};
    alignas (64) double y1[laneCount] = {};
    alignas (64) double y2[laneCount] = {};

    // Moves lane a's state to lane b and b's to a (every array above; scratch holds nothing
    // between frames).
    void exchange (int a, int b)
    {
        const auto swapIn = [a, b] (auto& lane)
        {
            const auto kept = lane[a];
            lane[a] = lane[b];
            lane[b] = kept;
        };
        swapIn (frequency);
        swapIn (cutoffVelocityFactor);
        swapIn (gainVelocityFactor);
        swapIn (lfoTime);
        swapIn (lfoStep);
        swapIn (framesSinceResync);
        swapIn (pitchSin);
        swapIn (pitchCos);
        swapIn (pitchStepSin);
        swapIn (pitchStepCos);
        swapIn (amplitudeSin);
        swapIn (amplitudeCos);
        swapIn (amplitudeStepSin);
        swapIn (amplitudeStepCos);
        swapIn (cutoffSin);
        swapIn (cutoffCos);
        swapIn (cutoffStepSin);
        swapIn (cutoffStepCos);
        swapIn (phase1);
        swapIn (phase2);
        swapIn (phasePerHertz1);
        swapIn (phasePerHertz2);
        swapIn (grainPosition);
        swapIn (grainIncrement);
        swapIn (grainRightLead);
        swapIn (grainRightLeadWraps);
        swapIn (leftWindowSum);
        swapIn (rightWindowSum);
        swapIn (piOverRate);
        swapIn (cutoffCeiling);
        swapIn (glidePerFrame);
        swapIn (smoothedCutoff);
        swapIn (damping);
        swapIn (a0);
        swapIn (b1);
        swapIn (b2);
        swapIn (x1);
        swapIn (x2);
        swapIn (y1);
        swapIn (y2);
    }

    // Values a frame forms for every lane and then selects from; kept here so they stay formed.
    alignas (64) double scratch[4][laneCount] = {};
};
