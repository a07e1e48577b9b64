/*
 * Runs a linear attack, decay, sustain and release over one Envelope. Triggering turns the
 * settings into sample counts and increments, and each step then adds the current stage's
 * increment to the level until its counter runs out. The release slope has to wait for the
 * release, as it depends on the level reached by then. The settings are shared by pointer, so they
 * must outlive the envelope.
 */
#include "Envelope.h"

#include <climits>
#include <cmath>

namespace
{
constexpr float minimumStageSetting = 0.0001f;

// Writes the raised value back through the reference, so the caller's settings change too. The
// minimum of 0.0001 lasts about 0.01 s, roughly 441 samples at 44100 Hz.
float raisedSetting (float& setting)
{
    // A non-finite setting would make a stage endless or NaN; it counts as the shortest stage.
    if (! (setting >= minimumStageSetting) || ! std::isfinite (setting))
        setting = minimumStageSetting;
    return setting;
}

// (int)(rate × sqrt(setting)), without ever converting a value an int cannot hold.
int32_t stageSamples (float sampleRate, float setting)
{
    const float samples = sampleRate * std::sqrt (setting);
    if (! (samples >= 0.0f))
        return 0;
    // As a float INT_MAX rounds up to 2^31, so >= also stops that value, which an int cannot hold.
    if (samples >= (float) INT_MAX)
        return INT_MAX;
    return (int32_t) samples;
}
} // namespace

void initEnvelope (Envelope* e, EnvelopeSettings* settings, float sampleRate)
{
    e->settings = settings;
    e->sampleRate = sampleRate;
    e->stage = envelopeIdle;
    e->level = 0.0f;
    e->counter = 0;
    e->releaseIncrement = 0.0;
}

void triggerEnvelope (Envelope* e)
{
    EnvelopeSettings& s = *e->settings;
    e->stage = envelopeIdle;

    // An attack that rounds to no samples at all still lasts one, so 1 / count stays finite.
    e->attackCount = stageSamples (e->sampleRate, raisedSetting (s.attack));
    if (e->attackCount < 1)
        e->attackCount = 1;
    e->attackIncrement = 1.0 / e->attackCount;

    e->decayCount = stageSamples (e->sampleRate, raisedSetting (s.decay));

    const float sustain = std::isfinite (s.sustain) && s.sustain > 0.0f ? s.sustain : 0.0f;
    // The sustain setting is square-rooted like the times: 0.25 holds at level 0.5.
    e->sustainLevel = std::sqrt (sustain);
    e->decayIncrement = e->decayCount > 0 ? -(1.0 - e->sustainLevel) * (1.0 / e->decayCount)
                                          : -(double) e->sustainLevel;

    e->releaseCount = stageSamples (e->sampleRate, raisedSetting (s.release));

    e->level = 0.0f;
    e->counter = 0;
    e->stage = envelopeAttack;
}

float stepEnvelopeStage (Envelope* e)
{
    // Sustain and idle never read the counter, so it only counts in the timed stages: a note held
    // for hours cannot overflow it.
    for (;;)
    {
        switch (e->stage)
        {
            case envelopeAttack:
                // With a count of 4, three calls return 0.25, 0.5 and 0.75; the fourth goes on
                // into decay within the same call, so no sample is repeated at the boundary.
                if (++e->counter != e->attackCount)
                {
                    e->level = (float) (e->level + e->attackIncrement);
                    return e->level;
                }
                e->stage = envelopeDecay;
                e->counter = 0;
                continue;

            case envelopeDecay:
                if (++e->counter < e->decayCount)
                {
                    e->level = (float) (e->level + e->decayIncrement);
                    return e->level;
                }
                e->stage = envelopeSustain;
                e->counter = 0;
                continue;

            case envelopeSustain:
                // A sustain of zero ends the envelope here, without waiting for a release.
                if (e->sustainLevel > 0.0f)
                    return e->level;
                e->stage = envelopeIdle;
                e->counter = 0;
                return 0.0f;

            case envelopeRelease:
                if (++e->counter >= e->releaseCount)
                {
                    e->stage = envelopeIdle;
                    e->counter = 0;
                    e->level = 0.0f;
                    return 0.0f;
                }
                e->level = (float) (e->level + e->releaseIncrement);
                return e->level;

            case envelopeIdle:
            default:
                return e->level;
        }
    }
}

void releaseEnvelope (Envelope* e)
{
    // A second release would restart the counter and stretch the fade.
    if (e->stage == envelopeIdle || e->stage == envelopeRelease)
        return;

    e->stage = envelopeRelease;
    e->counter = 0;
    // The slope starts from the current level, so a release during the attack does not jump: level
    // 0.5 over 100 samples falls 0.005 a sample.
    e->releaseIncrement = e->releaseCount > 0 ? -(e->level * (1.0f / (float) e->releaseCount))
                                              : -(double) e->level;
}
