#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loading and playing a VST3 bundle through JUCE's own VST3 hosting; shared by the host tool and
// the end-to-end tests.
namespace PluginHost
{
struct LoadResult
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::PluginDescription description;
    juce::String error;
};

// Loads the first plug-in class of a .vst3 bundle, with a stereo output, prepared at rate and block size.
LoadResult loadVst3 (const juce::File& bundle, double sampleRate, int blockSize);

// A MIDI sequence whose timestamps are sample positions.
juce::MidiMessageSequence demoPhrase (double sampleRate);
bool readMidiFile (const juce::File& file, double sampleRate, juce::MidiMessageSequence& out, juce::String& error);
double lastEventSeconds (const juce::MidiMessageSequence& sequence, double sampleRate);

// Plays the sequence through the plug-in in blocks of at most blockSize samples, starting a new
// block at every MIDI controller, and returns totalSamples of its output.
juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin, const juce::MidiMessageSequence& sequence,
                                 int totalSamples, int blockSize);

// Reads a plug-in state file as getStateInformation of JUCE's VST3 hosting writes it (the XML
// with the component's state); false with error set for anything else, whole or cut short.
bool readHostState (const juce::File& file, juce::MemoryBlock& state, juce::String& error);

// Sets the host parameter whose name is name (case-sensitive) to a normalised value.
bool setParameterByName (juce::AudioPluginInstance& plugin, const juce::String& name, float normalisedValue);
juce::StringArray parameterNames (juce::AudioPluginInstance& plugin);

struct ChannelLevels
{
    float peak = 0.0f;
    float rms = 0.0f;
};
ChannelLevels measure (const juce::AudioBuffer<float>& buffer, int channel, int startSample = 0, int numSamples = -1);

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, juce::String& error);
} // namespace PluginHost
