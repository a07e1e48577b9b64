/*
 * Presents the instrument to a JUCE host as a plug-in that takes MIDI, has one fixed program and
 * reports no tail. Saving and loading go through one array of sixteen parameters, whose order is
 * also the order of the floats in the chunk, so reordering it changes what stored chunks mean.
 * Loading sets the parameters and then raises an atomic flag, which tells the next audio block to
 * start at the new values.
 */
#pragma once

#include "LumeraAudioProcessor.h"
#include "MidiControllerMap.h"

#include <array>
#include <atomic>
#include <memory>

class InstrumentChannel;

// The product's processor: the parameter table as host parameters, the MIDI controller map, the
// instrument channel and the state chunk.
class SivoAudioProcessor : public LumeraAudioProcessor
{
public:
    SivoAudioProcessor();
    // Defined out of line because InstrumentChannel is incomplete here, and unique_ptr needs the
    // full type to delete it.
    ~SivoAudioProcessor() override;

    const juce::String getName() const override { return "Sivo"; }

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    const juce::String& getPresetFileExtension() const override { return presetFileExtension; }
    const juce::String& getAppGroupId() const override { return appGroupId; }
    // Sixteen floats of four bytes each, which is what saveState writes when presetOnly is set.
    int getPresetDataSize() const override { return 64; }
    void saveState (juce::MemoryBlock& destination, bool presetOnly) override;
    // Accepts short data: with 10 bytes, two floats are read, the third becomes 0 and the other
    // thirteen take their defaults.
    void loadState (const void* data, int size, bool presetOnly) override;
    void noteOnFromEditor (int note, float velocity) override;
    void noteOffFromEditor (int note, float velocity) override;

    juce::AudioProcessorParameter* getHostParameter (int index) const;
    double getSampleRateInUse() const { return sampleRate; }
    InstrumentChannel& getChannel() const { return *channel; }

    // The next block starts every parameter at its value instead of ramping towards it, so that
    // its notes sound with the values just loaded. Any thread.
    void takeParameterValuesAtNextBlock() { parametersJumpAtNextBlock.store (true); }

private:
    void feedParameters (int numSamples);
    void handleMidi (const juce::MidiBuffer& midi, int numSamples);
    void renderBlock (juce::AudioBuffer<float>& buffer);
    void raisePeaks (const juce::AudioBuffer<float>& buffer);

    juce::String presetFileExtension { "sivopreset" };
    juce::String appGroupId { "group.com.quillmere.sivo" };
    double sampleRate = 44100.0;
    std::unique_ptr<InstrumentChannel> channel;
    MidiControllerMap controllerMap;
    // Plain pointers that start null; saveState and loadState use them unchecked, so all sixteen
    // must be set first.
    std::array<juce::AudioProcessorParameter*, 16> hostParameters {};
    std::atomic<bool> parametersJumpAtNextBlock { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SivoAudioProcessor)
};
