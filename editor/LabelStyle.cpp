/*
 * Maps a label position to a text justification and builds the label style, keeping the requested
 * height beside a font whose height is made finite.
 */
#include "LabelStyle.h"

#include <cmath>

juce::Justification getLabelJustification (LabelPosition position)
{
    // For the four sides the text is pushed towards the widget: a label above sits on its box's
    // bottom edge, one to the right starts at the left edge.
    switch (position)
    {
        case LabelPosition::above:      return juce::Justification::centredBottom;
        case LabelPosition::right:      return juce::Justification::centredLeft;
        case LabelPosition::below:      return juce::Justification::centredTop;
        case LabelPosition::left:       return juce::Justification::centredRight;
        case LabelPosition::aboveLeft:  return juce::Justification::bottomLeft;
        case LabelPosition::aboveRight: return juce::Justification::bottomRight;
        case LabelPosition::belowLeft:  return juce::Justification::topLeft;
        case LabelPosition::belowRight: return juce::Justification::topRight;
        case LabelPosition::centred:    break;
    }
    return juce::Justification::centred;
}

// fontHeight keeps the number as given, so after a NaN the font is 0.1 high while fontHeight is
// still NaN.
LabelStyle::LabelStyle (std::uint32_t colourToUse, float fontHeightToUse, const juce::Font& fontToUse, LabelPosition positionToUse)
    : position (positionToUse),
      colour (colourToUse),
      font (fontToUse),
      fontHeight (fontHeightToUse)
{
    // JUCE limits the height itself, but lets a NaN through.
    font.setHeight (std::isfinite (fontHeightToUse) ? fontHeightToUse : 0.1f);
}

LabelStyle::LabelStyle()
    : LabelStyle (0xff020202, 18.0f, juce::Font(), LabelPosition::below)
{
}
