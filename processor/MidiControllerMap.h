#pragma once

#include <cstdint>

// Which parameter each MIDI controller drives, from the parameter table's controller column.
class MidiControllerMap
{
public:
    MidiControllerMap();

    // The parameter index driven by controller 0..127, or −1 (also for numbers outside 0..127).
    int parameterForController (int controller) const;
    int controllerForParameter (int index) const;

private:
    int32_t controllerNumbers[16];
    int32_t lookup[128];
};
