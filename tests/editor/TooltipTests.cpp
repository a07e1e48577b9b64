/*
 * Drives tooltips by hand and checks where they land, how they fade and how a box image is cut
 * into pieces. A call to show picks the parent, sets the bounds, clears the text and starts the
 * timer. From there the tests call timerCallback themselves, so a fade depends on the number of
 * calls and not on the clock. Two placement tests nest components whose offsets add up to the same
 * target, 40 x 40 at (100, 200), so their expected positions follow from one set of numbers.
 */
#include "AssetPack.h"
#include "LumeraTooltip.h"

#include "../support/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Adds nothing to a plain component except the type that marks it as a place for tooltips.
struct Host : juce::Component, QMTooltipParent {};

// One call stands for one timer step, which moves the fade level by fadeStep.
void tick (QMTooltip& tooltip, int times)
{
    for (int i = 0; i < times; ++i)
        tooltip.timerCallback();
}
} // namespace

TEST (QMTooltip, Defaults)
{
    QMTooltip tooltip;
    EXPECT_EQ (tooltip.borderThickness, 0.5f);
    EXPECT_FALSE (tooltip.shown);
    EXPECT_EQ (tooltip.textColour, 0xa0000000u);
    EXPECT_EQ (tooltip.backgroundColour, 0xd0ffffe0u);
    EXPECT_EQ (tooltip.outlineColour, 0xa0000000u);
    EXPECT_EQ (tooltip.fadeStep, 0.1f);
    EXPECT_EQ (tooltip.cornerSize, 2.0f);
    // 36 is the flag value of juce::Justification::centred, which other tests here pass by name.
    EXPECT_EQ (tooltip.justification, 36);
    EXPECT_EQ (tooltip.getAlpha(), 0.0f);
    EXPECT_EQ (tooltip.getParentComponent(), nullptr);
    // Both start as true, so the check passes only if the call really writes false to them.
    bool self = true, children = true;
    tooltip.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);
}

TEST (QMTooltip, PlacesItselfAroundTheTargetInItsHost)
{
    // Worked for above: x = 100 + (40 - 30) / 2 = 105 and y = 200 - 2 - 36 = 162. Beside the
    // target, x is 100 - 2 - 30 = 68 on the left or 100 + 40 + 2 = 142 on the right, and y = 200 +
    // (40 - 36) / 2 = 202. Corner positions take the x of the side and the y of above or below.
    struct Case { LabelPosition position; int x, y; };
    // Target 40 x 40 at (100, 200) in the host, tooltip 30 x 36, gap 2.
    const Case cases[] = {
        { LabelPosition::above, 105, 162 },
        { LabelPosition::aboveLeft, 68, 162 },
        { LabelPosition::right, 142, 202 },
        { LabelPosition::below, 105, 242 },
        { LabelPosition::left, 68, 202 },
        { LabelPosition::aboveRight, 142, 162 },
        { LabelPosition::belowLeft, 68, 242 },
        { LabelPosition::belowRight, 142, 242 },
        { LabelPosition::centred, 105, 202 },
    };
    for (const auto& c : cases)
    {
        juce::Component window;
        Host host;
        juce::Component page;
        juce::Component target;
        window.addAndMakeVisible (host);
        // The host's own offset in the window must not show up in the result, since the tooltip's
        // bounds are relative to the host.
        host.setBounds (50, 50, 400, 400);
        host.addAndMakeVisible (page);
        page.setBounds (60, 80, 200, 200);
        page.addAndMakeVisible (target);
        target.setBounds (40, 120, 40, 40); // (100, 200) in the host

        QMTooltip tooltip;
        // Leftover text, there to prove that show clears it.
        tooltip.text = "old";
        tooltip.show (&target, 30, 36, c.position, 2.0f, { 0.0f, 0.0f }, juce::Justification::centred);
        EXPECT_EQ (tooltip.getParentComponent(), &host) << toInt (c.position);
        // The last child is drawn on top, so the tooltip isn't hidden by the page it describes.
        EXPECT_EQ (host.getIndexOfChildComponent (&tooltip), host.getNumChildComponents() - 1) << "frontmost";
        EXPECT_EQ (tooltip.getBounds(), juce::Rectangle<int> (c.x, c.y, 30, 36)) << toInt (c.position);
        EXPECT_TRUE (tooltip.shown);
        EXPECT_TRUE (tooltip.text.isEmpty());
        EXPECT_TRUE (tooltip.isTimerRunning());
    }
}

TEST (QMTooltip, WithoutATooltipParentIsPlacedInTheHostItAttachesTo)
{
    // Plain components, none of them a QMTooltipParent, so the search for a marked host finds
    // nothing and the fallback is used.
    juce::Component window, outer, page, target;
    window.addAndMakeVisible (outer);
    outer.setBounds (30, 40, 500, 500); // the host: outermost below the top level
    outer.addAndMakeVisible (page);
    page.setBounds (20, 30, 300, 300);
    page.addAndMakeVisible (target);
    target.setBounds (80, 170, 40, 40); // (100, 200) in outer

    QMTooltip tooltip;
    tooltip.show (&target, 30, 36, LabelPosition::above, 2.0f, {}, juce::Justification::centred);
    // The tooltip goes neither to the top-level window nor to the nearest parent, page.
    EXPECT_EQ (tooltip.getParentComponent(), &outer);
    EXPECT_EQ (tooltip.getPosition(), juce::Point<int> (105, 162));

    // A target with no parent hosts the tooltip itself, relative to its own origin.
    juce::Component lone;
    // The position (300, 300) plays no part. Inside the target itself the result is x = (40 - 30)
    // / 2 = 5 and y = 40 + 2 = 42.
    lone.setBounds (300, 300, 40, 40);
    tooltip.show (&lone, 30, 36, LabelPosition::below, 2.0f, {}, juce::Justification::centred);
    EXPECT_EQ (tooltip.getParentComponent(), &lone);
    EXPECT_EQ (tooltip.getPosition(), juce::Point<int> (5, 42));
}

TEST (QMTooltip, NoTargetOnlyRestartsTheFadeAndNonFiniteGapsMoveNothing)
{
    Host host;
    juce::Component target;
    host.addAndMakeVisible (target);
    target.setBounds (100, 200, 40, 40);

    QMTooltip tooltip;
    // Without a target there is nothing to attach to or measure from, yet the justification is
    // stored and the fade starts. The 12 differs from the default 36, so the store can be seen.
    tooltip.show (nullptr, 30, 36, LabelPosition::above, 2.0f, {}, 12);
    EXPECT_EQ (tooltip.getParentComponent(), nullptr);
    EXPECT_TRUE (tooltip.shown);
    EXPECT_TRUE (tooltip.isTimerRunning());
    EXPECT_EQ (tooltip.justification, 12);

    tooltip.show (&target, 30, 36, LabelPosition::above, 2.0f, {}, 36);
    const auto placed = tooltip.getBounds();
    // A NaN gap would make the computed position NaN, which has no integer form. The earlier
    // bounds are kept instead, and the same holds for the infinite offset below.
    tooltip.show (&target, 30, 36, LabelPosition::above, std::numeric_limits<float>::quiet_NaN(), {}, 36);
    EXPECT_EQ (tooltip.getBounds(), placed);
    tooltip.show (&target, 30, 36, LabelPosition::above, 2.0f, { std::numeric_limits<float>::infinity(), 0.0f }, 36);
    EXPECT_EQ (tooltip.getBounds(), placed);
}

// The level may rise past full opacity, to 1.5, while alpha stops at 1. That surplus gives a fully
// shown tooltip five further opaque ticks after shown is cleared, before it starts to fade.
TEST (QMTooltip, FadesInTickByTickAndStopsAfterFadingOut)
{
    Host host;
    juce::Component target;
    host.addAndMakeVisible (target);
    target.setBounds (10, 10, 10, 10);

    QMTooltip tooltip;
    tooltip.show (&target, 30, 36, LabelPosition::above, 2.0f, {}, 36);

    tick (tooltip, 1);
    // The tolerance is needed because JUCE stores a component's alpha in 8 bits, so 0.1 doesn't
    // come back exactly.
    EXPECT_NEAR (tooltip.getAlpha(), 0.1f, 0.01f);
    tick (tooltip, 8);
    EXPECT_LT (tooltip.getAlpha(), 1.0f) << "not yet opaque after 9 ticks";
    tick (tooltip, 1);
    EXPECT_NEAR (tooltip.getAlpha(), 1.0f, 0.01f) << "opaque after 10 ticks";
    // Ten more steps would reach 2.0 without the ceiling.
    tick (tooltip, 10);
    EXPECT_FLOAT_EQ (tooltip.fadeLevel, 1.5f) << "held at the ceiling";
    EXPECT_TRUE (tooltip.isTimerRunning()) << "keeps running while shown";

    tooltip.shown = false;
    // Five steps of 0.1 bring the level from 1.5 to 1.0.
    tick (tooltip, 5);
    EXPECT_NEAR (tooltip.getAlpha(), 1.0f, 0.01f) << "stays opaque while the level falls to 1";
    // Nine steps leave about 0.1, still visible; the tenth reaches zero and ends the timer.
    tick (tooltip, 9);
    EXPECT_GT (tooltip.getAlpha(), 0.0f);
    EXPECT_TRUE (tooltip.isTimerRunning());
    tick (tooltip, 1);
    EXPECT_EQ (tooltip.getAlpha(), 0.0f);
    EXPECT_FALSE (tooltip.isTimerRunning()) << "stopped once faded out";
    EXPECT_EQ (tooltip.getParentComponent(), &host) << "stays a child of its host";
}

// Clearing shown before any tick leaves the level at zero. Unlike the end of a real fade-out, this
// doesn't stop the timer.
TEST (QMTooltip, GestureEndingBeforeTheFirstTickShowsNothing)
{
    Host host;
    juce::Component target;
    host.addAndMakeVisible (target);
    QMTooltip tooltip;
    tooltip.show (&target, 30, 36, LabelPosition::above, 2.0f, {}, 36);
    tooltip.shown = false;
    tick (tooltip, 3);
    EXPECT_EQ (tooltip.getAlpha(), 0.0f);
    EXPECT_TRUE (tooltip.isTimerRunning()) << "ticks on without effect until the next show";
}

TEST (LumeraTooltip, Is5WiderThanAskedAnd36High)
{
    // A pack made from an empty file path, so size and font height are checked without relying on
    // any packed image or font.
    AssetPack none { juce::File() };
    LumeraTooltip tooltip (none);
    EXPECT_FALSE (tooltip.arrowShown);
    EXPECT_FLOAT_EQ (tooltip.textFont.getHeight(), 14.0f);

    Host host;
    juce::Component target;
    host.addAndMakeVisible (target);
    target.setBounds (100, 200, 40, 40);
    // Of the requested 50 x 15, the width grows by 5 and the height is replaced by 36.
    tooltip.show (&target, 50, 15, LabelPosition::above, 2.0f, {}, 36);
    EXPECT_EQ (tooltip.getWidth(), 55);
    EXPECT_EQ (tooltip.getHeight(), 36);
    EXPECT_TRUE (tooltip.arrowShown);
    // Placement uses the final height: 200 - 2 - 36 = 162, where the requested 15 would have given
    // 183.
    EXPECT_EQ (tooltip.getY(), 200 - 2 - 36);
}

// Every pixel carries its own x in red and y in green, so the first pixel of a piece tells where
// it was cut. Full alpha matters: ARGB images hold premultiplied colour, and lower alpha would
// blur the numbers.
TEST (LumeraTooltip, CutsA24By24Box)
{
    juce::Image box (juce::Image::ARGB, 24, 24, false);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            box.setPixelAt (x, y, juce::Colour ((juce::uint8) x, (juce::uint8) y, (juce::uint8) 99, (juce::uint8) 255));

    AssetPack none { juce::File() };
    LumeraTooltip tooltip (none);
    tooltip.setBoxImage (box);

    // Rebuilds the source rectangle of a piece from its first pixel and its size.
    const auto origin = [] (const juce::Image& piece)
    {
        const auto c = piece.getPixelAt (0, 0);
        return juce::Rectangle<int> (c.getRed(), c.getGreen(), piece.getWidth(), piece.getHeight());
    };
    // A third of 24.
    EXPECT_EQ (tooltip.sliceWidth, 8.0f);
    EXPECT_EQ (tooltip.sliceHeight, 8.0f);
    EXPECT_EQ (origin (tooltip.topLeftCorner), juce::Rectangle<int> (0, 0, 8, 8));
    EXPECT_EQ (origin (tooltip.topRightCorner), juce::Rectangle<int> (16, 0, 8, 8));
    EXPECT_EQ (origin (tooltip.bottomLeftCorner), juce::Rectangle<int> (0, 16, 8, 8));
    EXPECT_EQ (origin (tooltip.bottomRightCorner), juce::Rectangle<int> (16, 16, 8, 8));
    // The edge strips are 2 pixels thick and taken near the middle. The left one starts at row 10,
    // while the other three start at 11.
    EXPECT_EQ (origin (tooltip.leftEdge), juce::Rectangle<int> (0, 10, 8, 2));
    EXPECT_EQ (origin (tooltip.rightEdge), juce::Rectangle<int> (16, 11, 8, 2));
    EXPECT_EQ (origin (tooltip.topEdge), juce::Rectangle<int> (11, 0, 2, 8));
    EXPECT_EQ (origin (tooltip.bottomEdge), juce::Rectangle<int> (11, 16, 2, 8));
    // The centre is a single colour sampled at (12, 12), not an image piece.
    EXPECT_EQ (tooltip.centreColour, juce::Colour ((juce::uint8) 12, (juce::uint8) 12, (juce::uint8) 99, (juce::uint8) 255).getARGB());

    // An empty image must clear what the earlier one left behind.
    tooltip.setBoxImage ({});
    EXPECT_TRUE (tooltip.topLeftCorner.isNull());
    EXPECT_EQ (tooltip.centreColour, 0u);
}
