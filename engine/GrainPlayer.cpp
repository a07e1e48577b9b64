/*
 * Derives the grain reader's steps from the output rate and wraps far positions.
 */
#include "GrainPlayer.h"

#include <cmath>

void GrainPlayer::setSampleRate (double rate)
{
    if (! (std::isfinite (rate) && rate > 0.0))
        return;
    sampleRate = rate;
    increment = sourceRate / rate;
    rightLead = rightLeadSeconds * rate;
    rightLeadWraps = std::floor (rightLead / length) * length;
}

double GrainPlayer::wrapFar (double p) const
{
    const double len = (double) length;
    p = std::fmod (p, len);
    if (p < 0.0)
        p += len;
    // A tiny negative plus len can round to len itself; that gives 0, as NaN does.
    return p >= 0.0 && p < len ? p : 0.0;
}
