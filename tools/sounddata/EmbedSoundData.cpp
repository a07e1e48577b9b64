// Turns the thirteen sound files into a C++ source defining embeddedWavetableFiles (the twelve
// tables in the order given) and embeddedGrainFile (the last file).
#include <cstdio>
#include <string>
#include <vector>

namespace
{
bool readFile (const char* path, std::vector<unsigned char>& bytes)
{
    FILE* f = std::fopen (path, "rb");
    if (f == nullptr)
        return false;
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread (buffer, 1, sizeof (buffer), f)) > 0)
        bytes.insert (bytes.end(), buffer, buffer + n);
    const bool ok = std::ferror (f) == 0;
    std::fclose (f);
    return ok && ! bytes.empty();
}

void writeArray (FILE* out, const std::string& name, const std::vector<unsigned char>& bytes)
{
    std::fprintf (out, "alignas(4) const unsigned char %s[%zu] = {\n", name.c_str(), bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        std::fprintf (out, "%u,%s", bytes[i], (i % 32 == 31) ? "\n" : "");
    std::fprintf (out, "\n};\n");
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 15)
    {
        std::fprintf (stderr, "usage: %s <output.cpp> <12 table files> <grain file>\n", argv[0]);
        return 2;
    }
    const std::string outPath = argv[1];
    const std::string tempPath = outPath + ".part";
    FILE* out = std::fopen (tempPath.c_str(), "w");
    if (out == nullptr)
        return 1;

    std::fprintf (out, "// Generated from the sound data files; do not edit.\n#include \"EmbeddedSoundData.h\"\n\nnamespace\n{\n");
    std::vector<size_t> sizes;
    for (int i = 0; i < 13; ++i)
    {
        std::vector<unsigned char> bytes;
        if (! readFile (argv[2 + i], bytes))
        {
            std::fprintf (stderr, "cannot read %s\n", argv[2 + i]);
            std::fclose (out);
            std::remove (tempPath.c_str());
            return 1;
        }
        writeArray (out, "file" + std::to_string (i), bytes);
        sizes.push_back (bytes.size());
    }
    std::fprintf (out, "} // namespace\n\nconst EmbeddedFile embeddedWavetableFiles[embeddedWavetableCount] = {\n");
    for (int i = 0; i < 12; ++i)
        std::fprintf (out, "    { file%d, sizeof (file%d) },\n", i, i);
    std::fprintf (out, "};\n\nconst EmbeddedFile embeddedGrainFile = { file12, sizeof (file12) };\n");

    const bool ok = std::fclose (out) == 0;
    if (! ok || std::rename (tempPath.c_str(), outPath.c_str()) != 0)
        return 1;
    return 0;
}
