#pragma once

#include "AssetPack.h"
#include "ContentComponent.h"
#include "LabelPosition.h"
#include "LumeraMeters.h"
#include "LumeraTabs.h"
#include "LumeraTooltip.h"
#include "PresetManagerController.h"
#include "QMBackground.h"
#include "QMParameterComponent.h"
#include "QMParameterDelegate.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

class LumeraAudioProcessor;

// The framework's editor base: asset pack, composite background, meters, tab bar, content area and
// value tooltip. It is the one parameter delegate of its widgets, runs the 16 ms widget and meter
// timer, picks the full or the compact layout by its width and re-renders the background after
// every layout. A product derives from it, builds its widgets and ends its constructor with
// finishSetup. It also builds the preset manager (bar and browser) and gives it the processor's
// preset state.
class LumeraEditor : public juce::AudioProcessorEditor,
                     public juce::ChangeListener,
                     public PresetManagerController::PresetDataProvider,
                     public juce::Timer,
                     public QMParameterDelegate,
                     public QMBackground::Delegate
{
public:
    LumeraEditor (LumeraAudioProcessor& processor, const juce::String& assetPackPath);
    ~LumeraEditor() override;

    virtual juce::String getParameterValueText (int index, float normalisedValue);
    virtual juce::String getLongestParameterValueText (int index) = 0;
    virtual float getValueTooltipGap (QMParameterComponent* component);
    virtual void showValueTooltip (QMParameterComponent* component, int index);
    virtual std::unique_ptr<LumeraTooltip> createValueTooltip();
    virtual PresetManagerStyle createPresetManagerStyle();
    virtual juce::Colour getBackgroundColour() const;
    virtual void layoutFull() = 0;
    virtual void layoutCompact() = 0;

    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback() override;

    void parameterValueChanged (QMParameterComponent*, int index, float value) override;
    void parameterHoverStarted (QMParameterComponent*, int) override {}
    void parameterHoverEnded (QMParameterComponent*, int) override {}
    void parameterGestureStarted (QMParameterComponent*, int index) override;
    void parameterGestureEnded (QMParameterComponent*, int index) override;
    juce::String getParameterText (int index) override;
    float getParameterDefaultValue (int index) override;
    float getParameterValue (int index) override;

    void paintOnBackground (juce::Graphics&, float width, float height) override;

    // The processor's preset state: the parameter values only, never the preset identity.
    std::unique_ptr<juce::MemoryBlock> getState() override;
    void setState (const void* data, size_t size) override;

    // The layout in force is compact at this width and below.
    static constexpr int compactWidthLimit = 1000;
    static constexpr int timerIntervalMs = 16;

    bool isCompact() const { return getWidth() <= compactWidthLimit; }
    float getDesignWidth() const { return designWidth; }
    float getDesignHeight() const { return designHeight; }
    juce::Component& getContent() { return content; }
    LumeraMeters& getMeters() { return meters; }
    LumeraTabs& getTabs() { return tabs; }
    LumeraTooltip* getValueTooltip() const { return valueTooltip.get(); }
    const QMBackground& getBackground() const { return background; }
    PresetManagerController* getPresetManagerController() const { return presetManagerController.get(); }
    // "v" and the plug-in's version, as the background shows it.
    static juce::String getVersionText();

protected:
    void finishSetup (float designWidthToUse, float designHeightToUse);
    void addTab (juce::Component& page, const juce::String& imageBaseName);
    void setPresetBarOnTop();

    // Width of a value text in the font the value tooltip draws its text in.
    float measureValueText (const juce::String& text) const;

    QMBackground background;
    AssetPack assetPack;
    std::unique_ptr<LumeraTooltip> valueTooltip;
    LumeraMeters meters;
    LumeraTabs tabs;
    juce::Image logoImage;
    juce::Point<float> logoPosition;
    juce::Font versionFont;
    std::unique_ptr<PresetManagerController> presetManagerController;
    ContentComponent content;
    float designWidth = 0.0f;
    float designHeight = 0.0f;
    juce::Image titleImage;
    LabelPosition titlePosition = LabelPosition::aboveLeft;
    bool showTitle = true;
    LumeraAudioProcessor* lumeraProcessor = nullptr;
    juce::Image presetBarBackdrop;
    bool presetBarOnTop = false;
    bool showPresetBarBackdrop = false;

private:
    // Every bound widget takes its parameter's value. The open browser, a child of this editor,
    // holds no bound widget but a component tree per listed preset, so it is not walked.
    void syncWidgets();

    // The preset manager (bar and browser) is built, placed, refreshed and deleted at these points.
    void createPresetManager();
    void placePresetManager();
    void showCurrentPresetFolder();
    void deletePresetManager();

    // After a relayout the value tooltip of a drag in progress stands by its control where the
    // layout now puts it, or hides when the layout no longer shows the control.
    void keepValueTooltipByItsControl();

    // The host parameter at index, or null for -1 and any index beyond the host's parameters.
    juce::AudioProcessorParameter* getHostParameter (int index) const;
    void endOpenGestures();

    const juce::Array<juce::AudioProcessorParameter*>& hostParameters;
    // Gestures begun on each parameter and not yet ended, so that an editor closed mid-drag can
    // end them: the host would otherwise keep the parameter in touch.
    std::vector<int> openGestures;
    // The control and parameter the value tooltip was last shown for.
    juce::Component::SafePointer<QMParameterComponent> valueTooltipControl;
    int valueTooltipIndex = -1;
    // The last composite at the design size, for painting on an unscaled display.
    juce::Image halfSizeComposite;

    JUCE_DECLARE_NON_COPYABLE (LumeraEditor)
};
