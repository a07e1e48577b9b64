/*
 * Keeps each parameter as a normalised position and maps it through its curve to engine units,
 * either in one jump or by a ramp that moves one step per advanceParameterRamps call. A set stores
 * the target and its mapped value; a smoothed set also derives the increment that those steps add
 * until the target is passed. Two index lists, one of changed records and one of records with
 * smoothing enabled, spare the callers a scan of the whole bank. Operations that alter a ramp
 * finish with updateMotion, which keeps movingCount in step with the records' flags. initParameter
 * comes before enableSmoothing, because it clears the smoothing flag.
 */
#include "ParameterBank.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
bool isValidIndex (const ParameterBank* bank, int index)
{
    // A bank of count 0 accepts no index, although its arrays then hold one element.
    return bank != nullptr && index >= 0 && (unsigned) index < bank->count;
}

bool rangeIsFinite (ParameterCurve curve, ParameterValue minimum, ParameterValue maximum)
{
    // Integer bounds skip the test because their words hold integer bits, some of which would read
    // as NaN or infinity through asFloat.
    return curve == parameterCurveInteger || (std::isfinite (minimum.asFloat) && std::isfinite (maximum.asFloat));
}

// Maps any position on the ramp, where updateMappedValue maps the target. With a range of 20 to
// 120, position 0.5 gives 70 on the linear curve and 100 x 0.25 + 20 = 45 on the squared one.
float engineValueAt (const ParameterRecord& r, float position)
{
    const float span = r.maximum.asFloat - r.minimum.asFloat;
    if (r.curve == parameterCurveSquared)
        return span * position * position + r.minimum.asFloat;
    return span * position + r.minimum.asFloat;
}

// The ramp length in samples; a smoothing time shorter than one sample still takes one,
// so a zero or non-finite length never reaches the division.
float rampSamples (float seconds, float rate)
{
    const float samples = seconds * rate;
    return samples >= 1.0f && std::isfinite (samples) ? samples : 1.0f;
}

// Compares representations, not numbers: 0.0 and -0.0 differ, and a NaN matches itself if its bits
// do.
bool sameBits (float a, float b)
{
    uint32_t x, y;
    std::memcpy (&x, &a, sizeof x);
    std::memcpy (&y, &b, sizeof y);
    return x == y;
}

// The step's end test: the position has passed the target in the ramp's direction.
bool rampEndsAt (const ParameterRecord& r, float position)
{
    // Both comparisons are strict, so a ramp that lands exactly on its target runs one more step
    // before it ends. An increment of 0 never ends.
    return (r.increment > 0.0f && position > r.target) || (r.increment < 0.0f && position < r.target);
}

// A running ramp whose next step leaves its position as it is and does not end: a step of 0, or
// one below half a float step at the position. It then stays so until the next set.
bool rampPositionStays (const ParameterRecord& r)
{
    // At position 0.5 an increment of 1e-8 is rounded away, since neighbouring floats there lie
    // about 6e-8 apart above and 3e-8 below.
    const float next = r.current + r.increment;
    return r.ramping != 0 && sameBits (next, r.current) && ! rampEndsAt (r, next);
}

// After anything that may change what the next ramp step would do: the moving flag and the
// bank's count of moving records follow.
void updateMotion (ParameterBank* bank, ParameterRecord& r)
{
    // Only a change of state touches the count, so repeated calls for an unchanged record are
    // harmless.
    const int32_t moving = isParameterRampStill (&r) ? 0 : 1;
    if (moving == r.moving)
        return;
    r.moving = moving;
    if (moving == 1)
        ++bank->movingCount;
    else
        --bank->movingCount;
}

bool isUsableRate (float rate) { return std::isfinite (rate) && rate > 0.0f; }
float finiteOrZero (float v) { return std::isfinite (v) ? v : 0.0f; }

constexpr float fallbackRate = 44100.0f;
} // namespace

ParameterBank* createParameterBank (unsigned count, float rate)
{
    auto* bank = (ParameterBank*) std::malloc (sizeof (ParameterBank));
    if (bank == nullptr)
        return nullptr;

    // At least one element, because calloc may return null for a size of 0 and the check below
    // would take that for a failure.
    const size_t n = count > 0 ? count : 1;
    // Zeroed records start with moving at 0, which agrees with movingCount when initParameter
    // first calls updateMotion.
    bank->records = (ParameterRecord*) std::calloc (n, sizeof (ParameterRecord));
    bank->changedList = (int32_t*) std::calloc (n, sizeof (int32_t));
    bank->smoothingList = (int32_t*) std::calloc (n, sizeof (int32_t));
    bank->snapshot = (float*) std::calloc (n, sizeof (float));
    bank->changedCount = 0;
    bank->smoothingCount = 0;
    bank->movingCount = 0;
    bank->rate = isUsableRate (rate) ? rate : fallbackRate;
    bank->count = count;

    // Some of the four allocations may have succeeded. All four pointers are assigned by now, and
    // free accepts null, so the destroy call can release whatever there is.
    if (bank->records == nullptr || bank->changedList == nullptr || bank->smoothingList == nullptr
        || bank->snapshot == nullptr)
    {
        destroyParameterBank (bank);
        return nullptr;
    }
    return bank;
}

void destroyParameterBank (ParameterBank* bank)
{
    if (bank == nullptr)
        return;
    std::free (bank->records);
    std::free (bank->changedList);
    std::free (bank->smoothingList);
    std::free (bank->snapshot);
    std::free (bank);
}

void initParameter (ParameterBank* bank, int index, const char* name, ParameterCurve curve,
                    float defaultValue, ParameterValue minimum, ParameterValue maximum)
{
    if (! isValidIndex (bank, index))
        return;

    ParameterRecord& r = bank->records[index];
    // Only the pointer is kept, so the name must outlive the bank.
    r.name = name;
    r.curve = curve;
    // One non-finite bound discards both, and the parameter then maps every position to 0.
    r.minimum = rangeIsFinite (curve, minimum, maximum) ? minimum : parameterValueFromInt (0);
    r.maximum = rangeIsFinite (curve, minimum, maximum) ? maximum : parameterValueFromInt (0);
    r.changed = 0;
    r.smoothing = 0;
    r.smoothingTime = 0.0f;
    r.target = r.current = std::isfinite (defaultValue) ? defaultValue : 0.0f;
    r.increment = 0.0f;
    r.ramping = 0;
    updateMappedValue (&r);
    // updateMappedValue sets the value itself only for the integer curve; the other curves need
    // this copy.
    r.value = r.mappedTarget;
    updateMotion (bank, r);
}

void updateMappedValue (ParameterRecord* record)
{
    ParameterRecord& r = *record;
    switch (r.curve)
    {
        case parameterCurveLinear:
            r.mappedTarget.asFloat = (r.maximum.asFloat - r.minimum.asFloat) * r.target + r.minimum.asFloat;
            break;
        case parameterCurveSquared:
            r.mappedTarget.asFloat = (r.maximum.asFloat - r.minimum.asFloat) * r.target * r.target + r.minimum.asFloat;
            break;
        case parameterCurveInteger:
        {
            const float mapped = (float) r.minimum.asInt + (float) (r.maximum.asInt - r.minimum.asInt) * r.target;
            // The cast truncates: over 0 to 5, position 0.5 maps to 2.5 and gives 2, and 5 is
            // reached only at position 1.
            r.mappedTarget.asInt = (int32_t) mapped;
            // Integers have no values in between, so the value jumps even when a ramp is running;
            // the ramp steps leave it alone.
            r.value = r.mappedTarget;
            break;
        }
        default:
            break;
    }
}

float normaliseParameterValue (const ParameterBank* bank, int index, ParameterValue value)
{
    if (! isValidIndex (bank, index))
        return 0.0f;

    const ParameterRecord& r = bank->records[index];
    switch (r.curve)
    {
        case parameterCurveLinear:
        case parameterCurveSquared:
        {
            const float span = r.maximum.asFloat - r.minimum.asFloat;
            // An empty range maps every position to one value, so none can be recovered, and the
            // division must not run.
            if (span == 0.0f)
                return 0.0f;
            const float linear = (value.asFloat - r.minimum.asFloat) / span;
            // The root undoes the squared curve: 45 in a range of 20 to 120 gives 0.25, hence
            // position 0.5.
            return r.curve == parameterCurveLinear ? linear : std::sqrt (linear);
        }
        case parameterCurveInteger:
        {
            const int32_t span = r.maximum.asInt - r.minimum.asInt;
            if (span == 0)
                return 0.0f;
            return ((float) value.asInt - (float) r.minimum.asInt) / (float) span;
        }
        default:
            return 0.0f;
    }
}

void setParameterValue (ParameterBank* bank, int index, float normalisedValue, bool smooth)
{
    if (! isValidIndex (bank, index) || ! std::isfinite (normalisedValue))
        return;

    ParameterRecord& r = bank->records[index];
    r.target = normalisedValue;

    // Without enableSmoothing a smooth request jumps, because the ramp steps visit only the
    // records in smoothingList.
    if (smooth && r.smoothing == 1)
    {
        // From 0.2 to 0.7 in 0.01 s at 44100 Hz the step is 0.5 / 441, about 0.00113. Setting the
        // present position again gives a step of 0.
        r.increment = (normalisedValue - r.current) / rampSamples (r.smoothingTime, bank->rate);
        r.ramping = 1;
        updateMappedValue (&r);
        updateMotion (bank, r);
        return;
    }

    r.current = normalisedValue;
    r.increment = 0.0f;
    r.ramping = 0;
    updateMappedValue (&r);
    r.value = r.mappedTarget;
    updateMotion (bank, r);
}

void setSmoothingTime (ParameterBank* bank, int index, float seconds)
{
    // Counts from the next smoothed set; a running ramp keeps the increment it was given.
    if (isValidIndex (bank, index))
        bank->records[index].smoothingTime = finiteOrZero (seconds);
}

void enableSmoothing (ParameterBank* bank, int index, float seconds)
{
    if (! isValidIndex (bank, index))
        return;

    ParameterRecord& r = bank->records[index];
    // While the flag is set, further calls change only the time. An index listed twice would have
    // its ramp stepped twice per frame.
    if (r.smoothing == 0)
    {
        r.smoothing = 1;
        bank->smoothingList[bank->smoothingCount++] = index;
    }
    r.smoothingTime = finiteOrZero (seconds);
}

void setParameterRange (ParameterBank* bank, int index, ParameterValue minimum, ParameterValue maximum)
{
    if (! isValidIndex (bank, index))
        return;

    ParameterRecord& r = bank->records[index];
    if (! rangeIsFinite (r.curve, minimum, maximum))
        return;
    r.minimum = minimum;
    r.maximum = maximum;
    updateMappedValue (&r);
    // A ramp that stands still is skipped by the ramp steps, so its value follows the range here,
    // where its next step would have put it.
    if (rampPositionStays (r) && r.curve != parameterCurveInteger)
        r.value.asFloat = engineValueAt (r, r.current);
    updateMotion (bank, r);
}

bool isParameterRampStill (const ParameterRecord* record)
{
    const ParameterRecord& r = *record;
    if (r.ramping == 0)
        return true;
    // Even at a fixed position a record counts as moving until its value agrees with that
    // position; the next step recomputes the value and updateMotion then drops it.
    return rampPositionStays (r)
        && (r.curve == parameterCurveInteger || sameBits (r.value.asFloat, engineValueAt (r, r.current)));
}

bool isContinuousParameter (const ParameterBank* bank, int index)
{
    return isValidIndex (bank, index) && bank->records[index].curve != parameterCurveInteger;
}

void markParameterChanged (ParameterBank* bank, int index)
{
    if (! isValidIndex (bank, index))
        return;

    ParameterRecord& r = bank->records[index];
    // The flag keeps an index from being listed again before the next clear, as the list has one
    // slot per record.
    if (r.changed == 1)
        return;
    r.changed = 1;
    bank->changedList[bank->changedCount++] = index;
}

void clearChangedParameters (ParameterBank* bank)
{
    for (uint32_t i = 0; i < bank->changedCount; ++i)
        bank->records[bank->changedList[i]].changed = 0;
    bank->changedCount = 0;
}

const int32_t* takeChangedParameters (ParameterBank* bank, unsigned* count)
{
    *count = bank->changedCount;
    // Clearing resets flags and count but leaves the indices in the array, so the returned list
    // can still be read. The next mark overwrites it from the front.
    clearChangedParameters (bank);
    return bank->changedList;
}

const float* getParameterTargets (ParameterBank* bank)
{
    // The result is the bank's own buffer, overwritten by the next call.
    for (uint32_t i = 0; i < bank->count; ++i)
        bank->snapshot[i] = bank->records[i].target;
    return bank->snapshot;
}

void setParameterTargets (ParameterBank* bank, const float* values)
{
    // The array must hold count floats. Each finite entry ends its parameter's ramp; a non-finite
    // one is ignored.
    for (uint32_t i = 0; i < bank->count; ++i)
        setParameterValue (bank, (int) i, values[i], false);
}

void setParameterBankRate (ParameterBank* bank, float rate)
{
    if (isUsableRate (rate))
        bank->rate = rate;
    // Increments were worked out for the old rate, so every parameter jumps to its target. This
    // happens even when the new rate was refused.
    setParameterTargets (bank, getParameterTargets (bank));
}

void advanceParameterRamps (ParameterBank* bank)
{
    // The processor sets every parameter at every block, mostly to where it stands: such ramps
    // stand still, and a frame in which none moves costs nothing here.
    if (bank->movingCount == 0)
        return;
    for (uint32_t i = 0; i < bank->smoothingCount; ++i)
    {
        ParameterRecord& r = bank->records[bank->smoothingList[i]];
        if (r.moving == 0)
            continue;

        r.current += r.increment;
        // The step that passes the target is replaced by the target itself, so no overshoot
        // reaches the value computed below.
        if (rampEndsAt (r, r.current))
        {
            r.current = r.target;
            r.ramping = 0;
            r.increment = 0.0f;
        }
        if (r.curve != parameterCurveInteger)
            r.value.asFloat = engineValueAt (r, r.current);
        // The ramp may have ended or stopped moving here. Lowering movingCount inside the loop is
        // harmless, since the loop runs over smoothingCount.
        updateMotion (bank, r);
    }
}
