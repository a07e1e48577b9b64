/*
 * Feeds decodeAssetImage with PNG bytes made in memory, first intact and then damaged, mislabelled
 * or of another format. The helpers turn one 5 by 3 picture into a byte string, and the tests cut,
 * patch or flip bytes of that string before decoding it. The expected outcome is either a null
 * image or one with the size in the header, never a picture of another size.
 */
#include "AssetImageDecoder.h"

#include "../support/JuceTestEnvironment.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace
{
std::string encode (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    // The length is passed on because PNG data contains zero bytes, which would end a plain C
    // string early.
    return std::string (static_cast<const char*> (out.getData()), out.getDataSize());
}

juce::Image decode (const std::string& bytes) { return decodeAssetImage (bytes.data(), bytes.size()); }

juce::Image testImage()
{
    juce::Image image (juce::Image::ARGB, 5, 3, true);
    image.setPixelAt (0, 0, juce::Colour (0xffff0000));
    // Half-transparent on purpose: colours are stored multiplied by alpha, so this pixel loses a
    // little precision on the way through.
    image.setPixelAt (4, 2, juce::Colour (0x80204060));
    image.setPixelAt (2, 1, juce::Colour (0xff00ff00));
    return image;
}

void put32BigEndian (std::string& s, size_t at, juce::uint32 v)
{
    for (int i = 0; i < 4; ++i)
        s[at + (size_t) i] = (char) ((v >> (24 - 8 * i)) & 0xff);
}

// The same PNG with the header chunk claiming another size (and a correct checksum).
std::string withClaimedSize (std::string png, juce::uint32 w, juce::uint32 h)
{
    put32BigEndian (png, 16, w);
    put32BigEndian (png, 20, h);
    // The checksum covers the chunk type and its 13 data bytes, 17 in all from offset 12, and is
    // stored at offset 29. With a stale checksum the decoder could refuse the header before
    // looking at the size.
    const auto crc = (juce::uint32) crc32 (0, reinterpret_cast<const Bytef*> (png.data() + 12), 17);
    put32BigEndian (png, 29, crc);
    return png;
}
} // namespace

TEST (AssetImageDecoder, DecodesPngExactly)
{
    const auto original = testImage();
    const auto image = decode (encode (original));
    // Stops the test here if decoding failed, instead of reporting each pixel as well.
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getFormat(), juce::Image::ARGB);
    EXPECT_EQ (image.getWidth(), 5);
    EXPECT_EQ (image.getHeight(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
        {
            const auto a = original.getPixelAt (x, y), b = image.getPixelAt (x, y);
            // Alpha must match exactly, while the colours may be off by 2 because of rounding when
            // alpha is multiplied in and divided out.
            EXPECT_EQ (a.getAlpha(), b.getAlpha()) << x << "," << y;
            EXPECT_NEAR (a.getRed(), b.getRed(), 2) << x << "," << y;
            EXPECT_NEAR (a.getGreen(), b.getGreen(), 2) << x << "," << y;
            EXPECT_NEAR (a.getBlue(), b.getBlue(), 2) << x << "," << y;
        }
}

TEST (AssetImageDecoder, DamagedOrForeignDataGivesNullImages)
{
    const auto png = encode (testImage());
    // The size cases sit on different limits: 20000 by 3 is few pixels but very wide, 16000 by
    // 16000 is 256 million pixels, and 4097 by 4096 is 16781312, just 4096 above 2^24. The 300-row
    // case has an acceptable size but pixel data for 3 rows.
    std::vector<std::pair<std::string, std::string>> cases = {
        { "nothing", "" },
        { "signature only", png.substr (0, 8) },
        { "header cut", png.substr (0, 20) },
        { "data cut", png.substr (0, png.size() - 20) },
        { "not an image", "GIF89a this is not a png either" },
        { "too wide to accept", withClaimedSize (png, 20000, 3) },
        { "too many pixels", withClaimedSize (png, 16000, 16000) },
        { "more than 2^24 pixels", withClaimedSize (png, 4097, 4096) },
        { "zero width", withClaimedSize (png, 0, 3) },
        { "claims more rows than it holds", withClaimedSize (png, 5, 300) },
    };
    for (const auto& c : cases)
        EXPECT_TRUE (decode (c.second).isNull()) << c.first;
}

TEST (AssetImageDecoder, EveryDamagedByteGivesNullOrTheImage)
{
    // Damage the decoder may or may not notice (a missing end chunk, a flipped byte in a part it
    // does not check) must give either nothing or an image of the size the header gives.
    const auto png = encode (testImage());
    const auto check = [] (const std::string& bytes, const std::string& what)
    {
        const auto image = decode (bytes);
        EXPECT_TRUE (image.isNull() || (image.getWidth() == 5 && image.getHeight() == 3)) << what;
    };
    // The end chunk has no data, so it is 12 bytes: length, type and checksum.
    check (png.substr (0, png.size() - 12), "end chunk missing");
    // Starts after the 8 signature bytes; the masks flip one bit, four bits and the whole byte.
    for (size_t at = 8; at < png.size(); ++at)
        for (int mask : { 0x01, 0x5a, 0xff })
        {
            auto damaged = png;
            damaged[at] = (char) (damaged[at] ^ mask);
            check (damaged, "byte " + std::to_string (at) + " ^ " + std::to_string (mask));
        }
    for (size_t length = 0; length < png.size(); ++length)
        check (png.substr (0, length), "cut at " + std::to_string (length));
}

TEST (AssetImageDecoder, JpegIsNotDecoded)
{
    juce::MemoryOutputStream out;
    // JPEG has no alpha channel, hence the conversion to RGB first.
    juce::JPEGImageFormat().writeImageToStream (testImage().convertedToFormat (juce::Image::RGB), out);
    EXPECT_TRUE (decodeAssetImage (out.getData(), out.getDataSize()).isNull()) << "the pack holds PNG only";
}
