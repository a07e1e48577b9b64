/*
 * Flips an on/off state when the mouse is released inside the bounds, and draws one of three
 * images or a text fallback. Painting and hit testing share getDrawnArea, so the clickable region
 * follows the image that the pressed and switchedOn flags select.
 */
#include "QMSwitchButton.h"

void QMSwitchButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void QMSwitchButton::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;

    // Both far edges count as inside.
    const auto p = e.position;
    // The release is tested against the full bounds, not the drawn area that hitTest uses, so
    // letting go beside the image still toggles.
    if (p.x >= 0.0f && p.x <= (float) getWidth() && p.y >= 0.0f && p.y <= (float) getHeight())
    {
        // Flipped before the callbacks, so both receive the new state.
        switchedOn = ! switchedOn;
        if (delegate != nullptr)
            delegate->switchToggled (switchedOn);
        if (onToggle)
            onToggle (*this, switchedOn);
    }
    repaint();
}

namespace
{
bool drawsFallback (const QMSwitchButton& b) { return ! b.onImage.isValid() || ! b.offImage.isValid(); }

const juce::Image& shownImage (const QMSwitchButton& b)
{
    return b.pressed && b.pressedImage.isValid() ? b.pressedImage : b.switchedOn ? b.onImage : b.offImage;
}
} // namespace

juce::Rectangle<float> QMSwitchButton::getDrawnArea() const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (drawsFallback (*this))
        return { w, h };

    const auto& shown = shownImage (*this);
    const auto iw = (float) shown.getWidth();
    const auto ih = (float) shown.getHeight();
    // A 60 by 20 image in a 100 by 40 button gives x = 50 - 15 = 35, y = 20 - 5 = 15 and a size of
    // 30 by 10.
    return { w / 2.0f - iw / 4.0f, h / 2.0f - ih / 4.0f, iw / 2.0f, ih / 2.0f };
}

bool QMSwitchButton::hitTest (int x, int y)
{
    return getDrawnArea().contains ((float) x, (float) y);
}

void QMSwitchButton::paint (juce::Graphics& g)
{
    if (drawsFallback (*this))
    {
        paintFallback (g);
        return;
    }

    g.setOpacity (pressed && ! pressedImage.isValid() ? 0.8f : 1.0f);
    g.drawImage (shownImage (*this), getDrawnArea(), juce::RectanglePlacement::stretchToFit);
}

void QMSwitchButton::paintFallback (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xa0222222));
    g.fillRoundedRectangle (bounds, 3.0f);

    g.setColour (juce::Colour (pressed ? 0xf0f0f0f0 : 0xf0ffffff));
    g.drawText (switchedOn ? "On" : "Off", bounds, juce::Justification::centred, true);
}
