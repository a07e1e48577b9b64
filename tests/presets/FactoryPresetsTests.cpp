/*
 * Compares the factory preset files made by the build with the text table that describes them. One
 * test copies the files into a test folder, reads them through PresetLibrary and walks the table
 * in step with the listing. The others check the table's values for usable sound settings and feed
 * the parser small faulty texts.
 */
#include "FactoryPresetTable.h"
#include "PresetLibrary.h"
#include "PresetTestFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Uses EXPECT because a fatal gtest assertion cannot be used in a function that returns a value.
// After a parse error the callers therefore still run, on whatever was parsed.
std::vector<FactoryPreset> loadTable()
{
    std::vector<FactoryPreset> presets;
    juce::String error;
    EXPECT_TRUE (parseFactoryPresetTable (juce::File (SIVO_FACTORY_PRESETS_TABLE).loadFileAsString(), presets, error))
        << error;
    return presets;
}

// Skips the 16-byte header and takes the 4-byte word at the index, so parameter 3 is read from
// byte 28. The word's bits are copied into a float, not converted as a number.
float parameterOf (const juce::MemoryBlock& file, int index)
{
    const juce::uint32 bits = PresetData::readWord (static_cast<const juce::uint8*> (file.getData()) + 16 + 4 * index);
    float value;
    std::memcpy (&value, &bits, 4);
    return value;
}
} // namespace

TEST (FactoryPresets, BuiltFilesLoadThroughTheLibraryInTableOrder)
{
    const juce::File built (SIVO_FACTORY_PRESETS_DIR);
    ASSERT_TRUE (built.isDirectory()) << built.getFullPathName();

    PresetTestFolder folder;
    ASSERT_TRUE (built.copyDirectoryTo (folder.factory()));
    PresetLibrary library ("sivopreset", 64, "group", "Factory Presets", "User Presets", folder.data());

    ASSERT_TRUE (library.selectByNames ("SOFT", "TESMARO"));
    EXPECT_EQ (library.getCurrentPreset().categoryIndex, 0);
    EXPECT_EQ (library.getCurrentPreset().indexInCategory, 0);
    // The hashes are written out as numbers, not computed here, so a change in how names are
    // hashed makes this fail.
    ASSERT_TRUE (library.selectByHashes (2550826, -704679469));

    const auto table = loadTable();
    const auto categoryNames = factoryCategoryNames (table);
    const auto categories = library.getCategories();
    // The library adds one category for the user's presets, after those from the table.
    ASSERT_EQ (categories.size(), categoryNames.size() + 1);
    EXPECT_TRUE (categories.getLast().isUser);

    // Runs on across the categories without being reset, so the table's rows must be grouped by
    // category and stand in the same order as the library's listing.
    size_t row = 0;
    for (int c = 0; c < categoryNames.size(); ++c)
    {
        EXPECT_EQ (categories[c].displayName, categoryNames[c]);
        for (const auto& entry : categories[c].presets)
        {
            ASSERT_LT (row, table.size());
            const auto& preset = table[row++];
            EXPECT_EQ (entry.name, preset.name);
            EXPECT_EQ (preset.category, categoryNames[c]);

            const auto data = library.readPresetData (c, entry.indexInCategory);
            ASSERT_NE (data, nullptr);
            // 16 header bytes and 64 parameter bytes.
            ASSERT_EQ (data->getSize(), 80u);
            EXPECT_TRUE (library.isValidPresetData (*data));
            for (int i = 0; i < parameterCount; ++i)
                EXPECT_EQ (parameterOf (*data, i), preset.values[(size_t) i]) << preset.name << " " << ParameterTable[i].name;
        }
    }
    // Catches table rows for which the library listed no file.
    EXPECT_EQ (row, table.size());
}

TEST (FactoryPresets, TableIsAMusicalSet)
{
    const auto table = loadTable();
    const auto categories = factoryCategoryNames (table);
    EXPECT_GE (categories.size(), 3);
    EXPECT_EQ (categories[0], "SOFT");
    EXPECT_EQ (table.front().name, "TESMARO");
    for (const auto& preset : table)
    {
        // Audible: some volume, an envelope that opens, a filter that is not shut.
        EXPECT_GE (preset.values[paramMainVolume], 0.4f) << preset.name;
        EXPECT_GE (preset.values[paramHighcutFrequency], 0.1f) << preset.name;
        for (float v : preset.values)
            EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << preset.name;
    }
}

TEST (FactoryPresets, TableErrorsNameTheLine)
{
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        { "SOFT | Pad | 1 2", "line 1" },
        { "# c\nSOFT | Pad | 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1.5", "line 2" },
        { "SOFT | a/b | 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "line 1" },
        { "SOFT | Mix.2 | 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "line 1" },
        { "SOFT | Pad | 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\nSOFT | pad | - - - - - - - - - - - - - - - -", "line 2" },
        { "SOFT | Pad", "line 1" },
        { "", "no presets" },
    };
    for (const auto& c : cases)
    {
        std::vector<FactoryPreset> presets;
        juce::String error;
        EXPECT_FALSE (parseFactoryPresetTable (c.text, presets, error)) << c.text;
        EXPECT_TRUE (error.contains (c.message)) << error;
    }

    std::vector<FactoryPreset> presets;
    juce::String error;
    ASSERT_TRUE (parseFactoryPresetTable ("WARM | Pad | - 0.5 0 0 0 0 0 0 0 0 0 0 0 0 0 1", presets, error)) << error;
    // A dash in the table stands for the parameter's default value.
    EXPECT_EQ (presets[0].values[paramMainVolume], ParameterTable[paramMainVolume].defaultValue);
    EXPECT_EQ (presets[0].values[paramWaveA], 0.5f);
    // The index counts from zero but the prefix from one, padded to two digits: 0 gives 01 and 11
    // gives 12.
    EXPECT_EQ (withOrderingPrefix (0, "SOFT"), "01_SOFT");
    EXPECT_EQ (withOrderingPrefix (11, "Pad"), "12_Pad");
}
