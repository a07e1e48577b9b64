// Draws the editor's artwork and writes the asset pack (and a contact sheet of its images).
// Usage: sivo_generate_assets <pack out> <contact sheet out> <fonts folder>

#include "Artwork.h"
#include "AssetPackWriter.h"
#include "ContactSheet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <stdexcept>

namespace
{
// packName is the entry's key inside the pack; fileName is looked up in the fonts folder and also
// decides which typeface slot the font fills.
struct FontFile
{
    const char* packName;
    const char* fileName;
};

constexpr FontFile fontFiles[] = {
    { "fonts/overpass-regular.ttf", "Overpass-Regular.ttf" },
    { "fonts/overpass-semibold.ttf", "Overpass-SemiBold.ttf" },
    { "fonts/overpass-mono-semibold.ttf", "OverpassMono-SemiBold.ttf" },
};

// The false argument replaces the block's contents instead of appending. The stream trims the
// block when it is destroyed, so the size is exact once this returns.
bool encodePng (const juce::Image& image, juce::MemoryBlock& out)
{
    juce::MemoryOutputStream stream (out, false);
    juce::PNGImageFormat png;
    return png.writeImageToStream (image, stream);
}

// juce::File expects an absolute path, so a relative argument is resolved against the working
// directory; an absolute one passes through getChildFile unchanged.
juce::File absoluteFile (const char* path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path));
}
} // namespace

// Loads the fonts, draws the artwork with them, encodes it, then writes the pack and finally the
// contact sheet. Wrong usage returns 2 and a failed step returns 1.
int main (int argc, char* argv[])
{
    if (argc != 4)
    {
        std::cerr << "usage: sivo_generate_assets <pack out> <contact sheet out> <fonts folder>\n";
        return 2;
    }

    // Declared before the fonts and images so that it is destroyed after them, keeping JUCE
    // initialised for as long as they exist.
    juce::ScopedJuceInitialiser_GUI juce;
    const auto packFile = absoluteFile (argv[1]);
    const auto sheetFile = absoluteFile (argv[2]);
    const auto fontsFolder = absoluteFile (argv[3]);

    std::vector<AssetPackEntry> entries;
    ArtworkFonts fonts;
    for (const auto& font : fontFiles)
    {
        AssetPackEntry entry { font.packName, {} };
        const auto file = fontsFolder.getChildFile (font.fileName);
        // An empty file is treated like an unreadable one, and the program stops before any output
        // is written.
        if (! file.loadFileAsData (entry.data) || entry.data.getSize() == 0)
        {
            std::cerr << "cannot read " << file.getFullPathName() << "\n";
            return 1;
        }
        // The typeface is made from the same bytes that go into the pack, so this has to come
        // before the entry is moved away below.
        auto typeface = juce::Typeface::createSystemTypefaceFor (entry.data.getData(), entry.data.getSize());
        // A file name matching neither test falls through to the mono slot, so another row in
        // fontFiles needs its own branch here.
        if (juce::String (font.fileName) == "Overpass-Regular.ttf")
            fonts.regular = typeface;
        else if (juce::String (font.fileName) == "Overpass-SemiBold.ttf")
            fonts.semiBold = typeface;
        else
            fonts.monoSemiBold = typeface;
        entries.push_back (std::move (entry));
    }

    ArtworkList images;
    try
    {
        images = drawArtwork (fonts);
    }
    catch (const std::exception& e)
    {
        std::cerr << e.what() << "\n";
        return 1;
    }
    // The PNG copies are kept apart from the drawn images, which the contact sheet needs again at
    // the end.
    std::vector<AssetPackEntry> imageEntries;
    for (const auto& art : images)
    {
        AssetPackEntry entry { art.name, {} };
        if (! encodePng (art.image, entry.data))
        {
            std::cerr << "cannot encode " << art.name << "\n";
            return 1;
        }
        imageEntries.push_back (std::move (entry));
    }
    // Images first, fonts last: the order only decides where the bytes lie.
    for (auto& fontEntry : entries)
        imageEntries.push_back (std::move (fontEntry));

    juce::MemoryBlock pack;
    if (! writeAssetPack (imageEntries, pack))
    {
        std::cerr << "asset names must be unique and at most 63 bytes\n";
        return 1;
    }

    // The result is not checked here: if the folder cannot be made, the write that follows fails
    // and reports it.
    packFile.getParentDirectory().createDirectory();
    // The data goes to a temporary file that then replaces the target, so a failed write does not
    // leave a half-written pack.
    if (! packFile.replaceWithData (pack.getData(), pack.getSize()))
    {
        std::cerr << "cannot write " << packFile.getFullPathName() << "\n";
        return 1;
    }

    juce::MemoryBlock sheet;
    sheetFile.getParentDirectory().createDirectory();
    // The pack is already on disk by now, so a failure here returns 1 but leaves the new pack in
    // place.
    if (! encodePng (drawContactSheet (images, fonts), sheet) || ! sheetFile.replaceWithData (sheet.getData(), sheet.getSize()))
    {
        std::cerr << "cannot write " << sheetFile.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "asset pack: " << imageEntries.size() << " entries, " << pack.getSize() << " bytes\n";
    return 0;
}
