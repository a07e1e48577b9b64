/*
 * Draws a preset name over an optional background and passes clicks on to a delegate.
 * setPresetEntry copies the entry and asks the delegate for both arrow states at that moment, so
 * the delegate must already stand on the new preset when it is called. Arrow clicks arrive through
 * buttonClicked, and clicks on the rest of the bar through the mouseDown and mouseUp pair.
 */
#include "PMRevealButton.h"

PMRevealButton::PMRevealButton (Delegate* barDelegate, PresetManagerStyle barStyle)
    : style (std::move (barStyle)), delegate (barDelegate)
{
    shownEntry.valid = false;
    shownEntry.name = "Unknown";

    // Without arrows the two buttons get no parent, images or delegate, though setPresetEntry and
    // resized still update them.
    if (style.arrowsShown)
    {
        previousButton.setImages (style.previousNormal, style.previousPressed, style.previousDisabled, this,
                                  style.arrowImageWidth, style.arrowImageHeight);
        nextButton.setImages (style.nextNormal, style.nextPressed, style.nextDisabled, this,
                              style.arrowImageWidth, style.arrowImageHeight);
        previousButton.setVisible (true);
        addChildComponent (previousButton);
        nextButton.setVisible (true);
        addChildComponent (nextButton);
    }
    style.font.setHeight (style.fontHeight);
}

void PMRevealButton::setPresetEntry (const PresetEntry& entry)
{
    shownEntry = entry;
    const bool hasNext = delegate != nullptr && delegate->hasNextPreset();
    const bool hasPrevious = delegate != nullptr && delegate->hasPreviousPreset();
    previousButton.setEnabled (hasPrevious);
    nextButton.setEnabled (hasNext);
    repaint();
}

void PMRevealButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void PMRevealButton::mouseUp (const juce::MouseEvent& event)
{
    if (! pressed)
        return;
    pressed = false;
    const auto p = event.getEventRelativeTo (this).getPosition();
    // Should the delegate delete this bar during the call, the weak pointer turns null and the
    // repaint is skipped.
    const juce::Component::SafePointer<PMRevealButton> self (this);
    if (p.x >= 0 && p.x < getWidth() && p.y >= 0 && p.y < getHeight() && delegate != nullptr)
        delegate->revealPresetManager();
    if (self != nullptr)
        repaint();
}

void PMRevealButton::buttonClicked (PMSimpleButton* button)
{
    if (delegate == nullptr)
        return;
    if (button == &previousButton)
        delegate->selectPreviousPreset();
    else if (button == &nextButton)
        delegate->selectNextPreset();
}

void PMRevealButton::paint (juce::Graphics& g)
{
    if (style.background.isValid())
        g.drawImage (style.background, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    g.setColour (shownEntry.valid ? style.validColour : style.invalidColour);
    g.setFont (style.font);
    // Has to follow setColour, which would set the alpha anew. The background is drawn earlier, so
    // only the text dims.
    if (pressed)
        g.setOpacity (0.7f);
    g.drawText (shownEntry.name, textAdjustX, textAdjustY, getWidth() + textAdjustWidth, getHeight() + textAdjustHeight,
                juce::Justification (justification), true);
}

void PMRevealButton::resized()
{
    // Both arrows are squares as high as the bar: at 200 by 30 with zero offsets they start at x 0
    // and 170.
    const int h = getHeight();
    previousButton.setBounds (previousOffsetX, previousOffsetY, h, h);
    nextButton.setBounds (nextOffsetX + getWidth() - h, nextOffsetY, h, h);
}
