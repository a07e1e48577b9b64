/*
 * Assembles asset packs in memory and, when a test needs a real file, writes them to a temporary
 * one. A pack is a 32-byte header, then the 64-byte names, a table of positions, a table of sizes
 * and finally the data. Tests add entries, optionally set overrides, and then call build, which
 * leaves the object unchanged.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Asset-pack bytes built field by field, so tests can write well-formed packs and every kind of
// broken one.
struct PackBytes
{
    // The overrides change just the number written to the table. The data itself and the positions
    // of later entries still follow the real sizes, so one entry can be broken without moving the
    // rest.
    struct Entry
    {
        std::string name;          // copied into the 64-byte field (NUL-padded)
        std::string data;
        bool fillNameField = false; // 64 name bytes, no NUL
        bool overridePosition = false;
        std::uint32_t position = 0;
        bool overrideSize = false;
        std::uint32_t size = 0;
    };

    std::vector<Entry> entries;
    std::uint32_t tag = 0x716d6172;
    bool overrideCount = false;
    std::uint32_t count = 0;

    PackBytes& add (std::string name, std::string data)
    {
        Entry e;
        e.name = std::move (name);
        e.data = std::move (data);
        entries.push_back (std::move (e));
        return *this;
    }

    // Lowest byte first, whatever the byte order of the machine.
    static void put32 (std::string& out, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back ((char) ((v >> (8 * i)) & 0xff));
    }

    std::string build() const
    {
        std::string out;
        put32 (out, tag);
        // A false count changes this field alone; the tables keep one row for each real entry.
        put32 (out, overrideCount ? count : (std::uint32_t) entries.size());
        out.append (24, '\0');
        for (const auto& e : entries)
        {
            std::string field (64, '\0');
            if (e.fillNameField)
                field.assign (64, 'x');
            // Copies at most 64 bytes, so a name that long leaves no NUL. With fillNameField set,
            // the name overwrites the start of the x's.
            std::memcpy (field.data(), e.name.data(), std::min<size_t> (e.name.size(), 64));
            out += field;
        }
        // Each entry takes 72 bytes before the data: 64 of name, 4 of position and 4 of size. With
        // two entries the data starts at 176, and if the first holds 10 bytes the second starts at
        // 186.
        std::uint32_t position = (std::uint32_t) (32 + 72 * entries.size());
        std::vector<std::uint32_t> positions;
        for (const auto& e : entries)
        {
            positions.push_back (e.overridePosition ? e.position : position);
            position += (std::uint32_t) e.data.size();
        }
        for (auto p : positions)
            put32 (out, p);
        for (const auto& e : entries)
            put32 (out, e.overrideSize ? e.size : (std::uint32_t) e.data.size());
        for (const auto& e : entries)
            out += e.data;
        return out;
    }
};

// A file of the test's own in the temporary folder, removed afterwards.
struct TemporaryPackFile
{
    explicit TemporaryPackFile (const std::string& bytes)
        : file (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile ("sivo-pack-" + juce::Uuid().toString() + ".qma"))
    {
        file.replaceWithData (bytes.data(), bytes.size());
    }
    ~TemporaryPackFile() { file.deleteFile(); }

    const juce::File file;
};
