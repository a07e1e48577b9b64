// Writes the instrument's thirteen sound files: bank<b>_table<t>.wav (b 1..2, t 0..5) and grain.wav.
#include "GrainTexture.h"
#include "SoundTables.h"
#include "WavFile.h"

#include <cstdio>
#include <string>

namespace
{
bool writeFile (const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen (path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite (bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed after a short write too; its result counts
    // because buffered bytes may fail only then.
    return std::fclose (f) == 0 && ok;
}
} // namespace

// Stops with 1 at the first file that fails, leaving those already written; a wrong argument count
// gives 2. The folder has to exist, as fopen does not create it.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];

    for (int bank = 0; bank < sounddata::banks; ++bank)
        for (int table = 0; table < sounddata::tablesPerBank; ++table)
        {
            // Banks count from 1 in the names and tables from 0: bank 1, table 3 gives
            // bank2_table3.wav.
            const std::string path = folder + "/bank" + std::to_string (bank + 1) + "_table" + std::to_string (table) + ".wav";
            if (! writeFile (path, sounddata::makeTableWav (sounddata::makeTable (bank, table).samples)))
            {
                std::fprintf (stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }

    const std::string grainPath = folder + "/grain.wav";
    if (! writeFile (grainPath, sounddata::makeGrainWav (sounddata::makeGrainTexture())))
    {
        std::fprintf (stderr, "cannot write %s\n", grainPath.c_str());
        return 1;
    }
    return 0;
}
