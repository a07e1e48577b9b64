/*
 * Builds three tabbed pages of controls, ties the value controls to parameter indices, places
 * everything for a full and a compact layout, and turns normalised values into tooltip texts.
 * Single values are mapped to a quantity where needed and then formatted, while the two pads
 * format their own current axis values. The longest text per parameter comes from sweeping the
 * same mappings and is cached by index. Both layout methods write to the same controls, so
 * whatever one changes the other has to set back.
 */
#include "SivoAudioProcessorEditor.h"

#include "SivoAudioProcessor.h"
#include "ValueText.h"
#include "WidestValueText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::uint32_t labelColour = 0xff4a4a4a;

void setLabelOffset (QMBackgroundElement& element, float x, float y)
{
    element.labelStyle.offsetX = x;
    element.labelStyle.offsetY = y;
}

void setWaveGrid (LumeraRadioButtons& group, bool vertical)
{
    group.spacingX = 4.0f;
    group.spacingY = 4.0f;
    group.gridCount = 3;
    group.vertical = vertical;
}
} // namespace

// The index literals given to the controls cover 0 to 15 once each. mapParameterValue,
// getParameterValueText and the widest-text methods switch on the same numbers, so renumbering a
// control means changing those too. finishSetup comes last, when the controls and tabs are in
// place.
SivoAudioProcessorEditor::SivoAudioProcessorEditor (SivoAudioProcessor& processorToUse)
    : LumeraEditor (processorToUse, "appdata/Assets.qma")
{
    background.colour = 0xffd3e6f2;
    background.baseImage = loadImage (assetPack, "sivo/bg.png");

    titleImage = loadImage (assetPack, "sivo/title.png");
    titlePosition = LabelPosition::aboveLeft;
    logoImage = loadImage (assetPack, "quillm.png");
    logoPosition = { 902.0f, 321.0f };
    setPresetBarOnTop();

    const auto titleStyle = makeTitleStyle (27.0f, 10.0f, LabelPosition::aboveLeft);

    // Morph page.
    morphPlate.setup (assetPack);
    morphPlate.showPanel = false;
    morphPage.addAndMakeVisible (morphPlate);

    setUpWaveButtons (waveAButtons, 1, "ABCDEF");
    setUpWaveButtons (waveBButtons, 2, "GHIJKL");

    morphSlider.setup (3, this, assetPack, LabelPosition::below, "MORPH", false);
    // Assigned after setup, so this style stands whatever setup left there; the layout methods
    // later rewrite its offsets.
    morphSlider.labelStyle = makeTitleStyle (0.0f, -14.0f, LabelPosition::below);
    morphPage.addAndMakeVisible (morphSlider);

    wobbleKnob.setup (4, this, assetPack, 2, "WOBBLE");
    morphPage.addAndMakeVisible (wobbleKnob);

    // Shape page.
    gritPad.setup (5, 6, this, assetPack, "NOISE", "GRAIN");
    gritPad.labelStyle = titleStyle;
    gritPad.label = "GRIT";
    shapePage.addAndMakeVisible (gritPad);

    attackSlider.setup (9, this, assetPack, LabelPosition::left, "ATTACK", true);
    shapePage.addAndMakeVisible (attackSlider);
    releaseSlider.setup (10, this, assetPack, LabelPosition::left, "RELEASE", true);
    shapePage.addAndMakeVisible (releaseSlider);

    attackVelModCheckbox.setup (12, this, assetPack, "VEL MOD", LabelPosition::left);
    shapePage.addAndMakeVisible (attackVelModCheckbox);

    // Fx page.
    filterPlate.setup (assetPack);
    filterPlate.labelStyle = titleStyle;
    filterPlate.label = "LP FILTER";
    fxPage.addAndMakeVisible (filterPlate);

    filterFreqKnob.setup (7, this, assetPack, 2, "FREQ");
    filterFreqKnob.labelStyle = makeLabelStyle (0.0f, 0.0f);
    fxPage.addAndMakeVisible (filterFreqKnob);

    filterResoKnob.setup (8, this, assetPack, 1, "RESO");
    fxPage.addAndMakeVisible (filterResoKnob);

    filterVelModCheckbox.setup (13, this, assetPack, "VEL MOD", LabelPosition::right);
    fxPage.addAndMakeVisible (filterVelModCheckbox);

    // The x axis is parameter 15 and the y axis parameter 11, in that order. getXYPadValueText
    // formats x as a frequency and y as a percentage, so swapping the two would mislabel both.
    chorusPad.setup (15, 11, this, assetPack, "FREQ", "LEVEL");
    chorusPad.labelStyle = titleStyle;
    chorusPad.label = "CHORUS";
    fxPage.addAndMakeVisible (chorusPad);

    volumeKnob.setup (0, this, assetPack, 2, "VOLUME");
    fxPage.addAndMakeVisible (volumeKnob);

    volumeVelModCheckbox.setup (14, this, assetPack, "VEL MOD", LabelPosition::left);
    fxPage.addAndMakeVisible (volumeVelModCheckbox);

    tabs.pageParent = &content;
    addTab (morphPage, "sivo/tabbar_morph");
    addTab (shapePage, "sivo/tabbar_shape");
    addTab (fxPage, "sivo/tabbar_fx-master");

    finishSetup (1024.0f, 335.0f);
}

// Adds one button per character of the zero-terminated letters, in order, so a letter's place in
// the string is its place in the group. The value is set after the loop, when the group already
// holds its buttons. The grid settings here last only until a layout method calls setWaveGrid.
void SivoAudioProcessorEditor::setUpWaveButtons (LumeraRadioButtons& group, int parameterIndex, const char* letters)
{
    group.spacingX = 4.0f;
    group.spacingY = 4.0f;
    group.gridCount = 2;
    group.vertical = false;
    group.setParameterIndex (parameterIndex);
    group.setParameterDelegate (this);
    group.indexMapping = QMRadioButtons::truncated;
    for (const char* c = letters; *c != 0; ++c)
        addRadioButton (group, juce::String::charToString ((juce::juce_wchar) *c));
    group.setValueAndRepaint (getParameterValue (parameterIndex));
    morphPage.addAndMakeVisible (group);
}

void SivoAudioProcessorEditor::addRadioButton (LumeraRadioButtons& group, const juce::String& letter)
{
    // The letter picks the file names: "A" loads sivo/radio_A_selected.png and its default and
    // mousedown partners.
    const auto selected = loadImage (assetPack, "sivo/radio_" + letter + "_selected.png");
    const auto normal = loadImage (assetPack, "sivo/radio_" + letter + "_default.png");
    const auto pressed = loadImage (assetPack, "sivo/radio_" + letter + "_mousedown.png");
    group.addButton (assetPack, selected, normal, pressed, {});
}

LabelStyle SivoAudioProcessorEditor::makeTitleStyle (float offsetX, float offsetY, LabelPosition position)
{
    LabelStyle style (labelColour, 30.0f, loadFont (assetPack, "fonts/overpass-semibold.ttf"), position);
    style.offsetX = offsetX;
    style.offsetY = offsetY;
    return style;
}

LabelStyle SivoAudioProcessorEditor::makeLabelStyle (float offsetX, float offsetY)
{
    LabelStyle style (labelColour, 24.0f, loadFont (assetPack, "fonts/overpass-regular.ttf"), LabelPosition::below);
    style.offsetX = offsetX;
    style.offsetY = offsetY;
    return style;
}

float SivoAudioProcessorEditor::mapParameterValue (float v, int index)
{
    switch (index)
    {
        // 0.5 gives 20000 * 0.25 = 5000 Hz. The ends are clamped: 0.05 would give 50 and becomes
        // 60, and 1 becomes 18000.
        case 7:  return std::min (18000.0f, std::max (60.0f, 20000.0f * std::pow (v, 2.0f)));
        // 0.25 gives sqrt(4 * 0.015625) = 0.25 s, and 1 gives 2 s.
        case 9:  return std::sqrt (4.0f * std::pow (v, 3.0f));
        // This is linear in v for normalised input, about 2.449 * v, so 0.5 gives roughly 1.225 s.
        case 10: return std::sqrt (6.0f * std::pow (v, 2.0f));
        default: return v;
    }
}

juce::String SivoAudioProcessorEditor::getParameterValueText (int index, float v)
{
    switch (index)
    {
        case 5:
        // A pad's text holds both axes, so either of its indices returns the same pair. It is read
        // from the pad's current values and v is ignored.
        case 6:  return getXYPadValueText (gritPad);
        case 7:  return formatFrequency (mapParameterValue (v, index));
        case 9:
        case 10: return formatTime (mapParameterValue (v, index));
        case 11:
        case 15: return getXYPadValueText (chorusPad);
        default: return formatPercent (v);
    }
}

juce::String SivoAudioProcessorEditor::getXYPadValueText (const LumeraXYPad& pad) const
{
    // Pads are told apart by address, so a pad other than these two members gets an empty text.
    if (&pad == &gritPad)
        return formatPercent (pad.xValue) + ", " + formatPercent (pad.yValue);
    // The factor 4 makes the x range 0 to 4 Hz: 0.25 shows as "1.00 Hz". widestTextOf repeats this
    // factor and must change with it.
    if (&pad == &chorusPad)
        return formatFrequency (4.0f * pad.xValue) + ", " + formatPercent (pad.yValue);
    return {};
}

juce::String SivoAudioProcessorEditor::widestTextOf (int index)
{
    const auto width = [this] (const juce::String& text) { return measureValueText (text); };
    switch (index)
    {
        case 7:
        case 9:
        case 10:
            // Sweeping through getParameterValueText works for these indices because their text
            // depends on v. For a pad index it would return the pad's present text at every step,
            // so pad axes go through the formatters directly.
            return findWidestValueText ([this, index] (float v) { return getParameterValueText (index, v); }, width);
        case 15: // the chorus rate as the pad shows it
            return findWidestValueText ([] (float x) { return formatFrequency (4.0f * x); }, width);
        default:
            return findWidestValueText ([] (float v) { return formatPercent (v); }, width);
    }
}

juce::String SivoAudioProcessorEditor::getLongestParameterValueText (int index)
{
    // An index outside the array gets the widest percentage text, measured anew on each call
    // because it has no cache slot.
    if (index < 0 || index >= parameterCount)
        return widestTextOf (-1);

    // An empty entry means not measured yet. The slot belongs to the index asked for, so the two
    // indices of one pad are each measured once.
    auto& cached = widestTexts[(size_t) index];
    if (cached.isNotEmpty())
        return cached;

    juce::String text;
    switch (index)
    {
        case 5:
        // Each axis is measured alone and the results are joined with the separator
        // getXYPadValueText uses, which avoids sweeping every pair of values.
        case 6:  text = widestTextOf (5) + ", " + widestTextOf (6); break;
        case 11:
        case 15: text = widestTextOf (15) + ", " + widestTextOf (11); break;
        default: text = widestTextOf (index); break;
    }

    // Until the tooltip exists its font is not known: measure again next time.
    if (getValueTooltip() != nullptr)
        cached = text;
    return text;
}

float SivoAudioProcessorEditor::getValueTooltipGap (QMParameterComponent* component)
{
    // A negative gap, as QMTooltip::show applies it, moves the tooltip 8 pixels into the target
    // instead of away from it. A null component fails the cast and gets 2.
    if (isCompact() && dynamic_cast<LumeraXYPad*> (component) != nullptr)
        return -8.0f;
    return 2.0f;
}

void SivoAudioProcessorEditor::layoutFull()
{
    // The panel is drawn only in the compact layout, so it has to be switched off here when coming
    // back from there.
    morphPlate.showPanel = false;

    setWaveGrid (waveAButtons, true);
    // 80 by 52 holds three by two cells of 24 with the spacing of 4: 3 * 24 + 2 * 4 = 80 and 2 *
    // 24 + 4 = 52. The compact layout swaps both the flag and the two sizes.
    waveAButtons.setBounds (32, 47, 80, 52);
    setWaveGrid (waveBButtons, true);
    waveBButtons.setBounds (32, 259, 80, 52);

    // The flag has to agree with the bounds: false goes with the tall 32 by 142 here, true with
    // the wide 206 by 32 in layoutCompact.
    morphSlider.setOrientation (false);
    morphSlider.setBounds (56, 100, 32, 142);
    setLabelOffset (morphSlider, 0.0f, -14.0f);

    wobbleKnob.placeAt (120.0f, 139.0f);
    setLabelOffset (wobbleKnob, 0.0f, 10.0f);

    // The pads and the filter plate stand side by side here, at x 225 to 431, 461 to 627 and 657
    // to 863, although they belong to different pages.
    gritPad.setBounds (225, 56, 206, 246);
    setLabelOffset (gritPad, 27.0f, 10.0f);
    attackSlider.setBounds (481, 63, 174, 32);
    releaseSlider.setBounds (481, 103, 174, 32);
    attackVelModCheckbox.placeAt (632, 49);

    filterPlate.setBounds (461, 183, 166, 119);
    setLabelOffset (filterPlate, 27.0f, 10.0f);
    filterFreqKnob.placeAt (480.0f, 206.0f);
    setLabelOffset (filterFreqKnob, 0.0f, 10.0f);
    filterResoKnob.placeAt (560.0f, 222.0f);
    filterVelModCheckbox.placeAt (544, 198);
    chorusPad.setBounds (657, 56, 206, 246);
    setLabelOffset (chorusPad, 27.0f, 10.0f);
    volumeKnob.placeAt (912.0f, 217.0f);
    volumeVelModCheckbox.placeAt (936, 193);

    meters.setBounds (996, 146, 13, 135);
}

void SivoAudioProcessorEditor::layoutCompact()
{
    // The plate spans x 16 to 392 and frames the morph controls evenly: the button groups start at
    // 32 and end at 376, 16 in from each side.
    morphPlate.setBounds (16, 48, 376, 112);
    morphPlate.showPanel = true;

    setWaveGrid (waveAButtons, false);
    waveAButtons.setBounds (32, 64, 52, 80);
    setWaveGrid (waveBButtons, false);
    waveBButtons.setBounds (324, 64, 52, 80);

    morphSlider.setOrientation (true);
    morphSlider.setBounds (101, 88, 206, 32);
    setLabelOffset (morphSlider, 0.0f, 12.0f);

    wobbleKnob.placeAt (440.0f, 72.0f);
    setLabelOffset (wobbleKnob, 0.0f, 10.0f);

    gritPad.setBounds (9, 29, 230, 149);
    setLabelOffset (gritPad, 27.0f, 48.0f);
    attackSlider.setBounds (317, 70, 174, 32);
    releaseSlider.setBounds (317, 110, 174, 32);
    attackVelModCheckbox.placeAt (468, 46);

    // This covers nearly the same place as gritPad, which works only while the shape and fx pages
    // are not shown together.
    filterPlate.setBounds (9, 28, 198, 149);
    setLabelOffset (filterPlate, 27.0f, 48.0f);
    filterFreqKnob.placeAt (32.0f, 67.0f);
    setLabelOffset (filterFreqKnob, 0.0f, 10.0f);
    filterResoKnob.placeAt (128.0f, 89.0f);
    filterVelModCheckbox.placeAt (106, 63);
    chorusPad.setBounds (217, 29, 150, 149);
    setLabelOffset (chorusPad, 27.0f, 48.0f);
    volumeKnob.placeAt (420.0f, 79.0f);
    volumeVelModCheckbox.placeAt (444, 55);
}
