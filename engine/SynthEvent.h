#pragma once

#include "ParameterBank.h"

#include <cstdint>

// What the engine queues between a MIDI message and the sample frame at which it takes effect.

enum SynthEventType : int32_t
{
    synthEventNoteOn = 0,
    synthEventNoteOff = 1,
    synthEventSustainPedal = 2,
    synthEventPitchBend = 3
};

constexpr int synthEventTypeCount = 4;

struct SynthEvent
{
    SynthEventType type;
    int32_t time;     // sample offset in the current host block
    int32_t note;     // 0..127 for note events, 0 otherwise
    double value;     // frequency in Hz for notes, pedal 0..1, bend -1..1
    double velocity;  // 0..1 for notes, 0 otherwise
};

// What a channel reports for each of its parameters.
struct ParameterInfo
{
    const char* name;  // also the parameter's ID
    ParameterCurve curve;
    float defaultValue;  // normalised 0..1
    float minimum;       // engine units
    float maximum;       // engine units
};
