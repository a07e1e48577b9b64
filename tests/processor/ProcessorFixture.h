/*
 * Creates and prepares an audio processor and drives it block by block, as a host would. Tests
 * call makeProcessor first, then render or process, with notes passed in as MIDI buffers. State
 * carries over between calls, so a note started in one render sounds on into the next until a
 * note-off arrives.
 */
#pragma once

#include "InstrumentChannel.h"
#include "ParameterTable.h"
#include "PresetLibrary.h"
#include "SivoAudioProcessor.h"

#include "../support/JuceTestEnvironment.h"
#include "../support/TestDataFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// A processor on a data folder of its own, driven as JUCE's VST3 client drives it.
struct ProcessorFixture : ::testing::Test
{
    static constexpr double rate = 44100.0;
    static constexpr int blockSize = 512;

    // Constructed before the processor and destroyed after it, so the folder exists for the
    // processor's whole life.
    TestDataFolder data;
    std::unique_ptr<SivoAudioProcessor> processor;

    void makeProcessor()
    {
        // The new processor is constructed before the old one is released; a test that must not
        // have both alive resets the pointer first.
        processor = std::make_unique<SivoAudioProcessor>();
        processor->prepareToPlay (rate, blockSize);
    }

    static juce::MidiBuffer noteOn (int note, float velocity, int offset = 0)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, velocity), offset);
        return midi;
    }

    // Takes the MIDI by value because processBlock may change the buffer it is given.
    juce::AudioBuffer<float> process (juce::MidiBuffer midi = {}, int numSamples = blockSize, int numChannels = 2)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);
        buffer.clear();
        // Held around processBlock, as a host wrapper does, so that code taking the same lock
        // cannot run in the middle of a block.
        const juce::ScopedLock lock (processor->getCallbackLock());
        processor->processBlock (buffer, midi);
        return buffer;
    }

    // Renders seconds of audio in blocks, the first block carrying midi.
    juce::AudioBuffer<float> render (double seconds, juce::MidiBuffer midi = {}, int numChannels = 2)
    {
        const int total = (int) (seconds * rate);
        juce::AudioBuffer<float> out (numChannels, total);
        for (int start = 0; start < total; start += blockSize)
        {
            // The last block is usually shorter: 0.5 seconds are 22050 samples, 43 blocks of 512
            // and one of 34.
            const int n = juce::jmin (blockSize, total - start);
            auto block = process (start == 0 ? midi : juce::MidiBuffer(), n, numChannels);
            for (int c = 0; c < numChannels; ++c)
                out.copyFrom (c, start, block, c, 0, n);
        }
        return out;
    }

    float hostValue (int index) const { return processor->getHostParameter (index)->getValue(); }

    static bool allFinite (const juce::AudioBuffer<float>& b)
    {
        for (int c = 0; c < b.getNumChannels(); ++c)
            for (int i = 0; i < b.getNumSamples(); ++i)
                if (! std::isfinite (b.getSample (c, i)))
                    return false;
        return true;
    }
};
