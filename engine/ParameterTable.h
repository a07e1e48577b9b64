#pragma once

#include "ParameterBank.h"

// The product's 16 parameters. The row index is the parameter index everywhere: host parameter,
// state order, engine bank, MIDI controller target and editor binding.

struct ParameterTableRow
{
    const char* name;          // also the host parameter ID
    ParameterCurve curve;
    float defaultValue;        // normalised 0..1
    float minimum;             // engine units at 0
    float maximum;             // engine units at 1
    int32_t controller;        // MIDI controller that drives it
};

constexpr int parameterCount = 16;

enum ParameterIndex : int
{
    paramMainVolume = 0,
    paramWaveA,
    paramWaveB,
    paramWaveMorph,
    paramWobble,
    paramNoise,
    paramGrain,
    paramHighcutFrequency,
    paramHighcutResonance,
    paramAttack,
    paramRelease,
    paramChorus,
    paramAttackVelMod,
    paramHighCutVelMod,
    paramVolumeVelMod,
    paramChorusFreq
};

extern const ParameterTableRow ParameterTable[parameterCount];
