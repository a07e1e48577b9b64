// The asset pack is outside data: any bytes must open (or not) without a fault, and every lookup,
// release and decode must stay within what the file holds.

#include "AssetPack.h"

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
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static juce::ScopedJuceInitialiser_GUI juce;

    scratchFile().replaceWithData (data, size);
    {
        AssetPack pack (scratchFile());

        // Every name the table carries (when it has a NUL), a few the editor asks for, and names
        // made from the input's own bytes.
        std::vector<std::string> names = { "led_red.png", "scale9_panel.png", "fonts/overpass-regular.ttf", "" };
        if (size >= 32 + 70)
        {
            const char* field = reinterpret_cast<const char*> (data + 32);
            names.emplace_back (field, strnlen (field, 64));
            names.emplace_back (field, strnlen (field, 70));
        }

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
    return 0;
}
