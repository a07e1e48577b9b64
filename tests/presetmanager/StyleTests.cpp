/*
 * Copies a style with a font and six arrow images, destroys either the original or the copy, and
 * then uses the resources of the one that is left. That shows that neither side depends on the
 * lifetime of the other.
 */
#include "PMTestSupport.h"

#include "PresetManagerStyle.h"

#include <memory>

namespace
{
std::unique_ptr<PresetManagerStyle> makeStyle()
{
    juce::Font font (BrowserResources::makeTypeface (BrowserResources::overpassSemiBold));
    // Each image gets its own blue value from 1 to 6, so two arrows swapped in a copy are noticed.
    const auto image = [] (juce::uint32 argb) { return solidImage (40, 40, juce::Colour (argb)); };
    return std::make_unique<PresetManagerStyle> (font, 14.0f, juce::Image(), juce::Colour (0xff4a4a4a), juce::Colour (0xff804a4a),
                                                 image (0xff000001), image (0xff000002), image (0xff000003),
                                                 image (0xff000004), image (0xff000005), image (0xff000006), 40.0f, 40.0f);
}

// Everything the bar reads from a style still works.
void expectUsable (const PresetManagerStyle& style)
{
    EXPECT_GT (style.font.getStringWidthFloat ("Night Glass"), 10.0f);
    EXPECT_EQ (style.font.getTypefaceName(), "Overpass");
    int n = 1;
    for (const auto* image : { &style.previousNormal, &style.previousPressed, &style.previousDisabled,
                               &style.nextNormal, &style.nextPressed, &style.nextDisabled })
    {
        ASSERT_TRUE (image->isValid());
        // The list above follows the order of makeStyle, so the first image must read 0xff000001
        // and the last 0xff000006.
        EXPECT_EQ (image->getPixelAt (20, 20).getARGB(), 0xff000000u + (juce::uint32) n++);
    }
    EXPECT_TRUE (style.background.isNull());
    EXPECT_TRUE (style.arrowsShown);
    EXPECT_EQ (style.arrowImageWidth, 40.0f);
    EXPECT_EQ (style.fontHeight, 14.0f);
}
} // namespace

TEST (PresetManagerStyle, OriginalOutlivesItsDestroyedCopy)
{
    auto original = makeStyle();
    {
        auto copy = std::make_unique<PresetManagerStyle> (*original);
        expectUsable (*copy);
    }
    expectUsable (*original);

    // Assignment, unlike copy construction, has to replace resources that the target already
    // holds.
    auto assigned = makeStyle();
    *assigned = *original;
    assigned.reset();
    expectUsable (*original);
}

TEST (PresetManagerStyle, CopyOutlivesItsDestroyedOriginal)
{
    auto original = makeStyle();
    PresetManagerStyle copy (*original);
    original.reset();
    expectUsable (copy);
}
