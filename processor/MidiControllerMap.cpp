/*
 * Builds two tables once, parameter to controller and the reverse, so that each later lookup is a
 * range check and one array read.
 */
#include "MidiControllerMap.h"

#include "ParameterTable.h"

static_assert (parameterCount == 16, "the controller map holds one number per parameter");

MidiControllerMap::MidiControllerMap()
{
    for (int k = 0; k < parameterCount; ++k)
        controllerNumbers[k] = ParameterTable[k].controller;

    for (int c = 0; c < 128; ++c)
    {
        lookup[c] = -1;
        // No break: when several rows name the same controller, the last one wins.
        for (int k = 0; k < parameterCount; ++k)
            if (controllerNumbers[k] == c)
                lookup[c] = k;
    }
}

int MidiControllerMap::parameterForController (int controller) const
{
    return controller >= 0 && controller < 128 ? lookup[controller] : -1;
}

int MidiControllerMap::controllerForParameter (int index) const
{
    return index >= 0 && index < parameterCount ? controllerNumbers[index] : -1;
}
