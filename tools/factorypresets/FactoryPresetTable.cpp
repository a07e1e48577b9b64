/*
 * Turns a text table of presets into numbered folders of preset files. Parsing checks each row as
 * it is read and the counts at the end, and stops at the first problem with a message. Writing
 * relies on those checks and does not repeat them, so the presets should come from a successful
 * parse. Both steps use the same category list, whose order of first appearance sets the folder
 * numbers.
 */
#include "FactoryPresetTable.h"

#include "PresetDataFormat.h"
#include "PresetFolders.h"
#include "PresetNames.h"
#include "ProductDataFolder.h"

#include <cstring>

namespace
{
bool isUsableName (const juce::String& name)
{
    // Factory names are shown as written, so they must survive the display rules unchanged.
    return PresetNames::isPortablePresetName (name, PresetData::fileExtension) && ! name.containsChar ('.')
           && name.trim() == name;
}

// Turns one token into a value, with "-" standing for the parameter's default. The value may have
// been overwritten even when this returns false.
bool parseValue (const juce::String& token, int index, float& value)
{
    if (token == "-")
    {
        value = ParameterTable[index].defaultValue;
        return true;
    }
    // The character check comes first because getFloatValue does not report bad input. It refuses
    // signs and exponents, so "-0.5" and "1e-3" fail, and comparing the first and last dot refuses
    // "0.5.1"; without a dot both searches give -1 and agree.
    if (! token.containsOnly ("0123456789.") || token.isEmpty() || token.indexOfChar ('.') != token.lastIndexOfChar ('.'))
        return false;
    value = token.getFloatValue();
    return value >= 0.0f && value <= 1.0f;
}
} // namespace

// When this returns false, presets may still hold the rows accepted before the error, so callers
// should go by the result and not by the list.
bool parseFactoryPresetTable (const juce::String& text, std::vector<FactoryPreset>& presets, juce::String& error)
{
    presets.clear();
    juce::StringArray lines;
    lines.addLines (text);

    for (int lineIndex = 0; lineIndex < lines.size(); ++lineIndex)
    {
        const juce::String line = lines[lineIndex].trim();
        if (line.isEmpty() || line.startsWithChar ('#'))
            continue;

        // Skipped blank and comment lines still count, so the number matches the line in the text.
        const juce::String where = "line " + juce::String (lineIndex + 1) + ": ";
        juce::StringArray fields;
        fields.addTokens (line, "|", "");
        if (fields.size() != 3)
        {
            error = where + "expected category | name | values";
            return false;
        }

        FactoryPreset preset;
        preset.category = fields[0].trim();
        preset.name = fields[1].trim();
        if (! isUsableName (preset.category) || ! isUsableName (preset.name))
        {
            error = where + "category and name must be plain file names without \".\"";
            return false;
        }

        juce::StringArray tokens;
        tokens.addTokens (fields[2], " \t", "");
        // Runs of spaces or tabs produce empty tokens, which would upset the count: "0.5", two
        // spaces and "1" split into three.
        tokens.removeEmptyStrings();
        if (tokens.size() != parameterCount)
        {
            error = where + "expected " + juce::String (parameterCount) + " values, found " + juce::String (tokens.size());
            return false;
        }
        for (int i = 0; i < parameterCount; ++i)
        {
            if (! parseValue (tokens[i], i, preset.values[(size_t) i]))
            {
                error = where + "\"" + ParameterTable[i].name + "\" must be a number from 0 to 1 or \"-\"";
                return false;
            }
        }

        // Each row is compared with all accepted ones. After "Pads | Glow", a row in "pads" fails
        // on the category and "Pads | glow" fails as a duplicate, but "Keys | Glow" is accepted.
        for (const auto& other : presets)
        {
            if (PresetNames::equalsFoldingAsciiCase (other.category, preset.category)
                && other.category != preset.category)
            {
                error = where + "category \"" + preset.category + "\" differs from \"" + other.category + "\" only in case";
                return false;
            }
            if (other.category == preset.category && PresetNames::equalsFoldingAsciiCase (other.name, preset.name))
            {
                error = where + "preset \"" + preset.name + "\" appears twice in \"" + preset.category + "\"";
                return false;
            }
        }
        presets.push_back (preset);
    }

    if (presets.empty())
    {
        error = "the table holds no presets";
        return false;
    }
    const juce::StringArray categories = factoryCategoryNames (presets);
    // 99 is the largest number that fits the two-digit prefix; "100_" would sort as text before
    // "11_" and break the order.
    if (categories.size() > 99)
    {
        error = "at most 99 categories";
        return false;
    }
    for (const auto& category : categories)
    {
        int count = 0;
        for (const auto& preset : presets)
            count += preset.category == category ? 1 : 0;
        if (count > 99)
        {
            error = "at most 99 presets in \"" + category + "\"";
            return false;
        }
    }
    return true;
}

// Rows of one category need not be adjacent: the first one fixes its place and later ones add
// nothing.
juce::StringArray factoryCategoryNames (const std::vector<FactoryPreset>& presets)
{
    juce::StringArray names;
    for (const auto& preset : presets)
        names.addIfNotAlreadyThere (preset.category);
    return names;
}

// Takes a zero-based position: 0 gives "01_" and 9 gives "10_" before the name.
juce::String withOrderingPrefix (int position, const juce::String& name)
{
    return juce::String (position + 1).paddedLeft ('0', 2) + "_" + name;
}

juce::MemoryBlock makeFactoryPresetFile (const FactoryPreset& preset)
{
    // Zero-filled, so bytes that the parameter loop does not reach have a fixed value.
    juce::MemoryBlock block ((size_t) PresetData::parameterPartSize, true);
    auto* bytes = static_cast<juce::uint8*> (block.getData());
    for (int i = 0; i < parameterCount; ++i)
    {
        juce::uint32 bits = 0;
        // Copies the float's bit pattern, not its numeric value: 1.0f becomes 0x3f800000. Using
        // memcpy avoids reading the float through a pointer of another type.
        std::memcpy (&bits, &preset.values[(size_t) i], sizeof (bits));
        PresetData::writeWord (bytes + 4 * i, bits);
    }
    PresetData::addHeader (block, PresetDataHeader::currentVersion);
    return block;
}

// Stops at the first file that fails and leaves those already written. Nothing here deletes files
// that were in the folder before.
bool writeFactoryPresets (const std::vector<FactoryPreset>& presets, const juce::File& folder, juce::String& error)
{
    if (! folder.createDirectory())
    {
        error = "cannot create " + folder.getFullPathName();
        return false;
    }

    const PresetFolders output (ProductDataFolder::productName, {}, folder);
    const juce::StringArray categories = factoryCategoryNames (presets);
    for (int c = 0; c < categories.size(); ++c)
    {
        const juce::String folderName = withOrderingPrefix (c, categories[c]);
        int position = 0;
        for (const auto& preset : presets)
        {
            if (preset.category != categories[c])
                continue;
            // The position advances only for presets of this category, so numbering starts at 01
            // in each folder and has no gaps even when the table mixes categories.
            const juce::String fileName = withOrderingPrefix (position++, preset.name) + "." + PresetData::fileExtension;
            if (! output.writeFile (folderName, fileName, makeFactoryPresetFile (preset)))
            {
                error = "cannot write " + folderName + "/" + fileName;
                return false;
            }
        }
    }
    return true;
}
