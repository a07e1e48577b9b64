/*
 * Holds the parameter table to a second copy of its values written out here, then checks that a
 * channel passes the same values on. The first test follows each index through the table row, the
 * channel's description, the target and the engine value, so the order of the rows is tested along
 * with their contents. The second sets normalised values and reads back what the engine uses. Both
 * rest on one linear rule, minimum + (maximum - minimum) * normalised.
 */
#include "EngineTestSupport.h"
#include "ParameterTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace enginetest;

// Every row as the product defines it, and as the channel hands it to the engine: name, curve,
// default, range and controller; the engine starts each parameter at its default's engine value.
TEST (ParameterTable, EveryRowHoldsItsDefinition)
{
    struct Row { const char* name; float defaultValue, minimum, maximum; int controller; };
    // A row's position is its parameter index, so a row moved in the table has to move here too.
    const Row rows[parameterCount] = {
        { "Main Volume", 0.7f, 0.0f, 1.0f, 7 },        { "Wave A", 0.0f, 0.0f, 5.0f, 14 },
        { "Wave B", 0.0f, 0.0f, 5.0f, 15 },            { "Wave Morph", 0.5f, 0.0f, 1.0f, 16 },
        { "Wobble", 0.5f, 0.0f, 1.0f, 17 },            { "Noise", 0.15f, 0.0f, 1.0f, 18 },
        { "Grain", 0.5f, 0.0f, 1.0f, 19 },             { "Highcut Frequency", 0.5f, 0.0f, 1.0f, 20 },
        { "Highcut Resonance", 0.2f, 0.03f, 3.0f, 21 }, { "Attack", 0.2f, 0.0f, 1.0f, 22 },
        { "Release", 0.3f, 0.0f, 1.0f, 23 },           { "Chorus", 0.5f, 0.0f, 1.0f, 24 },
        { "Attack vel mod", 1.0f, 0.0f, 1.0f, 25 },    { "High cut vel mod", 1.0f, 0.0f, 1.0f, 26 },
        { "Volume vel mod", 1.0f, 0.0f, 1.0f, 27 },    { "Chorus Freq", 0.3f, 0.0f, 4.0f, 28 },
    };
    TestChannel c;
    ASSERT_EQ (c->getNumParameters(), parameterCount);
    std::set<int> controllers;
    for (int i = 0; i < parameterCount; ++i)
    {
        const Row& expected = rows[i];
        const ParameterTableRow& row = ParameterTable[i];
        SCOPED_TRACE (expected.name);
        EXPECT_STREQ (row.name, expected.name);
        EXPECT_EQ (row.curve, parameterCurveLinear);
        EXPECT_EQ (row.defaultValue, expected.defaultValue);
        EXPECT_EQ (row.minimum, expected.minimum);
        EXPECT_EQ (row.maximum, expected.maximum);
        EXPECT_EQ (row.controller, expected.controller);
        controllers.insert (row.controller);

        const ParameterInfo info = c->getParameterInfo (i);
        EXPECT_STREQ (info.name, expected.name);
        EXPECT_EQ (info.curve, parameterCurveLinear);
        EXPECT_EQ (info.defaultValue, expected.defaultValue);
        EXPECT_EQ (info.minimum, expected.minimum);
        EXPECT_EQ (info.maximum, expected.maximum);
        EXPECT_EQ (c->getParameterTarget (i), expected.defaultValue);
        // The default is a normalised position: Chorus Freq at 0.3 over 0 to 4 starts the engine
        // at 1.2, while its target stays 0.3.
        EXPECT_FLOAT_EQ (c->getParameterValue (i).asFloat,
                         expected.minimum + (expected.maximum - expected.minimum) * expected.defaultValue);
    }
    // The set drops duplicates, so two rows sharing a controller would leave it short.
    EXPECT_EQ (controllers.size(), (size_t) parameterCount) << "each controller drives one parameter";
    EXPECT_EQ (controllers.count (64), 0u) << "the sustain pedal drives no parameter";
}

// Normalised values reach the engine in its own units.
TEST (ParameterTable, NormalisedValuesReachTheEngineInItsUnits)
{
    struct Case { int index; float normalised; float expected; };
    // Resonance has a minimum above zero, which shows that the offset is added: 0.03 + 2.97 * 0.5
    // = 1.515, where scaling by the maximum alone would give 1.5.
    const Case cases[] = {
        { paramHighcutResonance, 0.5f, 1.515f },
        { paramHighcutResonance, 0.2f, 0.624f },
        { paramChorusFreq, 0.5f, 2.0f },
        { paramWaveA, 0.5f, 2.5f },
    };
    TestChannel c;
    for (const auto& k : cases)
    {
        // No block runs before the value is read back, so setParameter must take effect at once.
        c->setParameter (k.index, k.normalised);
        EXPECT_NEAR (c->getParameterValue (k.index).asFloat, k.expected, 1e-6f) << ParameterTable[k.index].name;
    }
}
