/*
 * Sets up a single stereo output bus, enabled by default, and holds the destructor.
 */
#include "LumeraAudioProcessor.h"

#include "PresetLibrary.h"

LumeraAudioProcessor::LumeraAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

// Defined here because unique_ptr can delete a PresetLibrary only where its type is complete.
LumeraAudioProcessor::~LumeraAudioProcessor() = default;
