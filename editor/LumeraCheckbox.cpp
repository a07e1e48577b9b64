/*
 * Builds a checkbox from pack images and a label, then positions it. setup supplies the label's
 * style and placeAt adjusts the offsets in it, so setup comes first.
 */
#include "LumeraCheckbox.h"

#include "AssetPack.h"

namespace
{
    // Moves a label 16 pixels towards the middle of the box; positions without an entry keep
    // their own offset.
    juce::Point<float> labelShiftFor (int position)
    {
        switch (position)
        {
            case 0: return { 0.0f, 16.0f };
            case 1: return { -16.0f, 0.0f };
            case 2: return { 0.0f, -16.0f };
            case 3: return { 16.0f, 0.0f };
            case 4: return { 16.0f, 16.0f };
            case 5: return { -16.0f, 16.0f };
            case 6: return { 16.0f, -16.0f };
            case 7: return { -16.0f, -16.0f };
            default: return {};
        }
    }
}

void LumeraCheckbox::setup (int parameterIndexToUse, QMParameterDelegate* delegate, AssetPack& pack,
                            juce::String labelText, LabelPosition labelPosition)
{
    const auto on = loadImage (pack, "checkbox_on.png");
    const auto off = loadImage (pack, "checkbox_off.png");
    const auto down = loadImage (pack, "checkbox_mousedown.png");

    // Without a delegate the value counts as 0, so the box starts switched off; 0.5 and above is
    // on.
    const float current = delegate != nullptr ? delegate->getParameterValue (parameterIndexToUse) : 0.0f;

    switchButton.onImage = on;
    switchButton.offImage = off;
    switchButton.switchedOn = current >= 0.5f;
    switchButton.delegate = this;
    switchButton.pressed = false;
    switchButton.pressedImage = down;
    addAndMakeVisible (switchButton);

    parameterIndex = parameterIndexToUse;
    parameterDelegate = delegate;

    LabelStyle style (0xff4a4a4a, 24.0f, loadFont (pack, "fonts/overpass-regular.ttf"), labelPosition);
    const int position = (int) labelPosition;
    // Positions 1 and 3 are right and left: the label starts 10 pixels further out on that side.
    style.offsetX = position == 1 ? 10.0f : position == 3 ? -10.0f : 0.0f;
    style.offsetY = 0.0f;
    setImageAndLabel (juce::Image(), labelText, style);
}

void LumeraCheckbox::placeAt (int x, int y)
{
    const int position = (int) labelStyle.position;
    const juce::Point<float> styleOffset (labelStyle.offsetX, labelStyle.offsetY);

    // The shifted offset is written back into labelStyle, so a repeat call must not shift it
    // again. A label on the right goes from 10 to 10 - 16 = -6; the next call finds -6 and keeps
    // it, while a style set anew to 10 is shifted afresh.
    if (! placed || position != placedLabelPosition || styleOffset != adjustedLabelOffset)
    {
        baseLabelOffset = styleOffset;
        placedLabelPosition = position;
        adjustedLabelOffset = baseLabelOffset + labelShiftFor (position);
    }

    labelStyle.offsetX = adjustedLabelOffset.x;
    labelStyle.offsetY = adjustedLabelOffset.y;
    placed = true;

    // x and y name a point 8 pixels inside the 32-pixel box: 100, 50 gives bounds starting at 92,
    // 42.
    setBounds (x - 8, y - 8, 32, 32);
}
