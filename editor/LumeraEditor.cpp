/*
 * Joins a plugin's parameters, level meters and preset bar to a JUCE editor that has two fixed
 * designs over a pre-rendered background. Construction opens the asset pack and starts listening
 * to the processor; finishSetup then builds the remaining parts and sets the size, which triggers
 * the first layout. resized places the widgets and renders the composite that paint draws. Widgets
 * report gestures and values here, and these go to the host parameter of the same index. In the
 * other direction, the timer and the processor's change messages bring the widgets up to date.
 */
#include "LumeraEditor.h"

#include "Decibels.h"
#include "LumeraAudioProcessor.h"
#include "ValueText.h"

#include <algorithm>
#include <cmath>

namespace
{
// Content edges land on whole pixels, halves going to the even side.
int roundEdge (float edge)
{
    // In the default rounding mode 0.5 becomes 0, 1.5 becomes 2 and 2.5 also becomes 2.
    return (int) std::nearbyint (edge);
}
} // namespace

LumeraEditor::LumeraEditor (LumeraAudioProcessor& processorToUse, const juce::String& assetPackPath)
    : juce::AudioProcessorEditor (processorToUse),
      assetPack (resolveDataFile (processorToUse.getName(), assetPackPath)),
      lumeraProcessor (&processorToUse),
      hostParameters (processorToUse.getParameters()),
      openGestures ((size_t) processorToUse.getParameters().size(), 0)
{
    background.delegate = this;
    background.colour = 0x7fffffff;

    processorToUse.addChangeListener (this);

    versionFont = loadFont (assetPack, "fonts/overpass-regular.ttf");
    versionFont.setHeight (12.0f);
}

LumeraEditor::~LumeraEditor()
{
    // Callbacks are cut off before the objects they use go away: the timer and the change listener
    // both reach the preset manager. Open gestures are closed while the processor is still at
    // hand, so the host gets an end for each begin.
    stopTimer();
    endOpenGestures();
    lumeraProcessor->removeChangeListener (this);
    deletePresetManager();
    valueTooltip.reset();
}

void LumeraEditor::finishSetup (float designWidthToUse, float designHeightToUse)
{
    if (tabs.count > 0)
    {
        tabs.selectTab (0);
        content.addAndMakeVisible (tabs);
    }

    addAndMakeVisible (content);

    designWidth = designWidthToUse;
    designHeight = designHeightToUse;

    createPresetManager();

    meters.setup (assetPack);
    content.addAndMakeVisible (meters);

    valueTooltip = createValueTooltip();

    startTimer (timerIntervalMs);

    // Widgets take their parameter values before the first layout, so they do not start out with
    // stale ones.
    syncWidgets();

    showCurrentPresetFolder();

    // Comes last because the size change calls resized at once, and that lays out the tabs, preset
    // manager and tooltip made above.
    setSize ((int) designWidth, (int) designHeight);
}

void LumeraEditor::resized()
{
    const bool compact = isCompact();

    if (tabs.count > 0)
    {
        tabs.setVisible (compact);
        for (int i = 0; i < tabs.count; ++i)
        {
            const auto& entry = tabs.entries[(size_t) i];
            // The full layout shows every page side by side; the compact one shows just the page
            // whose button index is selected.
            if (entry.page != nullptr)
                entry.page->setVisible (! compact || entry.button->index == tabs.selectedTab);
        }
    }

    const float cx = (float) getWidth() * 0.5f;
    const float cy = (float) getHeight() * 0.5f;
    // Replaces the size given to finishSetup, which serves only as the initial window size; from
    // here on the layout mode decides.
    designWidth = compact ? 570.0f : 1024.0f;
    designHeight = compact ? 177.0f : 335.0f;

    const float left = cx - designWidth * 0.5f;
    const float top = cy - designHeight * 0.5f;
    // Both edges are rounded, not the origin and the size, so content can differ from the design
    // by a pixel. In a window 336 high, the full design's edges lie at 0.5 and 335.5, which round
    // to 0 and 336: content is 336 high, not 335.
    const int x0 = roundEdge (left), y0 = roundEdge (top);
    const int x1 = roundEdge (left + designWidth), y1 = roundEdge (top + designHeight);
    content.setBounds (x0, y0, x1 - x0, y1 - y0);

    if (compact)
        layoutCompact();
    else
        layoutFull();

    if (tabs.count > 0)
    {
        tabs.layoutButtons (16.0f, 6.0f);
        // The pages fill the content in either layout, also when the tab bar itself kept its bounds.
        tabs.resized();
    }

    placePresetManager();
    // Needs the controls' new bounds, so it follows the layout calls.
    keepValueTooltipByItsControl();

    background.render (content, designWidth, designHeight);

    // On an unscaled display the composite is shown at exactly half size: halve it once here
    // rather than resample 2048 x 670 pixels in every paint.
    const auto composite = background.getImage();
    // A 2048 x 670 composite gives 1024 x 335 here. The lower limit of 1 keeps a one-pixel side
    // from being halved to 0.
    halfSizeComposite = composite.isValid()
                            ? composite.rescaled (juce::jmax (1, composite.getWidth() / 2), juce::jmax (1, composite.getHeight() / 2),
                                                  juce::Graphics::mediumResamplingQuality)
                            : juce::Image();
}

void LumeraEditor::paint (juce::Graphics& g)
{
    g.fillAll (getBackgroundColour());

    const auto composite = background.getImage();
    if (! composite.isValid())
        return;

    const float cx = (float) getWidth() * 0.5f;
    const float cy = (float) getHeight() * 0.5f;
    const juce::Rectangle<float> area (cx - designWidth / 2.0f, cy - designHeight / 2.0f, designWidth, designHeight);

    // The half-size copy fits only when no resampling is needed. In a 1025-pixel-wide window the
    // full design starts at x = 0.5, so the larger composite is drawn instead.
    const bool wholePixels = area.getX() == std::floor (area.getX()) && area.getY() == std::floor (area.getY())
                             && halfSizeComposite.getWidth() == (int) designWidth && halfSizeComposite.getHeight() == (int) designHeight;
    if (wholePixels && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
        g.drawImageAt (halfSizeComposite, (int) area.getX(), (int) area.getY());
    else
        g.drawImage (composite, area, juce::RectanglePlacement::stretchToFit);
}

juce::String LumeraEditor::getVersionText()
{
    return "v" + juce::String (SIVO_PLUGIN_VERSION);
}

void LumeraEditor::paintOnBackground (juce::Graphics& g, float width, float height)
{
    // Pack images are drawn at half their pixel size because the composite has two pixels per
    // design unit.
    if (titleImage.isValid() && showTitle && ! isCompact())
    {
        const float w = (float) titleImage.getWidth() * 0.5f;
        const float h = (float) titleImage.getHeight() * 0.5f;
        juce::Rectangle<float> area;
        bool known = true;
        switch (titlePosition)
        {
            case LabelPosition::aboveLeft:  area = { 0.0f, 0.0f, w, h }; break;
            case LabelPosition::aboveRight: area = { width - w, 0.0f, w, h }; break;
            case LabelPosition::belowLeft:  area = { 0.0f, height - h, w, h }; break;
            case LabelPosition::belowRight: area = { width - w, height - h, w, h }; break;
            default:                        known = false; break; // only the corners hold a title
        }
        if (known)
            g.drawImage (titleImage, area, juce::RectanglePlacement::stretchToFit);
    }

    if (showPresetBarBackdrop && presetBarBackdrop.isValid())
    {
        const float bw = (float) presetBarBackdrop.getWidth() * 0.5f;
        const float bh = (float) presetBarBackdrop.getHeight() * 0.5f;
        // The backdrop keeps to the right edge in either case; only its vertical end changes.
        g.drawImage (presetBarBackdrop, { width - bw, presetBarOnTop ? 0.0f : height - bh, bw, bh },
                     juce::RectanglePlacement::stretchToFit);
    }

    if (logoImage.isValid())
        g.drawImage (logoImage,
                     { logoPosition.x, logoPosition.y, (float) logoImage.getWidth() * 0.5f, (float) logoImage.getHeight() * 0.5f },
                     juce::RectanglePlacement::stretchToFit);

    g.setFont (versionFont);
    g.setColour (juce::Colour (0xff4a4a4a));
    g.drawText (getVersionText(), juce::Rectangle<float> (16.0f, height - 14.0f, (float) getWidth() - 8.0f, 14.0f),
                juce::Justification::centredLeft, true);
}

void LumeraEditor::timerCallback()
{
    syncWidgets();

    // One exchange per peak: the audio thread's rise between a read and a separate clear would be lost.
    const float left = lumeraProcessor->peakLeft.exchange (0.0f, std::memory_order_relaxed);
    const float right = lumeraProcessor->peakRight.exchange (0.0f, std::memory_order_relaxed);

    auto& l = meters.leftMeter;
    auto& r = meters.rightMeter;
    // A meter rises to a new peak at once but falls by at most 1 dB per tick: from -10 dB, a peak
    // of -30 gives -11, while a peak of -4 gives -4.
    l.level = std::max (gainToDecibels (left), l.level - 1.0f);
    r.level = std::max (gainToDecibels (right), r.level - 1.0f);
    l.repaint();
    r.repaint();
}

void LumeraEditor::syncWidgets()
{
    const juce::Component* browser = presetManagerController != nullptr ? &presetManagerController->getView() : nullptr;
    syncParameterComponents (*this, browser);
}

void LumeraEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    syncWidgets();
    showCurrentPresetFolder();
}

juce::AudioProcessorParameter* LumeraEditor::getHostParameter (int index) const
{
    // Indices outside the list, negative ones included, give null, which the callers treat as a
    // control without a parameter.
    return index >= 0 && index < hostParameters.size() ? hostParameters.getUnchecked (index) : nullptr;
}

void LumeraEditor::parameterValueChanged (QMParameterComponent*, int index, float value)
{
    auto* parameter = getHostParameter (index);
    if (parameter == nullptr)
        return;

    // setValue changes only the parameter itself; the message after it is what tells the host and
    // other listeners.
    parameter->setValue (value);
    parameter->sendValueChangedMessageToListeners (value);

    if (valueTooltip != nullptr)
    {
        // Reads the value back from the parameter, so the text shows what it actually holds even
        // if it adjusted the value it was given.
        valueTooltip->text = getParameterValueText (index, parameter->getValue());
        valueTooltip->repaint();
    }
}

void LumeraEditor::parameterGestureStarted (QMParameterComponent* component, int index)
{
    auto* parameter = getHostParameter (index);
    if (parameter == nullptr)
        return;

    parameter->beginChangeGesture();
    // Counted rather than flagged, so that gestures overlapping on one parameter can each be
    // ended.
    if ((size_t) index < openGestures.size())
        ++openGestures[(size_t) index];
    showValueTooltip (component, index);
}

void LumeraEditor::parameterGestureEnded (QMParameterComponent*, int index)
{
    auto* parameter = getHostParameter (index);
    if (parameter == nullptr)
        return;

    parameter->endChangeGesture();
    // Stops at zero, so an end without a begin cannot push the count negative and swallow a later
    // gesture.
    if ((size_t) index < openGestures.size())
        openGestures[(size_t) index] = std::max (0, openGestures[(size_t) index] - 1);

    if (valueTooltip != nullptr)
        valueTooltip->shown = false;
}

// Closes what is still being dragged when the editor goes: a count of 2 sends two ends. The count
// drops even when the parameter is null, so the loop finishes.
void LumeraEditor::endOpenGestures()
{
    for (size_t i = 0; i < openGestures.size(); ++i)
    {
        auto* parameter = getHostParameter ((int) i);
        for (; openGestures[i] > 0; --openGestures[i])
            if (parameter != nullptr)
                parameter->endChangeGesture();
    }
}

float LumeraEditor::measureValueText (const juce::String& text) const
{
    if (valueTooltip != nullptr)
        return valueTooltip->textFont.getStringWidthFloat (text);
    return juce::Font (14.0f).getStringWidthFloat (text);
}

void LumeraEditor::showValueTooltip (QMParameterComponent* component, int index)
{
    if (valueTooltip == nullptr)
        return;

    // Remembered so that a relayout during the gesture can place the tooltip again.
    valueTooltipControl = component;
    valueTooltipIndex = index;
    const auto longest = getLongestParameterValueText (index);
    // Sized for the longest text the parameter can show, so the box keeps its width while the
    // value changes. A text 31.2 pixels wide gives 32, plus 6 for the margin: 38.
    const int width = (int) std::ceil (measureValueText (longest));
    valueTooltip->show (component, width + 6, 15, LabelPosition::above, getValueTooltipGap (component), {},
                        juce::Justification::centred);
}

void LumeraEditor::keepValueTooltipByItsControl()
{
    auto* control = valueTooltipControl.getComponent();
    if (valueTooltip == nullptr || ! valueTooltip->shown || control == nullptr)
        return;

    bool laidOut = true;
    // isVisible covers a component's own flag only, so each parent up to the editor is checked
    // too; a control on a hidden tab page is itself still flagged visible.
    for (const juce::Component* c = control; c != nullptr && c != this; c = c->getParentComponent())
        laidOut = laidOut && c->isVisible();

    if (! laidOut)
    {
        // Out of sight at once, not faded out over the place the control has left.
        valueTooltip->shown = false;
        valueTooltip->fadeLevel = 0.0f;
        valueTooltip->setAlpha (0.0f);
        return;
    }

    // Shown again where the control now is (the gap may differ by layout); the fade and the text go on.
    const auto text = valueTooltip->text;
    showValueTooltip (control, valueTooltipIndex);
    valueTooltip->text = text;
    valueTooltip->repaint();
}

juce::String LumeraEditor::getParameterValueText (int, float normalisedValue)
{
    return formatPercent (normalisedValue);
}

float LumeraEditor::getValueTooltipGap (QMParameterComponent*)
{
    return 2.0f;
}

std::unique_ptr<LumeraTooltip> LumeraEditor::createValueTooltip()
{
    return std::make_unique<LumeraTooltip> (assetPack);
}

juce::Colour LumeraEditor::getBackgroundColour() const
{
    return juce::Colour (0xff202020);
}

juce::String LumeraEditor::getParameterText (int index)
{
    auto* parameter = getHostParameter (index);
    // An index without a parameter gives an empty text here, and 0 in the two getters below.
    return parameter != nullptr ? getParameterValueText (index, parameter->getValue()) : juce::String();
}

float LumeraEditor::getParameterDefaultValue (int index)
{
    auto* parameter = getHostParameter (index);
    return parameter != nullptr ? parameter->getDefaultValue() : 0.0f;
}

float LumeraEditor::getParameterValue (int index)
{
    auto* parameter = getHostParameter (index);
    return parameter != nullptr ? parameter->getValue() : 0.0f;
}

void LumeraEditor::addTab (juce::Component& page, const juce::String& imageBaseName)
{
    // The order is active, default, pressed: a base name of "tab" loads tab_active.png,
    // tab_default.png and tab_mousedown.png.
    tabs.addTab (loadImage (assetPack, imageBaseName + "_active.png"), loadImage (assetPack, imageBaseName + "_default.png"),
                 loadImage (assetPack, imageBaseName + "_mousedown.png"), &page);
}

void LumeraEditor::setPresetBarOnTop()
{
    // A repeated call would read and decode the image again, since loadImage releases the asset's
    // bytes every time.
    if (showPresetBarBackdrop && presetBarOnTop)
        return;

    showPresetBarBackdrop = true;
    presetBarOnTop = true;
    // Becomes visible with the next background render, which resized performs.
    presetBarBackdrop = loadImage (assetPack, "preset_bg_upper-right.png");
}
