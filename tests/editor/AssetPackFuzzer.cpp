// The asset pack is outside data: any bytes must open (or not) without a fault, and every lookup,
// release and decode must stay within what the file holds. Odd first bytes use the input as the
// pack file itself; even ones wrap it into a well-formed pack (as a named image, a font and beside
// a real PNG), so the lookup, cache and decoders see it too.

#include "AssetPack.h"
#include "PackBytes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <cstring>

namespace
{
const juce::File& scratchFile()
{
    static const juce::File file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getChildFile ("sivo-assetpack-fuzz-" + juce::String (juce::Time::currentTimeMillis()) + ".qma");
    return file;
}

std::string realPng (std::uint8_t shade)
{
    juce::Image image (juce::Image::ARGB, 3, 2, true);
    image.setPixelAt (1, 1, juce::Colour (shade, (std::uint8_t) 40, (std::uint8_t) 200, shade));
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return std::string (static_cast<const char*> (out.getData()), out.getDataSize());
}

void exercise (AssetPack& pack, const std::vector<std::string>& names)
{
    for (const auto& name : names)
    {
        int assetSize = -1;
        const auto* bytes = static_cast<const std::uint8_t*> (pack.getAsset (name.c_str(), assetSize));
        if (bytes != nullptr)
        {
            // Touch every byte: ASan catches any block smaller than the size it reports.
            volatile std::uint8_t sum = 0;
            for (int i = 0; i < assetSize; ++i)
                sum = (std::uint8_t) (sum + bytes[i]);
            (void) sum;
        }
        else if (assetSize != 0)
        {
            __builtin_trap();
        }

        const auto image = loadImage (pack, name.c_str());
        if (image.isValid() && (image.getWidth() <= 0 || image.getHeight() <= 0))
            __builtin_trap();
        pack.releaseAsset (name.c_str());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    // JUCE stays up until the process ends: tearing it down from a static destructor runs after
    // JUCE's own statics are gone.
    static const auto* juce = new juce::ScopedJuceInitialiser_GUI();
    (void) juce;

    std::vector<std::string> names = { "led_red.png", "scale9_panel.png", "fonts/overpass-regular.ttf", "" };
    const bool wrap = size > 0 && (data[0] & 1) == 0;

    if (wrap)
    {
        const std::string input (reinterpret_cast<const char*> (data) + 1, size - 1);
        PackBytes pack;
        pack.add ("led_red.png", input).add ("fonts/overpass-regular.ttf", input).add ("real.png", realPng (size > 1 ? data[1] : 0));
        const auto bytes = pack.build();
        scratchFile().replaceWithData (bytes.data(), bytes.size());
        names.push_back ("real.png");
    }
    else
    {
        scratchFile().replaceWithData (data, size);
        // Names made from the input's own name field: whole, cut at a NUL, and longer than a field.
        if (size >= 32 + 70)
        {
            const char* field = reinterpret_cast<const char*> (data + 32);
            names.emplace_back (field, strnlen (field, 64));
            names.emplace_back (field, strnlen (field, 70));
        }
    }

    AssetPack pack (scratchFile());
    exercise (pack, names);
    if (wrap)
    {
        const auto font = loadFont (pack, "fonts/overpass-regular.ttf");
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font.withHeight (14.0f), "Sivo 1.2", 0.0f, 0.0f);
    }
    return 0;
}
