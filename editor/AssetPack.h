#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>

// The file below the product data folder of `productName` named by `relativePath` ("a/b/c"), or an
// empty juce::File when the folder or any component on the way is missing. For "Sivo" the folder is
// ProductDataFolder::get(), so SIVO_DATA_DIR applies.
juce::File resolveDataFile (const juce::String& productName, const juce::String& relativePath);

// Bytes of one cached asset; the pack owns them.
struct AssetData
{
    const std::uint8_t* data = nullptr;
    int size = 0;
};

// Read-only container of the editor's images and fonts ("qmar" format): the entry table is read
// whole at opening, each asset's bytes are read the first time its name is asked for and cached by
// name until releaseAsset. The file is outside data: sizes and positions that do not fit in it make
// the pack (for the table) or the entry missing, and nothing larger than the file is ever allocated.
class AssetPack
{
public:
    explicit AssetPack (const juce::File& file);
    ~AssetPack();

    // True when the file opened as a pack (a pack with no entries is present too).
    bool isOpen() const noexcept { return table != nullptr; }
    int getNumEntries() const noexcept { return numEntries; }

    // The asset's bytes, valid until releaseAsset of the name or the pack's destruction; null with
    // size 0 when no valid entry carries the name. Names match byte for byte, case-sensitive, NUL
    // included; the lower index wins.
    const void* getAsset (const char* name, int& size);
    const void* getAsset (const juce::String& name, int& size);

    // Frees the cached bytes of that name; a later getAsset reads the file again.
    void releaseAsset (const char* name);
    void releaseAsset (const juce::String& name);

    // The typeface made from the named font asset, built the first time and kept for the pack's
    // life (it holds its own copy of the bytes); null when the asset is missing or no usable font.
    juce::Typeface::Ptr getTypeface (const char* name);

    static constexpr std::uint32_t tag = 0x716d6172; // 'qmar'
    static constexpr int headerSize = 32;
    static constexpr int nameFieldSize = 64;

private:
    struct CachedBlock
    {
        std::uint8_t* data = nullptr;
        int size = 0;
    };

    int findEntry (const char* name) const;
    bool readEntry (int index, CachedBlock& block);
    void freeCache();

    juce::HashMap<juce::String, CachedBlock> cache { 101 };
    juce::HashMap<juce::String, juce::Typeface::Ptr> typefaces;
    std::unique_ptr<juce::FileInputStream> stream;
    std::unique_ptr<std::uint8_t[]> table;
    int numEntries = 0;
    juce::int64 fileLength = 0;

    JUCE_DECLARE_NON_COPYABLE (AssetPack)
};

// The asset decoded as a PNG image (decodeAssetImage), or a null image; the bytes are released in
// every case. Use this, not juce::ImageFileFormat, for pack bytes: see AssetImageDecoder.h.
juce::Image loadImage (AssetPack& pack, const char* name);
juce::Image loadImage (AssetPack& pack, const juce::String& name);

// A font on the pack's typeface for the asset (getTypeface; the bytes stay cached), at JUCE's
// default height, or a default juce::Font when the asset is missing or is not a usable font (see
// AssetTypefaceCheck.h).
juce::Font loadFont (AssetPack& pack, const char* name);
juce::Font loadFont (AssetPack& pack, const juce::String& name);
