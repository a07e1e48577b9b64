// Writes the factory preset files from the table: sivo-factory-presets <table> <output folder>.
#include "FactoryPresetTable.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: sivo-factory-presets <table> <output folder>\n";
        return 2;
    }

    // getChildFile returns an absolute path unchanged, so both arguments may be relative or
    // absolute.
    const auto absolute = [] (const char* path)
    { return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path)); };
    const juce::File table = absolute (argv[1]);
    const juce::File output = absolute (argv[2]);

    std::vector<FactoryPreset> presets;
    juce::String error;
    // Failures travel through error alone: a missing table or a parse failure skips the writing,
    // and the exit code below depends on error being non-empty, not on the result of
    // writeFactoryPresets.
    if (! table.existsAsFile())
        error = "cannot read " + table.getFullPathName();
    else if (parseFactoryPresetTable (table.loadFileAsString(), presets, error))
        writeFactoryPresets (presets, output, error);

    if (error.isNotEmpty())
    {
        std::cerr << table.getFileName() << ": " << error << "\n";
        return 1;
    }
    return 0;
}
