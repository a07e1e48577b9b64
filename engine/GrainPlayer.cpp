#include "GrainPlayer.h"

#include <cmath>

void GrainPlayer::setSampleRate (double rate)
{
    if (! (std::isfinite (rate) && rate > 0.0))
        return;
    sampleRate = rate;
    increment = sourceRate / rate;
    rightOffset = wrap (rightLeadSeconds * rate);
}

double GrainPlayer::wrap (double p) const
{
    const double len = (double) length;
    if (p >= len)
        p -= len;
    else if (p < 0.0)
        p += len;
    if (p >= 0.0 && p < len)
        return p;
    p = std::fmod (p, len);
    if (p < 0.0)
        p += len;
    return p >= 0.0 && p < len ? p : 0.0;
}

void GrainPlayer::next (float& left, float& right)
{
    position = wrap (position + increment);
    const double rightPosition = wrap (position + rightOffset);
    left = std::fabs (data[(int64_t) stride * (int32_t) position]);
    right = std::fabs (data[(int64_t) stride * (int32_t) rightPosition]);
}
