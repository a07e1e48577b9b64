#pragma once

// Parameter banks built from the parameter table, fed as the channel feeds them, and the ramp step
// written directly from its definition, for tests to hold the bank's passes against.
#include "ParameterBank.h"
#include "ParameterTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace ramptest
{
struct BankDeleter { void operator() (ParameterBank* b) const { destroyParameterBank (b); } };
using BankPtr = std::unique_ptr<ParameterBank, BankDeleter>;

inline BankPtr makeTableBank (float rate = 44100.0f)
{
    BankPtr bank (createParameterBank (parameterCount, rate));
    for (int i = 0; i < parameterCount; ++i)
    {
        const auto& row = ParameterTable[i];
        initParameter (bank.get(), i, row.name, row.curve, row.defaultValue,
                       parameterValueFromFloat (row.minimum), parameterValueFromFloat (row.maximum));
    }
    return bank;
}

// What the channel does for a smoothed set.
inline void setSmoothed (ParameterBank* bank, int index, float value, float seconds)
{
    enableSmoothing (bank, index, seconds);
    setParameterValue (bank, index, value, true);
    markParameterChanged (bank, index);
}

// The ramp step written directly: a record that ramps is stepped and its value recomputed, every
// frame, with nothing skipped.
inline void directRampStep (ParameterRecord& r)
{
    if (r.ramping == 0)
        return;
    r.current += r.increment;
    if ((r.increment > 0.0f && r.current > r.target) || (r.increment < 0.0f && r.current < r.target))
    {
        r.current = r.target;
        r.ramping = 0;
        r.increment = 0.0f;
    }
    const float span = r.maximum.asFloat - r.minimum.asFloat;
    if (r.curve == parameterCurveLinear)
        r.value.asFloat = span * r.current + r.minimum.asFloat;
    else if (r.curve == parameterCurveSquared)
        r.value.asFloat = span * r.current * r.current + r.minimum.asFloat;
}

// One direct step of every listed record.
inline void directRampPass (ParameterBank* bank)
{
    for (uint32_t i = 0; i < bank->smoothingCount; ++i)
        directRampStep (bank->records[bank->smoothingList[i]]);
}

// Whether the direct step would leave the record exactly as it is.
inline bool directStepChangesNothing (const ParameterRecord& r)
{
    ParameterRecord stepped = r;
    directRampStep (stepped);
    return std::memcmp (&stepped.current, &r.current, sizeof (float)) == 0
        && std::memcmp (&stepped.increment, &r.increment, sizeof (float)) == 0
        && stepped.ramping == r.ramping && stepped.value.asInt == r.value.asInt;
}

// Every record's moving flag says what the direct step would do (change the record or not), and
// the bank counts the moving ones.
inline ::testing::AssertionResult motionIsKept (const ParameterBank* bank)
{
    uint32_t moving = 0;
    for (uint32_t i = 0; i < bank->count; ++i)
    {
        const ParameterRecord& r = bank->records[i];
        if (r.moving != (directStepChangesNothing (r) ? 0 : 1))
            return ::testing::AssertionFailure() << "record " << i << " has moving " << r.moving;
        moving += (uint32_t) r.moving;
    }
    if (moving != bank->movingCount)
        return ::testing::AssertionFailure() << moving << " records move, the bank counts " << bank->movingCount;
    return ::testing::AssertionSuccess();
}
} // namespace ramptest
