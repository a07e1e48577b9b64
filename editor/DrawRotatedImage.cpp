/*
 * Builds one affine transform from angle, scale and position and draws the image through it; the
 * opacity is set even when nothing is drawn.
 */
#include "DrawRotatedImage.h"

#include <cmath>

void drawRotatedImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> target, float opacity, float angle)
{
    g.setOpacity (opacity);
    if (! image.isValid())
        return;

    const auto w = (float) image.getWidth();
    const auto h = (float) image.getHeight();
    const float k = target.getWidth() / w;
    if (! (std::isfinite (k) && std::isfinite (angle) && std::isfinite (target.getX()) && std::isfinite (target.getY())))
        return;

    // Rotation comes first, while the centre is still at half the unscaled image size.
    const auto transform = juce::AffineTransform::rotation (angle, w * 0.5f, h * 0.5f)
                               .scaled (k)
                               .translated (target.getX(), target.getY());
    g.drawImageTransformed (image, transform);
}
