#pragma once

#include <cstdint>

// The engine's smoothed view of its parameters: plain records and free functions, bank first.
// Allocates only in createParameterBank.

enum ParameterCurve : int32_t
{
    parameterCurveLinear = 0,
    parameterCurveInteger = 1,
    parameterCurveSquared = 2
};

// The engine's 32-bit value word: a float for the linear and squared curves, an integer for the
// integer curve.
union ParameterValue
{
    // The word itself does not say which member is live; check the record's curve before choosing
    // one.
    float asFloat;
    int32_t asInt;
};

inline ParameterValue parameterValueFromFloat (float v) { ParameterValue p; p.asFloat = v; return p; }
inline ParameterValue parameterValueFromInt (int32_t v) { ParameterValue p; p.asInt = v; return p; }

struct ParameterRecord
{
    ParameterValue minimum;
    ParameterValue maximum;
    float target;
    int32_t smoothing;
    float current;
    float increment;
    float smoothingTime;
    int32_t ramping;
    ParameterValue value;
    ParameterValue mappedTarget;
    ParameterCurve curve;
    const char* name;
    int32_t changed;
    // 1 while the next ramp step would change the record (isParameterRampStill is false); kept
    // by every operation that changes what that step would do, so the steps need not ask.
    int32_t moving;
};

struct ParameterBank
{
    ParameterRecord* records;
    int32_t* changedList;
    uint32_t changedCount;
    int32_t* smoothingList;
    uint32_t smoothingCount;
    float rate;
    uint32_t count;
    float* snapshot;
    uint32_t movingCount;  // records whose moving flag is 1
};

ParameterBank* createParameterBank (unsigned count, float rate);
void destroyParameterBank (ParameterBank* bank);

void initParameter (ParameterBank* bank, int index, const char* name, ParameterCurve curve,
                    float defaultValue, ParameterValue minimum, ParameterValue maximum);
void updateMappedValue (ParameterRecord* record);
float normaliseParameterValue (const ParameterBank* bank, int index, ParameterValue value);
void setParameterValue (ParameterBank* bank, int index, float normalisedValue, bool smooth);
void setSmoothingTime (ParameterBank* bank, int index, float seconds);
void enableSmoothing (ParameterBank* bank, int index, float seconds);
void setParameterRange (ParameterBank* bank, int index, ParameterValue minimum, ParameterValue maximum);
bool isContinuousParameter (const ParameterBank* bank, int index);

void markParameterChanged (ParameterBank* bank, int index);
void clearChangedParameters (ParameterBank* bank);
const int32_t* takeChangedParameters (ParameterBank* bank, unsigned* count);

const float* getParameterTargets (ParameterBank* bank);
void setParameterTargets (ParameterBank* bank, const float* values);
void setParameterBankRate (ParameterBank* bank, float rate);

void advanceParameterRamps (ParameterBank* bank);
// The next ramp step would leave the record exactly as it is: no ramp runs, or its step is too
// small to move the position (0, or below half a float step there) and the value already follows
// the position. The records keep the answer as their moving flag.
bool isParameterRampStill (const ParameterRecord* record);
// No record would change at the next ramp step.
inline bool parameterRampsAreStill (const ParameterBank* bank) { return bank->movingCount == 0; }
