#pragma once

#include "LumeraCheckbox.h"
#include "LumeraEditor.h"
#include "LumeraKnob.h"
#include "LumeraPlate.h"
#include "LumeraRadioButtons.h"
#include "LumeraSlider.h"
#include "LumeraXYPad.h"

#include <array>

class SivoAudioProcessor;

// Sivo's editor: the morph, shape and fx pages with one control per host parameter, the value texts
// of the 16 parameters and the fixed places of every control in the full and the compact layout.
class SivoAudioProcessorEditor : public LumeraEditor
{
public:
    explicit SivoAudioProcessorEditor (SivoAudioProcessor& processor);
    ~SivoAudioProcessorEditor() override = default;

    juce::String getParameterValueText (int index, float normalisedValue) override;
    juce::String getLongestParameterValueText (int index) override;
    float getValueTooltipGap (QMParameterComponent* component) override;
    void layoutFull() override;
    void layoutCompact() override;

    juce::String getXYPadValueText (const LumeraXYPad& pad) const;
    // The quantity a normalised value stands for: Hz for the high cut, seconds for attack and
    // release, the value itself for every other parameter.
    static float mapParameterValue (float normalisedValue, int index);

    LabelStyle makeTitleStyle (float offsetX, float offsetY, LabelPosition position);
    LabelStyle makeLabelStyle (float offsetX, float offsetY);

    // The pages and their controls, for tests and tools that look at the face.
    juce::Component morphPage;
    LumeraPlate morphPlate;
    LumeraRadioButtons waveAButtons;
    LumeraRadioButtons waveBButtons;
    LumeraSlider morphSlider;
    LumeraKnob wobbleKnob;
    juce::Component shapePage;
    LumeraXYPad gritPad;
    LumeraSlider attackSlider;
    LumeraSlider releaseSlider;
    LumeraCheckbox attackVelModCheckbox;
    juce::Component fxPage;
    LumeraPlate filterPlate;
    LumeraKnob filterFreqKnob;
    LumeraKnob filterResoKnob;
    LumeraCheckbox filterVelModCheckbox;
    LumeraXYPad chorusPad;
    LumeraKnob volumeKnob;
    LumeraCheckbox volumeVelModCheckbox;

private:
    void addRadioButton (LumeraRadioButtons& group, const juce::String& letter);
    void setUpWaveButtons (LumeraRadioButtons& group, int parameterIndex, const char* letters);
    // The widest text that one axis or one parameter's mapping can show.
    juce::String widestTextOf (int index);

    static constexpr int parameterCount = 16;
    std::array<juce::String, parameterCount> widestTexts;

    JUCE_DECLARE_NON_COPYABLE (SivoAudioProcessorEditor)
};
