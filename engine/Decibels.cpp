/*
 * Turns a linear gain into decibels; NaN also gives −100.
 */
#include "Decibels.h"

#include <cmath>

float gainToDecibels (float gain)
{
    if (! (gain > 0.00001f))
        return -100.0f;
    return 20.0f * std::log10 (gain);
}
