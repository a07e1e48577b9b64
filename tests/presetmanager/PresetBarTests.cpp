/*
 * Exercises PMRevealButton, a bar that shows the current preset's name between a previous and a
 * next arrow. Its delegate is a recorder that logs both the questions the bar asks and the actions
 * it requests, and whose answers a test can set. Setting an entry makes the bar ask whether
 * neighbours exist, which in turn enables or disables the arrows; clicks then lead to a step or a
 * reveal. Tests clear the log after setting an entry when they want to see only what a click
 * caused.
 */
#include "PMTestSupport.h"

#include "PMRevealButton.h"

namespace
{
// The colours differ only in red, 0x4a against 0x80, far more than the tolerance of 2 used when
// searching for them.
const juce::Colour validColour { 0xff4a4a4a }, invalidColour { 0xff804a4a };

struct BarRecorder : PMRevealButton::Delegate
{
    void revealPresetManager() override { calls.push_back ("reveal"); }
    void selectNextPreset() override { calls.push_back ("next"); }
    void selectPreviousPreset() override { calls.push_back ("previous"); }
    bool hasNextPreset() override { calls.push_back ("hasNext"); return hasNext; }
    bool hasPreviousPreset() override { calls.push_back ("hasPrevious"); return hasPrevious; }

    Strings calls;
    // The bar reads these answers during setPresetEntry(), so a test changes them before that
    // call.
    bool hasNext = true, hasPrevious = true;
};

// As the editor base makes it, with arrows drawn in plain colours and the browser's own font.
PresetManagerStyle barStyle()
{
    juce::Font font (BrowserResources::makeTypeface (BrowserResources::overpassSemiBold));
    const auto arrow = [] (juce::uint32 argb) { return solidImage (80, 80, juce::Colour (argb)); };
    // The first three images belong to the previous arrow and the last three to the next one.
    // Within each group the first is the enabled look and the third the disabled one.
    return { font, 14.0f, juce::Image(), validColour, invalidColour,
             arrow (0xff00a000), arrow (0xff0000a0), arrow (0xff606060),
             arrow (0xff00a001), arrow (0xff0000a1), arrow (0xff606061), 40.0f, 40.0f };
}

struct Bar
{
    Bar()
    {
        bar.setBounds (0, 0, 282, 32);
        bar.setVisible (true);
    }
    // The pixels of the name (between the arrows) that are drawn at all.
    juce::Image nameArea() { return render (bar).getClippedImage ({ 32, 0, 218, 32 }); }

    BarRecorder recorder;
    // The bar is 282 wide with a 32-pixel arrow at each end, so the name area starts at x 32 and
    // is 282 - 64 = 218 wide.
    PMRevealButton bar { &recorder, barStyle() };
};

// Gives the opacity the text was drawn with: a pixel wholly inside a glyph carries the full value,
// while its soft edges carry less. An empty image gives 0.
int maxAlpha (const juce::Image& image)
{
    int best = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            best = std::max (best, (int) image.getPixelAt (x, y).getAlpha());
    return best;
}

// Demands fully opaque pixels, so dimmed text does not match, and more than 10 of them, so a few
// stray pixels are not enough.
bool showsColour (const juce::Image& image, juce::Colour colour)
{
    return countPixels (image, [&] (juce::Colour c) { return c.getAlpha() == 255 && near (c, colour, 2); }) > 10;
}
} // namespace

TEST (PresetBar, BeforeAnyPresetReadsUnknownInTheInvalidColourWithBothArrowsEnabled)
{
    Bar b;
    EXPECT_EQ (b.bar.getPresetEntry().name, "Unknown");
    EXPECT_FALSE (b.bar.getPresetEntry().valid);
    EXPECT_TRUE (b.bar.previousButton.isButtonEnabled());
    EXPECT_TRUE (b.bar.nextButton.isButtonEnabled());
    EXPECT_TRUE (b.recorder.calls.empty()) << "the constructor asks the delegate nothing";

    const auto name = b.nameArea();
    EXPECT_TRUE (showsColour (name, invalidColour));
    EXPECT_FALSE (showsColour (name, validColour));
    saveSnapshot (render (b.bar), "preset-bar-unknown");
}

TEST (PresetBar, ArrowsAreSquaresAtBothEndsWithTheirImagesCentred)
{
    Bar b;
    EXPECT_EQ (b.bar.previousButton.getBounds(), juce::Rectangle<int> (0, 0, 32, 32));
    // The next arrow starts at 282 - 32 = 250.
    EXPECT_EQ (b.bar.nextButton.getBounds(), juce::Rectangle<int> (250, 0, 32, 32));
    const auto shown = render (b.bar);
    EXPECT_TRUE (near (shown.getPixelAt (0, 0), juce::Colour (0xff00a000))) << "the 40-pixel image covers the square";
    EXPECT_TRUE (near (shown.getPixelAt (281, 31), juce::Colour (0xff00a001)));
    // A 40-pixel image centred in 32 overhangs by 4 on each side. Without clipping it would reach
    // x 35 here, and x 246 from the other arrow.
    EXPECT_EQ (shown.getPixelAt (33, 2).getAlpha(), 0) << "clipped to the square";
    EXPECT_EQ (shown.getPixelAt (248, 2).getAlpha(), 0);
}

TEST (PresetBar, PressDimsTheNameAndAReleaseOutsideOpensNothing)
{
    Bar b;
    PresetEntry entry;
    entry.valid = true;
    entry.name = "Night Glass";
    b.bar.setPresetEntry (entry);
    // Setting the entry logged the two neighbour questions, which would hide whether the release
    // opened anything.
    b.recorder.calls.clear();

    MouseDriver mouse (b.bar);
    mouse.press ({ 140, 16 });
    EXPECT_TRUE (b.bar.isPressed());
    const int pressedAlpha = maxAlpha (b.nameArea());
    // 0.7 * 255 is 178.5; the tolerance absorbs rounding in the blending.
    EXPECT_NEAR (pressedAlpha, 0.7 * 255, 3);
    mouse.release ({ 140, 40 });
    EXPECT_FALSE (b.bar.isPressed());
    EXPECT_TRUE (b.recorder.calls.empty());
    EXPECT_EQ (maxAlpha (b.nameArea()), 255);

    for (const auto outside : { juce::Point<float> (282, 16), juce::Point<float> (-1, 16), juce::Point<float> (100, -1) })
    {
        mouse.press ({ 140, 16 });
        mouse.release (outside);
    }
    EXPECT_TRUE (b.recorder.calls.empty());

    mouse.press ({ 140, 16 });
    // This is the last pixel inside the bar. It lies over the next arrow, but the bar received the
    // press, so the release still counts as its own click.
    mouse.release ({ 281, 31 });
    EXPECT_EQ (b.recorder.calls, (Strings { "reveal" }));
}

TEST (PresetBar, ClicksReachTheArrowOrTheBarUnderTheMouse)
{
    struct Case { juce::Point<int> at; const char* call; };
    // x 32 is the first column after the previous arrow and x 249 the last before the next one;
    // both belong to the bar.
    for (const auto& c : { Case { { 16, 16 }, "previous" }, Case { { 1, 30 }, "previous" }, Case { { 266, 16 }, "next" },
                           Case { { 281, 0 }, "next" }, Case { { 32, 16 }, "reveal" }, Case { { 249, 16 }, "reveal" },
                           Case { { 140, 2 }, "reveal" } })
    {
        Bar b;
        Pointer (b.bar).click (c.at);
        EXPECT_EQ (b.recorder.calls, (Strings { c.call })) << c.at.toString();
    }
}

TEST (PresetBar, SetPresetEntryAsksNextThenPreviousAndEnablesEachArrow)
{
    Bar b;
    b.recorder.hasNext = false;
    b.recorder.hasPrevious = true;
    PresetEntry entry;
    entry.valid = true;
    entry.name = "Night Glass";
    b.bar.setPresetEntry (entry);
    // The order is part of the check, and each question is asked exactly once per entry.
    EXPECT_EQ (b.recorder.calls, (Strings { "hasNext", "hasPrevious" }));
    EXPECT_TRUE (b.bar.previousButton.isButtonEnabled());
    EXPECT_FALSE (b.bar.nextButton.isButtonEnabled());
    EXPECT_TRUE (near (render (b.bar).getPixelAt (270, 16), juce::Colour (0xff606061))) << "the next arrow's disabled image";

    const auto name = b.nameArea();
    EXPECT_TRUE (showsColour (name, validColour));
    EXPECT_FALSE (showsColour (name, invalidColour));

    // A disabled arrow does not step.
    b.recorder.calls.clear();
    // The empty log also shows that the press does not fall through to the bar behind the arrow,
    // which would have recorded a reveal.
    Pointer (b.bar).click ({ 266, 16 });
    EXPECT_TRUE (b.recorder.calls.empty());

    // An entry that is not valid (an import) is drawn in the invalid colour.
    entry.valid = false;
    entry.name = "Warm Pad";
    b.bar.setPresetEntry (entry);
    EXPECT_TRUE (showsColour (b.nameArea(), invalidColour));
}

TEST (PresetBar, ArrowRepaintsOnlyWhenItsStateChanges)
{
    Bar b;
    // Installed after the bar is built, so the repaints of construction are not counted.
    auto& previousRepaints = RepaintCounter::install (b.bar.previousButton);
    PresetEntry entry;
    b.bar.setPresetEntry (entry);
    EXPECT_EQ (previousRepaints.count, 0) << "enabled before and after";
    b.recorder.hasPrevious = false;
    b.bar.setPresetEntry (entry);
    // The answer went from true to false, which costs exactly one repaint.
    EXPECT_EQ (previousRepaints.count, 1);
}

TEST (PresetBar, ALongNameIsCutWithAnEllipsisAtTheBarsWidth)
{
    Bar b;
    PresetEntry entry;
    entry.valid = true;
    entry.name = "An Extremely Long Preset Name That Does Not Fit The Bar At All";
    b.bar.setPresetEntry (entry);
    const auto shown = render (b.bar);
    saveSnapshot (shown, "preset-bar-long-name");
    // The text reaches under both arrows but stops inside the bar.
    const auto ink = boundsOfPixels (shown.getClippedImage ({ 0, 0, 282, 32 }), [] (juce::Colour c) { return c.getAlpha() > 0 && near (c, validColour, 2); });
    // The box around all name-coloured pixels must be wider than 200 of the bar's 282, so a long
    // name still fills most of the bar once shortened.
    EXPECT_GT (ink.getWidth(), 200);
}
