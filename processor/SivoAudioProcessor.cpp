/*
 * Connects the host to one InstrumentChannel. Each block first feeds the host's parameter values
 * to the channel, then hands over the MIDI events, renders the frames and raises the meter peaks;
 * notes depend on the parameters being in place before them. Mapped controllers also write to the
 * host parameters, whose new values reach the channel with the next feed. Notes from the editor go
 * to the channel directly, outside this path.
 */
#include "SivoAudioProcessor.h"

#include "InstrumentChannel.h"
#include "ParameterTable.h"
#include "PresetLibrary.h"
#include "ProcessorLock.h"
#include "SivoAudioProcessorEditor.h"

#include <cmath>

SivoAudioProcessor::SivoAudioProcessor()
{
    // Created here and not in the base constructor, where the getters for the extension and group
    // are still pure virtual.
    presetLibrary = std::make_unique<PresetLibrary> (getPresetFileExtension(), getPresetDataSize(), getAppGroupId(),
                                                     "Factory Presets", "User Presets");
    // A usable rate is needed before prepareToPlay: the channel is built with it and
    // feedParameters divides by it.
    sampleRate = 44100.0;
    channel = std::make_unique<InstrumentChannel> (processorLockCallback, this, (float) sampleRate);

    for (int i = 0; i < parameterCount; ++i)
    {
        const ParameterTableRow& row = ParameterTable[i];
        // The name doubles as the parameter ID, so renaming a row cuts the link to automation
        // saved by hosts. With a range of 0 to 1, getValue returns the parameter's own value and
        // needs no conversion.
        auto parameter = std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { row.name, 1 }, row.name,
                                                                      juce::NormalisableRange<float> (0.0f, 1.0f),
                                                                      row.defaultValue);
        // The plain pointer is kept before release hands ownership to the processor through
        // addParameter. Its position matches the row in ParameterTable.
        hostParameters[(size_t) i] = parameter.get();
        addParameter (parameter.release());
    }

    // If this preset is not found, the current preset stays invalid but carries the name
    // "TESMARO".
    presetLibrary->selectByNames ("SOFT", "TESMARO");
}

SivoAudioProcessor::~SivoAudioProcessor()
{
    // The channel was given this processor as its lock context, so it goes first, while the other
    // members still exist.
    channel.reset();
}

juce::AudioProcessorParameter* SivoAudioProcessor::getHostParameter (int index) const
{
    return index >= 0 && index < parameterCount ? hostParameters[(size_t) index] : nullptr;
}

void SivoAudioProcessor::prepareToPlay (double newSampleRate, int)
{
    // A host that reports no usable rate keeps the one in force rather than breaking every formula.
    if (! (std::isfinite (newSampleRate) && newSampleRate > 0.0))
        return;
    // Both copies of the rate must change together: the channel renders with one, and
    // feedParameters turns block lengths into seconds with the other.
    sampleRate = newSampleRate;
    channel->setSampleRate (newSampleRate);
    takeParameterValuesAtNextBlock();
}

bool SivoAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto output = layout.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

void SivoAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Flushes denormal numbers to zero during the block; decaying sound can otherwise produce them
    // and slow the processor badly.
    juce::ScopedNoDenormals noDenormals;
    const int numSamples = buffer.getNumSamples();

    // An empty block sets no ramps (they would last no time) and keeps its events pending, so they
    // are handled at the start of the next block instead of being dropped.
    if (numSamples > 0)
        feedParameters (numSamples);
    // All events are handed over before the first frame is rendered, each with its sample position
    // in the block.
    handleMidi (midi, numSamples);
    if (numSamples <= 0)
        return;

    channel->beginBlock();
    renderBlock (buffer);
    raisePeaks (buffer);
}

void SivoAudioProcessor::feedParameters (int numSamples)
{
    // A voice takes its envelope times at its note-on from where the ramps stand; after a load a
    // ramp from the old values would give a note at the block's start the old sound.
    if (parametersJumpAtNextBlock.exchange (false))
    {
        for (int i = 0; i < parameterCount; ++i)
            channel->setParameter (i, hostParameters[(size_t) i]->getValue());
        return;
    }

    // The ramp lasts as long as the block: 480 samples at 48000 Hz give 0.01 seconds.
    const double seconds = numSamples / sampleRate;
    for (int i = 0; i < parameterCount; ++i)
        channel->setParameterSmoothed (i, hostParameters[(size_t) i]->getValue(), seconds);
}

void SivoAudioProcessor::handleMidi (const juce::MidiBuffer& midi, int numSamples)
{
    // Never negative, so jlimit gets a valid range even for an empty block. With 64 samples,
    // position 70 becomes 63 and -3 becomes 0.
    const int lastSample = juce::jmax (0, numSamples - 1);
    for (const auto metadata : midi)
    {
        // Leaves out one-byte realtime messages and longer system exclusive data.
        if (metadata.numBytes != 2 && metadata.numBytes != 3)
            continue;

        // Late events are handled at the last sample rather than dropped: a lost note-off would
        // leave its note hanging.
        const int time = juce::jlimit (0, lastSample, metadata.samplePosition);
        const auto status = (juce::uint8) metadata.data[0];
        const auto data1 = (juce::uint8) metadata.data[1];
        // Two-byte messages such as program change have no second data byte; 0 stands in for it.
        const auto data2 = metadata.numBytes == 3 ? (juce::uint8) metadata.data[2] : (juce::uint8) 0;

        channel->processMidiMessage (status, data1, data2, time, true);

        // Masking the low four bits accepts controllers on all 16 MIDI channels. Controller 64,
        // the sustain pedal, goes to the channel above but never moves a parameter. The data
        // limits keep the lookup index and the scaled value in range.
        if ((status & 0xF0) == 0xB0 && data1 != 64 && data1 < 128 && data2 < 128)
        {
            const int index = controllerMap.parameterForController (data1);
            // 127 maps to 1.0 and 64 to about 0.504. The parameters for this block have already
            // been fed, so the channel gets this value with a later block.
            if (index >= 0)
                hostParameters[(size_t) index]->setValueNotifyingHost ((float) data2 / 127.0f);
        }
    }
}

void SivoAudioProcessor::renderBlock (juce::AudioBuffer<float>& buffer)
{
    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();
    // Missing channels become null and are skipped below; a mono buffer receives only the left
    // half of each frame, and channels beyond the second are not written.
    float* left = numChannels > 0 ? buffer.getWritePointer (0) : nullptr;
    float* right = numChannels > 1 ? buffer.getWritePointer (1) : nullptr;

    for (int j = 0; j < numSamples; ++j)
    {
        float frame[2] = { 0.0f, 0.0f };
        // Called even when there is nowhere to write, so the channel still advances by the whole
        // block.
        channel->renderFrame (j, frame);
        if (left != nullptr)
            left[j] = frame[0];
        if (right != nullptr)
            right[j] = frame[1];
    }
}

void SivoAudioProcessor::raisePeaks (const juce::AudioBuffer<float>& buffer)
{
    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();
    if (numChannels == 0)
        return;

    // Comparisons skip NaN samples, so a NaN raises nothing.
    auto blockPeak = [numSamples] (const float* samples)
    {
        float peak = 0.0f;
        for (int j = 0; j < numSamples; ++j)
            if (std::abs (samples[j]) > peak)
                peak = std::abs (samples[j]);
        return peak;
    };

    // The stored peak only rises here, so it covers all blocks since the editor cleared it: 0.3,
    // 0.7 and 0.5 leave 0.7.
    const float left = blockPeak (buffer.getReadPointer (0));
    if (left > peakLeft.load (std::memory_order_relaxed))
        peakLeft.store (left, std::memory_order_relaxed);

    if (numChannels == 2)
    {
        const float right = blockPeak (buffer.getReadPointer (1));
        if (right > peakRight.load (std::memory_order_relaxed))
            peakRight.store (right, std::memory_order_relaxed);
    }
    else
    {
        // Any other channel count shows the left level on both meters.
        peakRight.store (peakLeft.load (std::memory_order_relaxed), std::memory_order_relaxed);
    }
}

void SivoAudioProcessor::noteOnFromEditor (int note, float velocity)
{
    channel->noteOn (0, note, velocity, 0, false);
}

void SivoAudioProcessor::noteOffFromEditor (int note, float velocity)
{
    channel->noteOff (0, note, velocity, 0, false);
}

juce::AudioProcessorEditor* SivoAudioProcessor::createEditor()
{
    // The caller takes ownership of the editor, as JUCE expects from createEditor.
    return new SivoAudioProcessorEditor (*this);
}
