/*
 * Bakes the whole background into one image at twice the design size. render paints the colour,
 * base image and delegate first, then renderChildren walks the tree in child order, so later
 * siblings and nested components land on top. Offsets add up in design units and are doubled only
 * when an element is drawn.
 */
#include "QMBackground.h"

#include <cmath>

namespace
{
// Composite sides beyond this are refused rather than converted (the editor's is 2048 x 670).
constexpr float maxCompositeSide = 32768.0f;

bool usableSide (float doubled) noexcept
{
    return std::isfinite (doubled) && doubled >= 1.0f && doubled <= maxCompositeSide;
}
} // namespace

void QMBackground::render (juce::Component& root, float width, float height)
{
    // The old composite goes first, so a refused size makes getImage return the null image, not an
    // outdated one.
    dynamicImage.reset();

    // JUCE makes no empty images: a size that gives no pixels leaves no composite.
    if (! (usableSide (width * 2.0f) && usableSide (height * 2.0f)))
        return;

    auto next = std::make_unique<QMDynamicImage> ((int) (width * 2.0f), (int) (height * 2.0f));
    {
        // The inner scope closes this context before the elements open their own on the same
        // image.
        juce::Graphics g (next->getImage());
        g.fillAll (juce::Colour (colour));

        if (baseImage.isValid())
            g.drawImage (baseImage, { 0.0f, 0.0f, width * 2.0f, height * 2.0f }, juce::RectanglePlacement::stretchToFit);

        if (delegate != nullptr)
        {
            juce::Graphics::ScopedSaveState state (g);
            g.addTransform (juce::AffineTransform::scale (2.0f));
            delegate->paintOnBackground (g, width, height);
        }
    }

    const auto children = root.getChildren(); // a copy
    renderChildren (children, *next, 0.0f, 0.0f);
    next->refreshPixelAccess();
    dynamicImage = std::move (next);
}

void QMBackground::renderChildren (const juce::Array<juce::Component*>& children, QMDynamicImage& target, float offsetX, float offsetY)
{
    for (auto* child : children)
    {
        // A hidden component takes its whole subtree out of the composite.
        if (! child->isVisible())
            continue;

        // A child at x = 10 in a parent at 100 is drawn at (10 + 100) * 2 = 220.
        if (auto* element = dynamic_cast<QMBackgroundElement*> (child))
            element->renderInto (*child, ((float) child->getX() + offsetX) * 2.0f, ((float) child->getY() + offsetY) * 2.0f, target);

        // A layer that is also an element has already been drawn; only its children are left out.
        if (dynamic_cast<QMBackgroundLayer*> (child) == nullptr)
        {
            const auto grandChildren = child->getChildren(); // a copy
            renderChildren (grandChildren, target, offsetX + (float) child->getX(), offsetY + (float) child->getY());
        }
    }
}

juce::Image QMBackground::getImage() const
{
    return dynamicImage != nullptr ? dynamicImage->getImage() : emptyImage;
}
