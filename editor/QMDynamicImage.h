#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>

// Where QMDynamicImage writes a pixel.
class QMPixelFilter
{
public:
    virtual ~QMPixelFilter() = default;
    virtual void writePixel (std::uint32_t* destination, std::uint32_t premultipliedArgb) = 0;
};

class DefaultPixelFilter : public QMPixelFilter
{
public:
    void writePixel (std::uint32_t* destination, std::uint32_t premultipliedArgb) override { *destination = premultipliedArgb; }
};

// A software ARGB image with direct pixel access, cleared to transparent; the composite background is
// drawn into it. Sizes below 1 are raised to 1 (JUCE makes no empty images).
class QMDynamicImage
{
public:
    QMDynamicImage (int width, int height);
    virtual ~QMDynamicImage();

    virtual void clear();
    // Every colour byte loses colourAmount and the alpha byte alphaAmount, clamped at 0.
    virtual void fade (int alphaAmount, int colourAmount);
    virtual void setPixelFilter (QMPixelFilter* newFilter);   // takes ownership
    virtual void setColour (std::uint32_t argb);
    virtual void drawPixel (int x, int y);
    // x and y are limited to the last column and row (and to 0 below).
    virtual void setPixel (int x, int y, std::uint32_t premultipliedArgb);
    // The stored pixel; 0 outside the image.
    virtual std::uint32_t getPixel (int x, int y) const;

    int getWidth() const noexcept { return width; }
    int getHeight() const noexcept { return height; }
    juce::Image& getImage() noexcept { return image; }
    std::uint32_t getColour() const noexcept { return colour; }
    std::uint32_t getPremultipliedColour() const noexcept { return premultipliedColour; }

    // Re-acquires the pixel access after drawing through juce::Graphics.
    void refreshPixelAccess();

private:
    std::uint32_t* pixelAt (int x, int y) const noexcept;

    std::unique_ptr<QMPixelFilter> filter;
    std::uint32_t colour = 0;
    std::uint32_t premultipliedColour = 0;
    int width;
    int height;
    juce::Image image;
    std::unique_ptr<juce::Image::BitmapData> pixels;

    JUCE_DECLARE_NON_COPYABLE (QMDynamicImage)
};
