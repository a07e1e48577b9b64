/*
 * Decodes in one pass: signature, header, size limits, then libpng writes straight into the JUCE
 * image's own pixel memory, which is premultiplied in place. Each failing step returns a null
 * image.
 */
#include "AssetImageDecoder.h"

#include <png.h>

#include <cstring>

namespace
{
constexpr png_uint_32 maxSide = 16384;
constexpr juce::uint64 maxPixels = juce::uint64 (1) << 24;

// Frees libpng's state on each early return; libpng needs the struct zeroed and its version set
// before reading begins.
struct PngReading
{
    png_image image;

    PngReading() { std::memset (&image, 0, sizeof (image)); image.version = PNG_IMAGE_VERSION; }
    ~PngReading() { png_image_free (&image); }
};
} // namespace

juce::Image decodeAssetImage (const void* data, size_t size)
{
    // Eight bytes of signature and a header chunk at the very least.
    if (data == nullptr || size < 8 || png_sig_cmp (static_cast<png_const_bytep> (data), 0, 8) != 0)
        return {};

    PngReading reading;
    auto& png = reading.image;
    if (png_image_begin_read_from_memory (&png, data, size) == 0)
        return {};

    // Checked before the pixels are allocated: 16384 x 1024 is exactly 2^24 and passes, 16384 x
    // 1025 is refused.
    if (png.width == 0 || png.height == 0 || png.width > maxSide || png.height > maxSide
        || (juce::uint64) png.width * png.height > maxPixels)
        return {};

    // BGRA bytes are JUCE's ARGB pixels in memory on this (little-endian) platform.
    png.format = PNG_FORMAT_BGRA;
    juce::Image image (juce::Image::ARGB, (int) png.width, (int) png.height, false, juce::SoftwareImageType());
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
        if (pixels.pixelStride != 4 || pixels.lineStride < (int) png.width * 4)
            return {};

        if (png_image_finish_read (&png, nullptr, pixels.data, (png_int_32) pixels.lineStride, nullptr) == 0)
            return {};

        // libpng delivers straight alpha, while JUCE's ARGB format expects colour already
        // multiplied by it.
        for (int y = 0; y < pixels.height; ++y)
        {
            auto* p = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y));
            for (int x = 0; x < pixels.width; ++x)
                p[x].premultiply();
        }
    }
    return image;
}
