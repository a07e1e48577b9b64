#include "ParameterTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST (ParameterTable, MapsNormalisedValuesToEngineUnits)
{
    struct Case { int index; float normalised; float expected; };
    const Case cases[] = {
        { paramHighcutResonance, 0.5f, 1.515f },
        { paramHighcutResonance, 0.2f, 0.624f },
        { paramChorusFreq, 0.5f, 2.0f },
        { paramWaveA, 0.5f, 2.5f },
        { paramMainVolume, 0.7f, 0.7f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (parameterEngineValue (c.index, c.normalised), c.expected, 1e-6f) << ParameterTable[c.index].name;
}

TEST (ParameterTable, RowsAreUniqueAndWithinRange)
{
    std::set<std::string> names;
    std::set<int> controllers;
    for (const auto& row : ParameterTable)
    {
        names.insert (row.name);
        controllers.insert (row.controller);
        EXPECT_EQ (row.curve, parameterCurveLinear) << row.name;
        EXPECT_GE (row.defaultValue, 0.0f) << row.name;
        EXPECT_LE (row.defaultValue, 1.0f) << row.name;
        EXPECT_LT (row.minimum, row.maximum) << row.name;
    }
    EXPECT_EQ (names.size(), (size_t) parameterCount);
    EXPECT_EQ (controllers.size(), (size_t) parameterCount);
    EXPECT_EQ (controllers.count (64), 0u) << "the sustain pedal drives no parameter";
    EXPECT_STREQ (ParameterTable[0].name, "Main Volume");
    EXPECT_EQ (ParameterTable[0].controller, 7);
    EXPECT_STREQ (ParameterTable[15].name, "Chorus Freq");
    EXPECT_EQ (ParameterTable[15].controller, 28);
}
