/*
 * Builds a group of radio buttons, lays them out in a grid and keeps the selection in step with a
 * parameter. A button's index is its order of adding, which also decides its grid cell.
 */
#include "LumeraRadioButtons.h"

#include "AssetPack.h"

bool LumeraRadioButtons::addButton (AssetPack& pack, juce::Image selectedImg, juce::Image normalImg,
                                    juce::Image pressedImg, juce::String buttonLabel)
{
    if (count >= maxButtons || count < 0)
        return false;

    auto& entry = entries[(size_t) count];
    entry.spacing = 0.0f;
    entry.width = selectedImg.isValid() ? (float) selectedImg.getWidth() * 0.5f : 0.0f;
    entry.height = selectedImg.isValid() ? (float) selectedImg.getHeight() * 0.5f : 0.0f;

    auto& button = entry.button;
    // The button's index must equal its slot, so count is raised only after the button is
    // complete.
    button.setup (normalImg, selectedImg, pressedImg, this, count);

    LabelStyle style (0xff4a4a4a, 24.0f, loadFont (pack, "fonts/overpass-regular.ttf"), LabelPosition::below);
    style.offsetX = 0.0f;
    style.offsetY = -2.0f;
    button.setImageAndLabel (juce::Image(), buttonLabel, style);

    addAndMakeVisible (button);
    ++count;
    return true;
}

void LumeraRadioButtons::resized()
{
    const int columnsOrRows = juce::jmax (1, gridCount);
    // The button count should divide evenly by gridCount, as the division drops any remainder. Six
    // buttons with gridCount 2 make two rows of three, or three rows of two when vertical.
    const int perLine = usedButtons() / columnsOrRows;
    const int rows = vertical ? perLine : columnsOrRows;
    const int columns = vertical ? columnsOrRows : perLine;

    int i = 0;
    for (int r = 0; r < rows; ++r)
    {
        float x = 0.0f;
        for (int c = 0; c < columns; ++c, ++i)
        {
            auto& entry = entries[(size_t) i];
            // The row offset uses the button's own height, so rows line up only if heights match.
            // With height 20 and spacing 4, row 2 starts at 48.
            entry.button.setBounds ((int) x, (int) ((entry.height + spacingY) * (float) r),
                                    (int) entry.width, (int) entry.height);
            x += spacingX + entry.width;
        }
    }
}

bool LumeraRadioButtons::syncFromDelegate (bool notifyDelegate)
{
    if (parameterDelegate == nullptr)
        return false;

    const float v = parameterDelegate->getParameterValue (parameterIndex);
    if (v == value)
        return false;

    // Stored before the delegate is told, so a nested sync finds the same value and stops.
    value = v;
    selectButton (indexForValue (v));

    if (notifyDelegate)
        parameterDelegate->parameterValueChanged (this, parameterIndex, value);
    return true;
}
