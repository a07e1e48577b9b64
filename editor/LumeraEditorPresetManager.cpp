// The editor's part in the preset manager: the bar's style, the processor's preset state for the
// controller, and the bar and browser built, placed, refreshed and deleted with the editor.
#include "LumeraEditor.h"

#include "LumeraAudioProcessor.h"
#include "PresetLibrary.h"

#include <limits>

namespace
{
constexpr int barWidth = 282, barHeight = 32, barRightGap = 3;
constexpr int browserWidth = 322, browserInset = 5;
} // namespace

PresetManagerStyle LumeraEditor::createPresetManagerStyle()
{
    return PresetManagerStyle (loadFont (assetPack, "fonts/overpass-mono-semibold.ttf"), 14.0f, juce::Image(),
                               juce::Colour (0xff4a4a4a), juce::Colour (0xff804a4a),
                               loadImage (assetPack, "btn_presets_left_default.png"),
                               loadImage (assetPack, "btn_presets_left_mousedown.png"),
                               loadImage (assetPack, "btn_presets_left_disabled.png"),
                               loadImage (assetPack, "btn_presets_right_default.png"),
                               loadImage (assetPack, "btn_presets_right_mousedown.png"),
                               loadImage (assetPack, "btn_presets_right_disabled.png"),
                               40.0f, 40.0f);
}

std::unique_ptr<juce::MemoryBlock> LumeraEditor::getState()
{
    auto state = std::make_unique<juce::MemoryBlock>();
    lumeraProcessor->saveState (*state, true);
    return state;
}

void LumeraEditor::setState (const void* data, size_t size)
{
    // Preset data is at most a preset file's size: the controller reads nothing larger.
    lumeraProcessor->loadState (data, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()), true);
}

void LumeraEditor::createPresetManager()
{
    auto* library = lumeraProcessor->getPresetLibrary();
    if (library == nullptr)
        return;
    presetManagerController = std::make_unique<PresetManagerController> (*library, this, this, createPresetManagerStyle());
    content.addAndMakeVisible (presetManagerController->getView().getPresetBar());
}

void LumeraEditor::placePresetManager()
{
    if (presetManagerController == nullptr)
        return;

    auto& view = presetManagerController->getView();
    const int dw = (int) designWidth;
    const int dh = (int) designHeight;
    view.getPresetBar().setBounds (dw - barWidth - barRightGap, presetBarOnTop ? 0 : dh - barHeight, barWidth, barHeight);

    // The browser lies in the editor, beside the bar, whether it is open or not.
    const float left = (float) getWidth() * 0.5f - designWidth / 2.0f;
    const float top = (float) getHeight() * 0.5f - designHeight / 2.0f;
    view.setBounds ((int) (left + designWidth - (float) browserWidth), (int) (top + (float) browserInset), browserWidth,
                    (int) (designHeight - 2.0f * (float) browserInset));
}

void LumeraEditor::showCurrentPresetFolder()
{
    if (presetManagerController == nullptr)
        return;
    presetManagerController->getView().showFolder (lumeraProcessor->getPresetLibrary()->getCurrentPreset().categoryIndex);
}

void LumeraEditor::deletePresetManager()
{
    presetManagerController.reset();
}
