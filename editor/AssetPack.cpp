/*
 * Serves named assets out of one file that starts with a 32-byte header, then all 64-byte names,
 * all positions and all sizes. The constructor checks and loads this table; getAsset then goes
 * through the cache, findEntry and readEntry in that order. Images release their bytes once
 * decoded, whereas typefaces are kept beside the cached bytes. Lookups change the cache and move
 * the shared stream, and no lock guards either.
 */
#include "AssetPack.h"

#include "AssetImageDecoder.h"
#include "AssetTypefaceCheck.h"

#include "ProductDataFolder.h"

#include <cstring>

namespace
{
constexpr juce::int64 maxFieldValue = 0x7fffffff; // positions and sizes are signed 32-bit

// Assembled byte by byte, so neither alignment nor the host's byte order matters: 20 00 00 00
// reads as 32.
std::uint32_t readLittleEndian32 (const std::uint8_t* p) noexcept
{
    return (std::uint32_t) p[0] | ((std::uint32_t) p[1] << 8) | ((std::uint32_t) p[2] << 16) | ((std::uint32_t) p[3] << 24);
}

// Length of a requested name, or -1 when it is too long to fit a name field (such a name matches
// nothing, so its bytes are never read past the field size).
int requestedNameLength (const char* name) noexcept
{
    if (name == nullptr)
        return -1;
    // 63 characters are the longest name that can match; 64 leave no NUL inside the field and give
    // -1.
    for (int i = 0; i < AssetPack::nameFieldSize; ++i)
        if (name[i] == 0)
            return i;
    return -1;
}

// The cache key: one character per byte, so distinct byte strings never share a key, whatever
// their encoding.
juce::String cacheKey (const char* name, int length)
{
    juce::String key;
    key.preallocateBytes ((size_t) length * 2);
    for (int i = 0; i < length; ++i)
        key += juce::String::charToString ((juce::juce_wchar) (unsigned char) name[i]);
    return key;
}
} // namespace

juce::File resolveDataFile (const juce::String& productName, const juce::String& relativePath)
{
    const juce::File root = productName == ProductDataFolder::productName
                                ? ProductDataFolder::get()
                                : ProductDataFolder::getDefault().getParentDirectory().getChildFile (productName);

    if (root.getFullPathName().isEmpty() || ! root.exists())
        return {};

    juce::StringArray tokens;
    tokens.addTokens (relativePath, "/", "");

    // Existence is tested at each level, so for a/b/c a missing b ends the walk before c is looked
    // at.
    juce::File f = root;
    for (const auto& token : tokens)
    {
        f = f.getChildFile (token);
        if (f.getFullPathName().isEmpty() || ! f.exists())
            return {};
    }
    return f;
}

// Members are assigned only after the last check, so a refused file leaves table null and
// numEntries 0, and lookups then return null.
AssetPack::AssetPack (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.exists() || file.isDirectory())
        return;

    auto in = std::make_unique<juce::FileInputStream> (file);
    if (! in->openedOk())
        return;

    std::uint8_t head[8];
    if (in->read (head, 8) != 8 || readLittleEndian32 (head) != tag)
        return;

    const juce::int64 length = in->getTotalLength();
    const juce::int64 count = readLittleEndian32 (head + 4);
    // 72 is one name field plus a 4-byte position and a 4-byte size; 100 entries need 32 + 7200 =
    // 7232 bytes. In 64 bits even the largest 32-bit count cannot overflow this.
    const juce::int64 tableSize = headerSize + 72 * count;

    // A table that does not fit in the file is no pack; this also bounds the allocation.
    if (length < tableSize || tableSize > maxFieldValue)
        return;

    auto block = std::make_unique<std::uint8_t[]> ((size_t) tableSize);
    if (! in->setPosition (0) || in->read (block.get(), (int) tableSize) != (int) tableSize)
        return;

    stream = std::move (in);
    table = std::move (block);
    numEntries = (int) count;
    fileLength = length;
}

AssetPack::~AssetPack()
{
    typefaces.clear();
    freeCache();
    table.reset();
    stream.reset();
}

void AssetPack::freeCache()
{
    // The map holds raw pointers and does not delete them, so the bytes go first.
    for (juce::HashMap<juce::String, CachedBlock>::Iterator it (cache); it.next();)
        delete[] it.getValue().data;
    cache.clear();
}

int AssetPack::findEntry (const char* name) const
{
    const int length = requestedNameLength (name);
    if (length < 0)
        return -1;

    for (int i = 0; i < numEntries; ++i)
    {
        const auto* field = table.get() + headerSize + (size_t) i * nameFieldSize;
        // length < 64, so the comparison (NUL included) stays inside the field.
        if (std::memcmp (field, name, (size_t) length + 1) == 0)
            return i;
    }
    return -1;
}

bool AssetPack::readEntry (int index, CachedBlock& block)
{
    // Positions and sizes are two parallel arrays behind the names: with 100 entries they start at
    // 6432 and 6832.
    const auto* positions = table.get() + headerSize + (size_t) numEntries * nameFieldSize;
    const auto* sizes = positions + (size_t) numEntries * 4;
    const juce::int64 position = readLittleEndian32 (positions + (size_t) index * 4);
    const juce::int64 size = readLittleEndian32 (sizes + (size_t) index * 4);

    // Both values are at most 2^31 - 1 by the time they are added, so the sum is exact in 64 bits
    // and the casts to int below keep the value.
    if (position > maxFieldValue || size > maxFieldValue || size == 0 || position + size > fileLength)
        return false;

    std::unique_ptr<std::uint8_t[]> bytes (new (std::nothrow) std::uint8_t[(size_t) size]);
    if (bytes == nullptr)
        return false;

    // The file may have shrunk since it was opened: a short read is a missing entry.
    if (! stream->setPosition (position) || stream->read (bytes.get(), (int) size) != (int) size)
        return false;

    // Ownership leaves the unique_ptr here; getAsset puts the block in the cache, and releaseAsset
    // or freeCache deletes it.
    block.data = bytes.release();
    block.size = (int) size;
    return true;
}

const void* AssetPack::getAsset (const char* name, int& size)
{
    size = 0;
    const int length = requestedNameLength (name);
    if (length < 0)
        return nullptr;

    const auto key = cacheKey (name, length);
    // Only successful reads are cached, so a missing name is searched for in the table again on
    // each request.
    if (cache.contains (key))
    {
        const auto cached = cache[key];
        size = cached.size;
        return cached.data;
    }

    if (table == nullptr)
        return nullptr;

    const int index = findEntry (name);
    if (index < 0)
        return nullptr;

    CachedBlock block;
    if (! readEntry (index, block))
        return nullptr;

    cache.set (key, block);
    size = block.size;
    return block.data;
}

const void* AssetPack::getAsset (const juce::String& name, int& size)
{
    return getAsset (name.toRawUTF8(), size);
}

void AssetPack::releaseAsset (const char* name)
{
    const int length = requestedNameLength (name);
    if (length < 0)
        return;

    const auto key = cacheKey (name, length);
    if (! cache.contains (key))
        return;

    delete[] cache[key].data;
    cache.remove (key);
}

void AssetPack::releaseAsset (const juce::String& name)
{
    releaseAsset (name.toRawUTF8());
}

// The decoded image has its own pixels, so the bytes can go at once. This also ends the life of a
// pointer that an earlier getAsset returned for the same name.
juce::Image loadImage (AssetPack& pack, const char* name)
{
    int size = 0;
    const void* bytes = pack.getAsset (name, size);
    juce::Image image;
    if (bytes != nullptr && size > 4)
        image = decodeAssetImage (bytes, (size_t) size);
    pack.releaseAsset (name);
    return image;
}

juce::Image loadImage (AssetPack& pack, const juce::String& name)
{
    return loadImage (pack, name.toRawUTF8());
}

juce::Typeface::Ptr AssetPack::getTypeface (const char* name)
{
    const int length = requestedNameLength (name);
    if (length < 0)
        return nullptr;

    // Building a typeface parses the whole font file; the layout asks for the same few files dozens
    // of times.
    const auto key = cacheKey (name, length);
    if (typefaces.contains (key))
        return typefaces[key];

    int size = 0;
    const void* bytes = getAsset (name, size);
    if (bytes == nullptr || ! isUsableTypeface (bytes, (size_t) size))
        return nullptr;

    // Failures are not remembered: an unusable font is checked again on the next call, from the
    // bytes still in the cache.
    auto typeface = juce::Typeface::createSystemTypefaceFor (bytes, (size_t) size);
    if (typeface != nullptr)
        typefaces.set (key, typeface);
    return typeface;
}

juce::Font loadFont (AssetPack& pack, const char* name)
{
    auto typeface = pack.getTypeface (name);
    if (typeface == nullptr)
        return {};
    return juce::Font (typeface);
}

juce::Font loadFont (AssetPack& pack, const juce::String& name)
{
    return loadFont (pack, name.toRawUTF8());
}
