/*
 * Drives an image button with simulated mouse input and checks the clicks its delegate receives,
 * the pixels it paints and the repaints it causes. Many tests build a Button, which gives the
 * component three solid-colour images and a recorder, so that one pixel at the centre tells which
 * image is showing. The tests about fallback drawing and image size use a bare PMSimpleButton and
 * inspect the picture that render returns. The last test lets the delegate destroy the button from
 * inside its own callback.
 */
#include "PMTestSupport.h"

#include "PMSimpleButton.h"

#include <memory>

namespace
{
// Keeps the sender of each click in order, so a test can check how often the callback ran and for
// which button.
struct ClickRecorder : PMSimpleButton::Delegate
{
    void buttonClicked (PMSimpleButton* b) override { clicked.push_back (b); }
    std::vector<PMSimpleButton*> clicked;
};

// Each pair differs widely in at least one channel, so a comparison with some tolerance still
// tells the three states apart.
const juce::Colour normalColour { 0xff20a020 }, pressedColour { 0xff2020a0 }, disabledColour { 0xff909090 };

struct Button
{
    // Passing false leaves the disabled image null while the other two stay valid. With an image
    // size of 0 x 0 the 8 x 8 images are stretched over the whole 32 x 32 button, so the centre
    // pixel has the image's colour.
    explicit Button (bool withDisabledImage = true)
    {
        button.setImages (solidImage (8, 8, normalColour), solidImage (8, 8, pressedColour),
                          withDisabledImage ? solidImage (8, 8, disabledColour) : juce::Image(), &recorder, 0.0f, 0.0f);
        button.setBounds (0, 0, 32, 32);
        button.setVisible (true);
    }
    // Paints the button anew on each call, so the pixel reflects the state at that moment and not
    // an earlier picture.
    juce::Colour centre() { return render (button).getPixelAt (16, 16); }

    // Must be declared before the button: the button is given this address, and members are
    // destroyed in reverse order, so the recorder outlives it.
    ClickRecorder recorder;
    PMSimpleButton button;
};
} // namespace

TEST (SimpleButton, ClicksOnlyWhenReleasedInside)
{
    // Release points are judged against the 32 x 32 bounds, with 0 inside and 32 outside on both
    // axes. So 31.4 still clicks, while 32 and -1 do not.
    struct Case { juce::Point<float> release; bool clicks; };
    for (const auto& c : { Case { { 16, 16 }, true }, Case { { 0, 0 }, true }, Case { { 31.4f, 31.4f }, true },
                           Case { { 32, 16 }, false }, Case { { 16, 32 }, false }, Case { { -1, 10 }, false },
                           Case { { 10, -1 }, false }, Case { { 200, 200 }, false } })
    {
        Button b;
        auto& repaints = RepaintCounter::install (b.button);
        MouseDriver mouse (b.button);
        mouse.press ({ 16, 16 });
        EXPECT_TRUE (b.button.isPressed());
        EXPECT_TRUE (near (b.centre(), pressedColour));
        // Taken after the press, so repaints caused by the press itself cannot satisfy the check
        // on the release.
        const int repaintsBefore = repaints.count;
        mouse.release (c.release);
        EXPECT_FALSE (b.button.isPressed());
        EXPECT_GT (repaints.count, repaintsBefore) << "a release always repaints";
        EXPECT_EQ (b.recorder.clicked.size(), c.clicks ? 1u : 0u) << c.release.toString();
        if (c.clicks)
        {
            EXPECT_EQ (b.recorder.clicked[0], &b.button);
        }
        // The normal image returns after a release outside as well, so a cancelled press leaves no
        // trace on screen.
        EXPECT_TRUE (near (b.centre(), normalColour));
    }
}

TEST (SimpleButton, ReleaseWithoutPressDoesNothing)
{
    Button b;
    // This driver has sent no press, so the button sees a release inside its bounds while it is
    // not pressed.
    MouseDriver (b.button).release ({ 16, 16 });
    EXPECT_TRUE (b.recorder.clicked.empty());
}

TEST (SimpleButton, DisabledButtonIgnoresTheMouseAndShowsItsDisabledImage)
{
    Button b;
    b.button.setEnabled (false);
    MouseDriver mouse (b.button);
    mouse.press ({ 16, 16 });
    // A disabled button refuses the press itself, not just the click that would follow from it.
    EXPECT_FALSE (b.button.isPressed());
    mouse.release ({ 16, 16 });
    EXPECT_TRUE (b.recorder.clicked.empty());
    EXPECT_TRUE (near (b.centre(), disabledColour));

    // Enabled again, it works; the flag alone decides (never the component's enablement).
    b.button.setEnabled (true);
    EXPECT_TRUE (b.button.isEnabled());
    mouse.click ({ 16, 16 });
    EXPECT_EQ (b.recorder.clicked.size(), 1u);
}

TEST (SimpleButton, DisablingWhilePressedKeepsThePressButGivesNoClick)
{
    Button b;
    MouseDriver mouse (b.button);
    mouse.press ({ 16, 16 });
    b.button.setEnabled (false);
    // Disabling does not cancel a press under way. The click is dropped at the release instead,
    // although the pointer is still inside the button.
    EXPECT_TRUE (b.button.isPressed());
    mouse.release ({ 16, 16 });
    EXPECT_TRUE (b.recorder.clicked.empty());
}

TEST (SimpleButton, NullDisabledImageDrawsNothingWhileDisabled)
{
    // With a null disabled image the button does not fall back to its normal image or to the black
    // box: each pixel stays fully transparent.
    Button b (false);
    b.button.setEnabled (false);
    EXPECT_EQ (countPixels (render (b.button), [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);
}

TEST (SimpleButton, FallbackIsABlackBoxWithItsCaptionWhiteOrGrey)
{
    PMSimpleButton button;
    ClickRecorder recorder;
    // A pressed and a disabled image do not matter: the normal image alone chooses the fallback.
    button.setImages ({}, solidImage (8, 8, pressedColour), solidImage (8, 8, disabledColour), &recorder, 0, 0);
    button.setBounds (0, 0, 120, 32);
    button.caption = "Save";

    // The two tests cannot match the same pixel: white needs red above 192, while grey needs red
    // from 123 to 133 and equal to blue. Pixels on the smoothed edges of the letters may match
    // neither, which is why the counts are only lower bounds.
    const auto white = [] (juce::Colour c) { return c.getRed() > 0xc0 && c.getGreen() > 0xc0; };
    const auto grey = [] (juce::Colour c) { return std::abs (c.getRed() - 0x80) < 6 && c.getRed() == c.getBlue(); };
    auto enabled = render (button);
    // A point near the corner, clear of the caption, shows the colour of the box itself.
    EXPECT_EQ (enabled.getPixelAt (2, 2), juce::Colour (0xff000000));
    EXPECT_GT (countPixels (enabled, white), 20);

    button.setEnabled (false);
    auto disabled = render (button);
    EXPECT_EQ (disabled.getPixelAt (2, 2), juce::Colour (0xff000000));
    EXPECT_EQ (countPixels (disabled, white), 0);
    EXPECT_GT (countPixels (disabled, grey), 10);

    // Without a caption (as every owner leaves it) the box is plain black.
    button.caption.clear();
    EXPECT_EQ (countPixels (render (button), [] (juce::Colour c) { return c != juce::Colour (0xff000000); }), 0);
}

namespace
{
// 40 x 40: a red 4-pixel border, green inside, a blue 4 x 4 square at (4, 4) just inside the border.
juce::Image markedImage()
{
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xffff0000));
    g.setColour (juce::Colour (0xff00ff00));
    g.fillRect (4, 4, 32, 32);
    g.setColour (juce::Colour (0xff0000ff));
    g.fillRect (4, 4, 4, 4);
    return image;
}
} // namespace

TEST (SimpleButton, ImageSizeCentresTheImageAndClipsIt)
{
    PMSimpleButton button;
    ClickRecorder recorder;
    // Centring gives (32 - 40) / 2 = -4 on both axes, so image pixel (4, 4) lands on button pixel
    // (0, 0) and the blue square covers (0, 0) to (3, 3).
    button.setImages (markedImage(), {}, {}, &recorder, 40.0f, 40.0f);
    button.setBounds (0, 0, 32, 32);
    const auto shown = render (button);
    // Drawn at (-4, -4, 40, 40): the border lies outside the button, the blue square at its corner.
    EXPECT_TRUE (near (shown.getPixelAt (0, 0), juce::Colour (0xff0000ff)));
    EXPECT_TRUE (near (shown.getPixelAt (3, 3), juce::Colour (0xff0000ff)));
    EXPECT_TRUE (near (shown.getPixelAt (4, 4), juce::Colour (0xff00ff00)));
    EXPECT_TRUE (near (shown.getPixelAt (31, 31), juce::Colour (0xff00ff00)));
    // Red occurs only in the border of the marked image, so one strongly red pixel would mean that
    // the image was shrunk or shifted.
    EXPECT_EQ (countPixels (shown, [] (juce::Colour c) { return c.getRed() > 0x80; }), 0) << "no border pixel shows";
}

TEST (SimpleButton, ImageSizeWithOneDimensionStretchesOverTheButton)
{
    // Centring needs both dimensions above zero. If either is zero or negative, the other is
    // ignored and the image fills the button.
    for (const auto size : { juce::Point<float> (40, 0), juce::Point<float> (0, 40), juce::Point<float> (-1, 40), juce::Point<float> (0, 0) })
    {
        PMSimpleButton button;
        ClickRecorder recorder;
        button.setImages (markedImage(), {}, {}, &recorder, size.x, size.y);
        button.setBounds (0, 0, 32, 32);
        const auto shown = render (button);
        // Scaling 40 pixels to 32 shrinks the 4-pixel border to 3.2 pixels, so the corners stay
        // red. The wider tolerance of 40 leaves room for blending at the edges.
        EXPECT_TRUE (near (shown.getPixelAt (0, 0), juce::Colour (0xffff0000), 40)) << size.toString();
        EXPECT_TRUE (near (shown.getPixelAt (31, 31), juce::Colour (0xffff0000), 40)) << size.toString();
        EXPECT_TRUE (near (shown.getPixelAt (16, 16), juce::Colour (0xff00ff00))) << size.toString();
    }
}

TEST (SimpleButton, SetEnabledRepaintsOnlyOnAChange)
{
    Button b;
    // Installed after the Button constructor, so the repaints of the set-up are not counted.
    auto& repaints = RepaintCounter::install (b.button);
    b.button.setEnabled (true);
    EXPECT_EQ (repaints.count, 0);
    b.button.setEnabled (false);
    EXPECT_EQ (repaints.count, 1);
    b.button.setEnabled (false);
    EXPECT_EQ (repaints.count, 1);
    b.button.setEnabled (true);
    EXPECT_EQ (repaints.count, 2);
}

TEST (SimpleButton, SetImagesDoesNotRepaint)
{
    Button b;
    auto& repaints = RepaintCounter::install (b.button);
    // An owner that changes the images of a button already on screen has to ask for the repaint
    // itself.
    b.button.setImages (solidImage (4, 4, normalColour), {}, {}, &b.recorder, 0, 0);
    EXPECT_EQ (repaints.count, 0);
}

TEST (SimpleButton, ADelegateThatDeletesTheButtonInItsClickIsSafe)
{
    // A click that runs a modal file dialog can outlive the editor: the host may close it meanwhile.
    struct Owner : juce::Component
    {
        // Held by value, so destroying the owner destroys the button with it.
        PMSimpleButton button;
    };
    struct Closer : PMSimpleButton::Delegate
    {
        void buttonClicked (PMSimpleButton*) override
        {
            ++clicks;
            // The button's own mouse handling is still on the call stack here. Once this callback
            // returns, that code must not touch the button again.
            owner.reset();
        }
        int clicks = 0;
        std::unique_ptr<Owner> owner;
    };
    Closer closer;
    closer.owner = std::make_unique<Owner>();
    // This reference dangles after the click, so the checks below look only at the closer.
    auto& button = closer.owner->button;
    closer.owner->setVisible (true);
    closer.owner->addAndMakeVisible (button);
    button.setImages (solidImage (8, 8, normalColour), {}, {}, &closer, 0, 0);
    button.setBounds (0, 0, 32, 32);

    MouseDriver (button).click ({ 5, 5 });
    EXPECT_EQ (closer.clicks, 1);
    EXPECT_EQ (closer.owner, nullptr);
}
