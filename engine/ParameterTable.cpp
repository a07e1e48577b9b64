/*
 * Supplies the constant default, range and controller of each parameter, which other code looks up
 * by row index.
 */
#include "ParameterTable.h"

// Rows must stay in ParameterIndex order, since nothing here ties a name to its index. Defaults
// are normalised, not engine units: Highcut Resonance at 0.2 on 0.03 to 3.0 means 0.03 + 0.2 *
// 2.97 = 0.624. A missing row would still compile, as a zeroed entry.
const ParameterTableRow ParameterTable[parameterCount] = {
    { "Main Volume",       parameterCurveLinear, 0.7f,  0.0f,  1.0f, 7 },
    { "Wave A",            parameterCurveLinear, 0.0f,  0.0f,  5.0f, 14 },
    { "Wave B",            parameterCurveLinear, 0.0f,  0.0f,  5.0f, 15 },
    { "Wave Morph",        parameterCurveLinear, 0.5f,  0.0f,  1.0f, 16 },
    { "Wobble",            parameterCurveLinear, 0.5f,  0.0f,  1.0f, 17 },
    { "Noise",             parameterCurveLinear, 0.15f, 0.0f,  1.0f, 18 },
    { "Grain",             parameterCurveLinear, 0.5f,  0.0f,  1.0f, 19 },
    { "Highcut Frequency", parameterCurveLinear, 0.5f,  0.0f,  1.0f, 20 },
    { "Highcut Resonance", parameterCurveLinear, 0.2f,  0.03f, 3.0f, 21 },
    { "Attack",            parameterCurveLinear, 0.2f,  0.0f,  1.0f, 22 },
    { "Release",           parameterCurveLinear, 0.3f,  0.0f,  1.0f, 23 },
    { "Chorus",            parameterCurveLinear, 0.5f,  0.0f,  1.0f, 24 },
    { "Attack vel mod",    parameterCurveLinear, 1.0f,  0.0f,  1.0f, 25 },
    { "High cut vel mod",  parameterCurveLinear, 1.0f,  0.0f,  1.0f, 26 },
    { "Volume vel mod",    parameterCurveLinear, 1.0f,  0.0f,  1.0f, 27 },
    { "Chorus Freq",       parameterCurveLinear, 0.3f,  0.0f,  4.0f, 28 },
};
