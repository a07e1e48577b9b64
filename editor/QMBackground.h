#pragma once

#include "QMBackgroundElement.h"
#include "QMBackgroundLayer.h"
#include "QMDynamicImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

// The composite background: fill colour, stretched base image, the delegate's painting (in design
// coordinates) and every visible QMBackgroundElement of a component tree, baked at twice the design
// size into one image.
class QMBackground
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void paintOnBackground (juce::Graphics& g, float width, float height) = 0;
    };

    QMBackground() = default;
    ~QMBackground() = default;

    // A design size that gives no pixels (0, negative or not finite) leaves no composite.
    void render (juce::Component& root, float width, float height);
    // The composite of the last render; a null image before the first one.
    juce::Image getImage() const;

    void renderChildren (const juce::Array<juce::Component*>& children, QMDynamicImage& target, float offsetX, float offsetY);

    Delegate* delegate = nullptr;
    std::uint32_t colour = 0xff7f7f7f;
    juce::Image baseImage;

private:
    juce::Image emptyImage;
    std::unique_ptr<QMDynamicImage> dynamicImage;

    JUCE_DECLARE_NON_COPYABLE (QMBackground)
};
