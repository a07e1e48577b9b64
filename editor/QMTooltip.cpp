/*
 * Places a tooltip beside a target component and fades it in and out. show() picks a host among
 * the target's ancestors, moves the tooltip there, works out its bounds in the host's coordinates
 * and starts the timer. Each tick then moves fadeLevel up or down, depending on shown, and turns
 * it into the alpha. show() also empties the text, so the text has to be set after that call.
 */
#include "QMTooltip.h"

#include <algorithm>
#include <cmath>

namespace
{
bool fitsInt (float v) noexcept
{
    // The bound lies well inside int's range, so the casts in show() stay defined; NaN and
    // infinity fail the first test.
    return std::isfinite (v) && std::abs (v) < 1.0e9f;
}
} // namespace

QMTooltip::QMTooltip()
{
    setInterceptsMouseClicks (false, false);
    setAlpha (0.0f);
}

void QMTooltip::paint (juce::Graphics& g)
{
    paintBackground (g);
    paintText (g);
}

void QMTooltip::paintBackground (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const float b = borderThickness;
    if (cornerSize > 0.0f)
    {
        // The outline is a full-size filled shape with the background laid over it, inset by b. A
        // translucent background therefore lets the outline colour show through. The max calls
        // keep the inner size from going negative when the tooltip is smaller than two borders.
        g.setColour (juce::Colour (outlineColour));
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, b / 2 + cornerSize);
        g.setColour (juce::Colour (backgroundColour));
        g.fillRoundedRectangle (b, b, std::max (w - 2 * b, 0.0f), std::max (h - 2 * b, 0.0f), cornerSize);
    }
    else
    {
        g.fillAll (juce::Colour (backgroundColour));
        g.setColour (juce::Colour (outlineColour));
        g.drawRect (0.0f, 0.0f, w, h, 1.0f);
    }
}

void QMTooltip::paintText (juce::Graphics& g)
{
    g.setColour (juce::Colour (textColour));
    g.setFont (font);
    g.drawText (text, getLocalBounds(), juce::Justification (justification), true);
}

void QMTooltip::show (juce::Component* target, int width, int height, LabelPosition position, float gap,
                      juce::Point<float> offset, int justificationFlags)
{
    justification = justificationFlags;
    shown = true;
    text.clear();

    // A target inside this tooltip (or the tooltip itself) cannot host it.
    if (target != nullptr && target != this && ! isParentOf (target))
    {
        // Detaching first makes the later add a fresh insertion in front of the host's ordinary
        // children, even when the host stays the same.
        if (auto* parent = getParentComponent())
            parent->removeChildComponent (this);

        // Find the host: the nearest QMTooltipParent above the target, else the outermost ancestor
        // below the top-level component (or the target itself); (px, py) is the target's position
        // in the host.
        juce::Component* c = target;
        juce::Component* host = nullptr;
        float px = 0.0f, py = 0.0f;
        for (;;)
        {
            // Positions add up along the way: a target at (10, 5) in a component at (100, 20) of
            // the host gives (110, 25).
            px += (float) c->getX();
            py += (float) c->getY();
            auto* p = c->getParentComponent();
            if (p != nullptr && dynamic_cast<QMTooltipParent*> (p) != nullptr)
            {
                host = p;
                break;
            }
            if (p == nullptr || p == c->getTopLevelComponent())
            {
                // The host is c itself, so c's own position is not part of the target's place in it.
                host = c;
                px -= (float) c->getX();
                py -= (float) c->getY();
                break;
            }
            c = p;
        }

        setVisible (true);
        host->addAndMakeVisible (this);

        const auto tw = (float) target->getWidth(), th = (float) target->getHeight();
        const auto w = (float) width, h = (float) height;
        const float g = gap;
        const float cx = px + tw / 2 + offset.x;
        const float cy = py + th / 2 + offset.y;

        // For a 40 by 20 target at (100, 50), a 60 by 16 tooltip, gap 2 and no offset, the centre
        // is (120, 60), and below gives x = 120 - 30 = 90, y = 60 + 2 + 10 = 72.
        float x = cx - w / 2, y = cy - h / 2;
        switch (position)
        {
            case LabelPosition::above:      x = cx - w / 2;            y = cy - g - th / 2 - h; break;
            case LabelPosition::right:      x = cx + g + tw / 2;       y = cy - h / 2; break;
            case LabelPosition::below:      x = cx - w / 2;            y = cy + g + th / 2; break;
            case LabelPosition::left:       x = cx - g - tw / 2 - w;   y = cy - h / 2; break;
            case LabelPosition::aboveLeft:  x = cx - g - tw / 2 - w;   y = cy - g - th / 2 - h; break;
            case LabelPosition::aboveRight: x = cx + g + tw / 2;       y = cy - g - th / 2 - h; break;
            case LabelPosition::belowLeft:  x = cx - g - tw / 2 - w;   y = cy + g + th / 2; break;
            case LabelPosition::belowRight: x = cx + g + tw / 2;       y = cy + g + th / 2; break;
            case LabelPosition::centred:
            default:                        x = cx - w / 2;            y = cy - h / 2; break;
        }

        // A gap or offset that is not finite leaves the tooltip where it was.
        if (fitsInt (x) && fitsInt (y))
            setBounds ((int) x, (int) y, width, height);
    }

    // The fade goes on from the current fadeLevel, so showing again during a fade-out turns it
    // round without a jump.
    startTimer (timerIntervalMs);
}

void QMTooltip::timerCallback()
{
    if (shown)
    {
        // The level climbs past full alpha to 1.5, so after shown is cleared a fully faded-in
        // tooltip stays opaque for about five ticks at the default step before it starts to fade.
        fadeLevel = std::min (fadeLevel + fadeStep, 1.5f);
    }
    else
    {
        if (fadeLevel == 0.0f)
            return;
        // The clamp lands on exactly 0, which the equality test that stops the timer depends on.
        fadeLevel = std::max (fadeLevel - fadeStep, 0.0f);
    }

    setAlpha (std::min (fadeLevel, 1.0f));

    if (fadeLevel == 0.0f)
        stopTimer();
}
