// Mouse conventions shared by the knob and the slider: press starts a gesture and release ends it,
// a double-click sets the default as a gesture of its own, the wheel moves the value without a
// gesture, and a disabled control ignores everything but hover.
#include "WidgetTestSupport.h"

#include "LumeraKnob.h"
#include "LumeraSlider.h"

#include <cmath>
#include <limits>

namespace
{
    // One row of the table that the tests loop over. The factory gives a new widget per case, so
    // no value or drag state carries over, and raise with perPixel lets one test body serve both
    // directions and both scales.
    struct Subject
    {
        const char* name;
        std::function<std::unique_ptr<QMParameterComponent>()> make;
        juce::Point<float> raise; // one pixel of mouse travel that raises the value
        float perPixel;           // value change for that pixel
    };

    // Knobs move 0.45 over 60 pixels, or 0.0075 per pixel, whatever their size here. Sliders cover
    // the full range over their own length, so 130 and 200 must match the bounds set beside them.
    // Upward travel is negative y.
    std::vector<Subject> subjects()
    {
        return {
            { "knob", [] { auto k = std::make_unique<QMImageKnob>(); k->setBounds (0, 0, 40, 40); return std::unique_ptr<QMParameterComponent> (std::move (k)); },
              { 0.0f, -1.0f }, 0.45f / 60.0f },
            { "framework knob", [] { auto k = std::make_unique<LumeraKnob>(); k->setBounds (0, 0, 60, 60); return std::unique_ptr<QMParameterComponent> (std::move (k)); },
              { 0.0f, -1.0f }, 0.45f / 60.0f },
            { "vertical slider", [] { auto s = std::make_unique<QMSlider>(); s->setBounds (0, 0, 32, 130); return std::unique_ptr<QMParameterComponent> (std::move (s)); },
              { 0.0f, -1.0f }, 1.0f / 130.0f },
            { "horizontal slider", [] { auto s = std::make_unique<LumeraSlider>(); s->horizontal = true; s->setBounds (0, 0, 200, 32); return std::unique_ptr<QMParameterComponent> (std::move (s)); },
              { 1.0f, 0.0f }, 1.0f / 200.0f },
        };
    }

    // The widget is declared last and so destroyed first, while the delegate it points to and the
    // parent it sits in still exist. The parent doesn't own it; it is there so that disabling can
    // also come from above.
    struct Bound
    {
        explicit Bound (const Subject& s) : widget (s.make())
        {
            widget->setParameterIndex (7);
            widget->setParameterDelegate (&delegate);
            parent.addAndMakeVisible (*widget);
        }
        RecordingDelegate delegate;
        juce::Component parent;
        std::unique_ptr<QMParameterComponent> widget;
    };
}

TEST (ContinuousControls, DragIsOneGestureReportingEachStep)
{
    for (const auto& s : subjects())
    {
        Bound b (s);
        // Written straight to the field, so the delegate's record holds nothing but what the mouse
        // caused.
        b.widget->value = 0.5f;
        MouseDriver mouse (*b.widget);
        const juce::Point<float> start (20.0f, 20.0f);
        mouse.press (start);
        // Positions are measured from the press: 4 pixels, then 10 in total. A knob goes from 0.5
        // to 0.53 and then 0.575.
        mouse.drag (start + s.raise * 4.0f);
        mouse.drag (start + s.raise * 10.0f);
        // Releasing where the last drag ended adds no further value.
        mouse.release (start + s.raise * 10.0f);

        EXPECT_EQ (b.delegate.kinds(), (Strings { "start 7", "value 7", "value 7", "end 7" })) << s.name;
        const auto v = b.delegate.values();
        ASSERT_EQ (v.size(), 2u);
        EXPECT_NEAR (v[0], 0.5f + 4.0f * s.perPixel, 1e-6f) << s.name;
        EXPECT_NEAR (v[1], 0.5f + 10.0f * s.perPixel, 1e-6f) << s.name;
        EXPECT_EQ (b.widget->getValue(), v[1]);
    }
}

TEST (ContinuousControls, AltMakesDragsTenTimesFiner)
{
    for (const auto& s : subjects())
    {
        Bound b (s);
        b.widget->value = 0.5f;
        MouseDriver mouse (*b.widget);
        // Alt is held for the press as well as the drag. Ten pixels then count as one.
        mouse.press ({ 20.0f, 20.0f }, MouseDriver::alt());
        mouse.drag (juce::Point<float> (20.0f, 20.0f) + s.raise * 10.0f, MouseDriver::alt());
        ASSERT_EQ (b.delegate.values().size(), 1u);
        EXPECT_NEAR (b.delegate.values()[0], 0.5f + s.perPixel, 1e-6f) << s.name;
    }
}

// Travel beyond a limit is discarded, not stored up. After an overshoot of hundreds of pixels,
// moving back 2 lowers a knob at once to 0.985; otherwise the user would first have to undo the
// whole overshoot.
TEST (ContinuousControls, ClampsAndMovesBackAtOnce)
{
    for (const auto& s : subjects())
    {
        Bound b (s);
        b.widget->value = 0.9f;
        MouseDriver mouse (*b.widget);
        const juce::Point<float> start (20.0f, 20.0f);
        mouse.press (start);
        mouse.drag (start + s.raise * 1000.0f);
        mouse.drag (start + s.raise * 998.0f);
        // The same at the lower end: 0 is reached, and coming back 3 pixels gives a knob 0.0225.
        mouse.drag (start - s.raise * 2000.0f);
        mouse.drag (start - s.raise * 1997.0f);
        const auto v = b.delegate.values();
        ASSERT_EQ (v.size(), 4u);
        EXPECT_EQ (v[0], 1.0f) << s.name;
        EXPECT_NEAR (v[1], 1.0f - 2.0f * s.perPixel, 1e-6f) << s.name;
        EXPECT_EQ (v[2], 0.0f) << s.name;
        EXPECT_NEAR (v[3], 3.0f * s.perPixel, 1e-6f) << s.name;
    }
}

TEST (ContinuousControls, WheelMovesWithoutAGesture)
{
    // A wheel delta of 0.25 moves the value by 0.05, or by 0.005 with alt, and the result is held
    // between 0 and 1.
    struct Case { float start, deltaY; bool alt; float expected; };
    const Case cases[] = {
        { 0.5f, 0.25f, false, 0.55f }, { 0.5f, 0.25f, true, 0.505f }, { 0.5f, -0.25f, false, 0.45f },
        { 0.98f, 0.25f, false, 1.0f }, { 0.01f, -0.25f, false, 0.0f },
        // A stored value that is not finite is turned from 0.
        { std::numeric_limits<float>::quiet_NaN(), 0.25f, false, 0.05f },
        { std::numeric_limits<float>::infinity(), 0.25f, false, 0.05f },
    };
    for (const auto& s : subjects())
        for (const auto& c : cases)
        {
            Bound b (s);
            b.widget->value = c.start;
            MouseDriver (*b.widget).wheel (c.deltaY, c.alt ? MouseDriver::alt() : juce::ModifierKeys());
            // The value comes without start or end around it.
            EXPECT_EQ (b.delegate.kinds(), (Strings { "value 7" })) << s.name;
            ASSERT_EQ (b.delegate.values().size(), 1u);
            EXPECT_NEAR (b.delegate.values()[0], c.expected, 1e-6f) << s.name << " from " << c.start << " by " << c.deltaY;
        }
}

// Adding travel to NaN or infinity would never give a finite value again, so the control would be
// stuck. Counting from 0 lets it recover.
TEST (ContinuousControls, DragFromANonFiniteValueStartsFromZero)
{
    for (const auto& s : subjects())
        for (float bad : { std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity() })
        {
            Bound b (s);
            b.widget->value = bad;
            MouseDriver mouse (*b.widget);
            mouse.press ({ 20.0f, 20.0f });
            mouse.drag (juce::Point<float> (20.0f, 20.0f) + s.raise * 6.0f);
            ASSERT_EQ (b.delegate.values().size(), 1u);
            EXPECT_NEAR (b.delegate.values()[0], 6.0f * s.perPixel, 1e-6f) << s.name;
        }
}

TEST (ContinuousControls, DoubleClickSetsTheDefaultAsAGestureOfItsOwn)
{
    for (const auto& s : subjects())
    {
        Bound b (s);
        // The default comes from the delegate, not from the widget.
        b.delegate.defaults[7] = 0.3f;
        b.widget->value = 0.9f;
        MouseDriver (*b.widget).doubleClick ({ 10.0f, 10.0f });

        // The two clicks each give a gesture without a value, because the mouse didn't move. The
        // default then follows in a third gesture.
        EXPECT_EQ (b.delegate.kinds(), (Strings { "start 7", "end 7", "start 7", "end 7", "start 7", "value 7", "end 7" })) << s.name;
        EXPECT_EQ (b.delegate.values(), (std::vector<float> { 0.3f }));
        EXPECT_EQ (b.widget->getValue(), 0.3f);
    }
}

// A JUCE component counts as disabled when its parent is, so both ways are tried.
TEST (ContinuousControls, DisabledIgnoresAllButHover)
{
    for (const auto& s : subjects())
        for (bool disableParent : { false, true })
        {
            Bound b (s);
            b.widget->value = 0.5f;
            (disableParent ? static_cast<juce::Component&> (b.parent) : *b.widget).setEnabled (false);

            MouseDriver mouse (*b.widget);
            mouse.enter();
            mouse.press ({ 20.0f, 20.0f });
            // One drag goes up and the next sideways, so the controls of either direction have
            // travel to ignore.
            mouse.drag ({ 20.0f, 0.0f });
            mouse.drag ({ 60.0f, 0.0f });
            mouse.release ({ 20.0f, 0.0f });
            mouse.doubleClick ({ 20.0f, 20.0f });
            mouse.wheel (0.25f);
            mouse.exit();

            // The press is ignored as well, so no gesture is left open.
            EXPECT_EQ (b.delegate.kinds(), (Strings { "hoverStart 7", "hoverEnd 7" })) << s.name;
            EXPECT_EQ (b.widget->getValue(), 0.5f);
        }
}

// The widget has no parent, index or delegate. The drag still moves it by 2 pixels' worth, and the
// double-click changes nothing because there is no delegate to ask for a default.
TEST (ContinuousControls, WithoutADelegateNothingIsReportedButTheValueMoves)
{
    for (const auto& s : subjects())
    {
        auto widget = s.make();
        widget->value = 0.5f;
        MouseDriver mouse (*widget);
        mouse.enter();
        mouse.press ({ 20.0f, 20.0f });
        mouse.drag (juce::Point<float> (20.0f, 20.0f) + s.raise * 2.0f);
        // Releasing back at the starting point must not undo the drag: the position of a release
        // isn't treated as movement.
        mouse.release ({ 20.0f, 20.0f });
        mouse.doubleClick ({ 20.0f, 20.0f });
        EXPECT_NEAR (widget->getValue(), 0.5f + 2.0f * s.perPixel, 1e-6f) << s.name;
    }
}
