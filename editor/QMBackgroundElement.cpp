/*
 * Draws a widget's static parts into the composite in a fixed order: image, decoration, label, so
 * the label ends up on top. renderInto is the entry point; it doubles the owner's size and
 * receives a corner that is already doubled. Image and label take only the size from bounds and
 * their position from offset, because the position in bounds is relative to the owner's parent.
 */
#include "QMBackgroundElement.h"

#include <cmath>

namespace
{
bool isFinite (juce::Rectangle<float> r) noexcept
{
    return std::isfinite (r.getX()) && std::isfinite (r.getY()) && std::isfinite (r.getWidth()) && std::isfinite (r.getHeight());
}
} // namespace

QMBackgroundElement::QMBackgroundElement() = default;

void QMBackgroundElement::paintImage (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> offset)
{
    if (! image.isValid())
        return;

    // Centres the image without scaling it to the widget: with bounds 200 wide, offset 300 and an
    // image 120 wide, the left edge is 300 + 100 - 60 = 340.
    const juce::Rectangle<float> area (offset.x + bounds.getWidth() / 2 - imageWidth / 2,
                                       offset.y + bounds.getHeight() / 2 - imageHeight / 2,
                                       imageWidth, imageHeight);
    // Images take the context's opacity: draw them whole, whatever colour was set before.
    g.setOpacity (1.0f);
    if (isFinite (area))
        g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
}

juce::Rectangle<float> QMBackgroundElement::getLabelBounds (juce::Rectangle<float> bounds, juce::Point<float> offset)
{
    if (label.isEmpty())
        return {};

    const float tw = labelStyle.font.getStringWidthFloat (label);
    const float lh = labelStyle.fontHeight + 5.0f;
    const float w = bounds.getWidth(), h = bounds.getHeight(), ox = offset.x, oy = offset.y;

    float x = ox + w / 2 - tw / 2;
    float y = oy + h;
    // With ox = 100, w = 200 and a text 50 wide, below starts at x = 175, belowLeft at 100 and
    // belowRight at 250. Positions above subtract the line height, so a font height of 24 puts y
    // 29 over the widget.
    switch (labelStyle.position)
    {
        case LabelPosition::above:      x = ox + w / 2 - tw / 2; y = oy - lh; break;
        case LabelPosition::right:      x = ox + w;              y = oy + h / 2 - lh / 2; break;
        case LabelPosition::below:      x = ox + w / 2 - tw / 2; y = oy + h; break;
        case LabelPosition::left:       x = ox - tw;             y = oy + h / 2 - lh / 2; break;
        case LabelPosition::aboveLeft:  x = ox;                  y = oy - lh; break;
        case LabelPosition::aboveRight: x = ox + w - tw;         y = oy - lh; break;
        case LabelPosition::belowLeft:  x = ox;                  y = oy + h; break;
        case LabelPosition::belowRight: x = ox + w - tw;         y = oy + h; break;
        case LabelPosition::centred:
        default:                        x = ox + w / 2 - tw / 2; y = oy + h / 2 - lh / 2; break;
    }
    // The style's offsets are added last and count in composite pixels, so 2 here is 1 in the
    // design.
    return { x + labelStyle.offsetX, y + labelStyle.offsetY, tw, lh };
}

void QMBackgroundElement::paintLabel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> offset)
{
    if (label.isEmpty())
        return;

    const auto area = getLabelBounds (bounds, offset);
    if (! isFinite (area))
        return;

    g.setFont (labelStyle.font);
    g.setColour (juce::Colour (labelStyle.colour));
    g.drawText (label, area, getLabelJustification (labelStyle.position), true);
}

void QMBackgroundElement::renderInto (juce::Component& owner, float x, float y, QMDynamicImage& target)
{
    // One context serves all three steps, so colour, font and opacity set in one carry over to the
    // next; each step has to set what it depends on.
    juce::Graphics g (target.getImage());
    const auto bounds = owner.getBounds().toFloat() * 2.0f;
    const juce::Point<float> offset (x, y);
    paintImage (g, bounds, offset);
    paintDecoration (g, bounds, offset);
    paintLabel (g, bounds, offset);
}

void QMBackgroundElement::setImageAndLabel (const juce::Image& newImage, const juce::String& newLabel, const LabelStyle& newStyle)
{
    // Goes through the virtual setImage so that the stored size follows the image and an override
    // takes effect here too.
    setImage (newImage);
    label = newLabel;
    labelStyle = newStyle;
}

void QMBackgroundElement::setImage (const juce::Image& newImage)
{
    image = newImage;
    // paintImage draws at these stored sizes, not at the image's own, so assigning image directly
    // would leave them stale. A null image gives 0 for both.
    imageWidth = (float) newImage.getWidth();
    imageHeight = (float) newImage.getHeight();
}
