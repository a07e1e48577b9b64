#pragma once

#include <juce_graphics/juce_graphics.h>

// The colours of the instrument face. The face fill and the text colour are the editor's own; the
// green, red and unlit LED colours are the meters' own fallbacks. The warning segments are amber
// rather than the meters' lime fallback, which reads as a second green beside the green ones.
namespace Palette
{
inline const juce::Colour face { 0xffd3e6f2 };
inline const juce::Colour faceTop { 0xffdcecf6 };
inline const juce::Colour faceBottom { 0xffc8dbe9 };
inline const juce::Colour text { 0xff4a4a4a };
inline const juce::Colour quietText { 0xff6c7f8d };

inline const juce::Colour panelFill { 0xffe6f0f7 };
inline const juce::Colour panelEdge { 0xff9db4c6 };
inline const juce::Colour highlight { 0xffffffff };
inline const juce::Colour shadow { 0xff34526b };

inline const juce::Colour capLight { 0xfffdfeff };
inline const juce::Colour capMid { 0xffeef4f8 };
inline const juce::Colour capDark { 0xffd2dee7 };
inline const juce::Colour capEdge { 0xff8aa1b3 };
inline const juce::Colour pressedFill { 0xffc6d8e5 };

inline const juce::Colour accent { 0xff3a8bcc };
inline const juce::Colour accentLight { 0xff5ea6de };
inline const juce::Colour accentDark { 0xff276796 };

inline const juce::Colour tickMajor { 0xff4a4a4a };
inline const juce::Colour tickMinor { 0xff7d8f9c };
inline const juce::Colour arc { 0xffa3b8c8 };

inline const juce::Colour ledGreen { 0xff55dd55 };
inline const juce::Colour ledAmber { 0xffffb42e };
inline const juce::Colour ledRed { 0xffff5555 };
inline const juce::Colour ledOff { 0xff202020 };
} // namespace Palette
