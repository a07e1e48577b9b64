/*
 * Holds a software ARGB image and writes single premultiplied pixels into it through one
 * BitmapData that stays open between calls. Drawing passes from drawPixel through setPixel to a
 * replaceable filter, while clear and fade write the memory directly and bypass that filter.
 */
#include "QMDynamicImage.h"

#include <algorithm>

// width and height are declared before image, so the raised sizes are ready when it is built.
QMDynamicImage::QMDynamicImage (int w, int h)
    : filter (std::make_unique<DefaultPixelFilter>()),
      width (std::max (1, w)),
      height (std::max (1, h)),
      image (juce::Image::ARGB, width, height, true, juce::NativeImageType())
{
    refreshPixelAccess();
}

QMDynamicImage::~QMDynamicImage() = default;

void QMDynamicImage::refreshPixelAccess()
{
    // Releases the old access first; assignment alone would open the second while the first still
    // lives.
    pixels.reset();
    pixels = std::make_unique<juce::Image::BitmapData> (image, juce::Image::BitmapData::readWrite);
}

std::uint32_t* QMDynamicImage::pixelAt (int x, int y) const noexcept
{
    return reinterpret_cast<std::uint32_t*> (pixels->getPixelPointer (x, y));
}

void QMDynamicImage::clear()
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *pixelAt (x, y) = 0;
}

void QMDynamicImage::fade (int alphaAmount, int colourAmount)
{
    // Signed arithmetic lets 5 - 10 clamp to 0 instead of wrapping round.
    const auto lose = [] (std::uint32_t byte, int amount) -> std::uint32_t
    { return (std::uint32_t) std::clamp ((int) byte - amount, 0, 255); };

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            auto* p = pixelAt (x, y);
            const std::uint32_t v = *p;
            *p = (lose (v >> 24, alphaAmount) << 24) | (lose ((v >> 16) & 0xff, colourAmount) << 16)
                 | (lose ((v >> 8) & 0xff, colourAmount) << 8) | lose (v & 0xff, colourAmount);
        }
    }
}

void QMDynamicImage::setPixelFilter (QMPixelFilter* newFilter)
{
    filter.reset (newFilter);
}

void QMDynamicImage::setColour (std::uint32_t argb)
{
    colour = argb;
    const std::uint32_t a = argb >> 24;
    // Scales by alpha with integer rounding: c = 200 and a = 128 give (25600 + 127) / 255 = 100.
    const auto scale = [a] (std::uint32_t c) { return (c * a + 127) / 255; };
    premultipliedColour = (a << 24) | (scale ((argb >> 16) & 0xff) << 16) | (scale ((argb >> 8) & 0xff) << 8) | scale (argb & 0xff);
}

void QMDynamicImage::drawPixel (int x, int y)
{
    setPixel (x, y, premultipliedColour);
}

void QMDynamicImage::setPixel (int x, int y, std::uint32_t premultipliedArgb)
{
    x = std::clamp (x, 0, width - 1);
    y = std::clamp (y, 0, height - 1);
    // After setPixelFilter (nullptr) there is no filter and writes are dropped.
    if (filter != nullptr)
        filter->writePixel (pixelAt (x, y), premultipliedArgb);
}

std::uint32_t QMDynamicImage::getPixel (int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return *pixelAt (x, y);
}
