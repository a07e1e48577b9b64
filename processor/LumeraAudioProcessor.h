#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class PresetLibrary;

// The framework's processor base: one output bus, change broadcasts after state loads, the owned
// preset library, the two peak levels for the meters, and host state routed to saveState/loadState.
class LumeraAudioProcessor : public juce::AudioProcessor,
                             public juce::ChangeBroadcaster
{
public:
    LumeraAudioProcessor();
    ~LumeraAudioProcessor() override;

    virtual const juce::String& getPresetFileExtension() const = 0;
    virtual const juce::String& getAppGroupId() const = 0;
    virtual int getPresetDataSize() const { return 4919; }
    virtual void saveState (juce::MemoryBlock& destination, bool presetOnly) {}
    virtual void loadState (const void* data, int size, bool presetOnly) {}
    virtual void noteOnFromEditor (int note, float velocity) {}
    virtual void noteOffFromEditor (int note, float velocity) {}

    void getStateInformation (juce::MemoryBlock& destination) override { saveState (destination, false); }
    void setStateInformation (const void* data, int size) override { loadState (data, size, false); }

    PresetLibrary* getPresetLibrary() const { return presetLibrary.get(); }

    // Largest absolute output sample per channel since the editor last read them. Written by the
    // audio thread, read and cleared by the editor's timer; relaxed, only the meter depends on it.
    std::atomic<float> peakLeft { 0.0f };
    std::atomic<float> peakRight { 0.0f };

protected:
    std::unique_ptr<PresetLibrary> presetLibrary;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumeraAudioProcessor)
};
