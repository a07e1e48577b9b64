/*
 * Hosts one VST3 plug-in offline: it is loaded and prepared, fed a MIDI sequence block by block,
 * and its output comes back as one buffer to be measured or saved as a WAV file. Sequences carry
 * sample positions as timestamps, so the rate that built a sequence has to be the one the plug-in
 * was prepared with, and render's blockSize should not exceed the prepared one. Loading, reading
 * and writing report failure through an error text beside a null instance or false.
 */
#include "PluginHost.h"

#include <cmath>

namespace PluginHost
{
LoadResult loadVst3 (const juce::File& bundle, double sampleRate, int blockSize)
{
    LoadResult result;
    if (! bundle.exists())
    {
        result.error = "no plug-in at " + bundle.getFullPathName();
        return result;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());
    if (found.isEmpty())
    {
        result.error = "no VST3 plug-in class in " + bundle.getFullPathName();
        return result;
    }

    // Copied by value, because found owns the descriptions and deletes them when this function
    // returns.
    result.description = *found.getFirst();
    result.instance = format.createInstanceFromDescription (result.description, sampleRate, blockSize, result.error);
    if (result.instance == nullptr)
    {
        if (result.error.isEmpty())
            result.error = "the plug-in could not be created";
        return result;
    }

    auto& plugin = *result.instance;
    // The bus layout is settled before prepareToPlay, where a plug-in sets itself up for its
    // channels. Only the first output bus is asked for stereo; the others keep their layout.
    plugin.enableAllBuses();
    auto layout = plugin.getBusesLayout();
    if (layout.outputBuses.size() > 0)
    {
        layout.outputBuses.getReference (0) = juce::AudioChannelSet::stereo();
        plugin.setBusesLayout (layout);
    }
    plugin.setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);
    return result;
}

juce::MidiMessageSequence demoPhrase (double sampleRate)
{
    // A slow pad progression with a melody on top: Cmaj9, Am9, Fmaj7#11, G6/9, each two seconds,
    // with soft and strong velocities so that velocity modulation is heard.
    struct Chord { double start, length; int notes[5]; float velocity; };
    const Chord chords[] = {
        { 0.0, 2.1, { 48, 55, 59, 62, 64 }, 0.62f },
        { 2.0, 2.1, { 45, 52, 55, 59, 60 }, 0.55f },
        { 4.0, 2.1, { 41, 48, 52, 55, 59 }, 0.70f },
        { 6.0, 3.0, { 43, 50, 55, 57, 62 }, 0.80f },
    };
    const struct { double start, length; int note; float velocity; } melody[] = {
        { 0.5, 1.4, 76, 0.45f }, { 2.5, 1.4, 72, 0.50f }, { 4.5, 0.9, 71, 0.55f },
        { 5.4, 0.6, 69, 0.40f }, { 6.5, 2.5, 74, 0.65f },
    };

    juce::MidiMessageSequence sequence;
    // Rounds to whole samples, since render cuts the fraction off: at 48000 Hz a note at 0.5 s
    // lasting 1.4 s starts at 24000 and ends at 91200.
    auto add = [&] (double start, double length, int note, float velocity)
    {
        sequence.addEvent (juce::MidiMessage::noteOn (1, note, velocity), std::round (start * sampleRate));
        sequence.addEvent (juce::MidiMessage::noteOff (1, note), std::round ((start + length) * sampleRate));
    };
    for (const auto& chord : chords)
        for (int note : chord.notes)
            add (chord.start, chord.length, note, chord.velocity);
    for (const auto& m : melody)
        add (m.start, m.length, m.note, m.velocity);

    // Pairing searches forward from each note-on for its note-off, so the events have to be in
    // time order first.
    sequence.sort();
    sequence.updateMatchedPairs();
    return sequence;
}

bool readMidiFile (const juce::File& file, double sampleRate, juce::MidiMessageSequence& out, juce::String& error)
{
    juce::FileInputStream stream (file);
    if (! stream.openedOk())
    {
        error = "cannot open " + file.getFullPathName();
        return false;
    }

    juce::MidiFile midiFile;
    if (! midiFile.readFrom (stream))
    {
        error = "not a standard MIDI file: " + file.getFullPathName();
        return false;
    }

    // Ticks become seconds while the file's tempo events are at hand; merging and scaling to
    // samples follow, so 1.5 s at 44100 Hz becomes 66150.
    midiFile.convertTimestampTicksToSeconds();
    out.clear();
    for (int t = 0; t < midiFile.getNumTracks(); ++t)
        out.addSequence (*midiFile.getTrack (t), 0.0);
    for (auto* event : out)
        event->message.setTimeStamp (std::round (event->message.getTimeStamp() * sampleRate));
    out.sort();
    return true;
}

double lastEventSeconds (const juce::MidiMessageSequence& sequence, double sampleRate)
{
    return sequence.getNumEvents() == 0 ? 0.0 : sequence.getEndTime() / sampleRate;
}

namespace
{
// JUCE's VST3 hosting turns these into parameter changes, which reach the plug-in at the first
// sample of their block with one value per parameter per block.
bool reachesPluginAsParameterChange (const juce::MidiMessage& message)
{
    return message.isController() || message.isPitchWheel() || message.isChannelPressure();
}
} // namespace

// One index runs through the sequence across all blocks, so the events have to be sorted by time.
// blockSize must be above 0, or start would never advance. Events at or after totalSamples are not
// sent.
juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin, const juce::MidiMessageSequence& sequence,
                                 int totalSamples, int blockSize)
{
    const int outputs = juce::jmax (1, plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> result (outputs, juce::jmax (0, totalSamples));
    result.clear();
    // processBlock works in place, so the buffer holds the inputs or the outputs, whichever are
    // more: 4 inputs and 2 outputs give 4 channels, of which 2 are copied out.
    juce::AudioBuffer<float> block (juce::jmax (outputs, plugin.getTotalNumInputChannels()), blockSize);
    juce::MidiBuffer midi;

    // A block ends before each controller message after its first sample, so that every
    // controller starts a block and takes effect at its own sample.
    int next = 0;
    for (int start = 0; start < totalSamples;)
    {
        int end = juce::jmin (start + blockSize, totalSamples);
        midi.clear();
        while (next < sequence.getNumEvents())
        {
            const auto& message = sequence.getEventPointer (next)->message;
            const auto position = (int) message.getTimeStamp();
            if (position >= end)
                break;
            // With blocks of 512 and a controller at 700 the blocks are 0..512, 512..700 and
            // 700..1212. The controller ends the second block unsent, as next stays put, and goes
            // out at offset 0 of the third, where position equals start. Several controllers at
            // one sample therefore share a block, and no block is empty.
            if (position > start && reachesPluginAsParameterChange (message))
            {
                end = position;
                break;
            }
            midi.addEvent (message, juce::jmax (0, position - start));
            ++next;
        }

        const int length = end - start;
        block.setSize (block.getNumChannels(), length, false, false, true);
        // Without this the previous block's output would be fed back to the plug-in as input.
        block.clear();
        plugin.processBlock (block, midi);
        for (int c = 0; c < outputs; ++c)
            result.copyFrom (c, start, block, c, 0, length);
        start = end;
    }
    return result;
}

bool readHostState (const juce::File& file, juce::MemoryBlock& state, juce::String& error)
{
    // An empty file skips the load below, so old contents of the caller's block would otherwise be
    // judged in its place.
    state.reset();
    // An empty file reads as no data (which loadFileAsData reports as a failure).
    if (! file.existsAsFile() || (file.getSize() > 0 && ! file.loadFileAsData (state)))
    {
        error = "cannot read the state file " + file.getFullPathName();
        return false;
    }

    // JUCE's binary XML: a magic word, the text's length, the text and a terminating zero.
    constexpr juce::uint32 xmlMagic = 0x21324356;
    const auto size = state.getSize();
    const auto* bytes = static_cast<const char*> (state.getData());
    // Eight bytes of header and the final zero make 9, so a text of 100 bytes needs at least 109.
    // The size test comes first to keep both reads inside the data, and the 64-bit sum cannot wrap
    // for a length near the 32-bit limit.
    const bool framed = size > 9 && juce::ByteOrder::littleEndianInt (bytes) == xmlMagic
                        && (juce::uint64) juce::ByteOrder::littleEndianInt (bytes + 4) + 9 <= size;
    const auto xml = framed ? juce::AudioProcessor::getXmlFromBinary (bytes, (int) juce::jmin (size, (size_t) 0x7fffffff))
                            : nullptr;
    const auto* component = xml != nullptr && xml->hasTagName ("VST3PluginState") ? xml->getChildByName ("IComponent")
                                                                                  : nullptr;
    // Decoded only to check that the component's state can be read and is not empty; the caller
    // gets the file's full bytes in state.
    juce::MemoryBlock componentState;
    if (component == nullptr || ! componentState.fromBase64Encoding (component->getAllSubText())
        || componentState.isEmpty())
    {
        error = "not a plug-in state saved by this host (or cut short): " + file.getFullPathName();
        state.reset();
        return false;
    }
    return true;
}

juce::StringArray parameterNames (juce::AudioPluginInstance& plugin)
{
    juce::StringArray names;
    for (auto* parameter : plugin.getParameters())
        names.add (parameter->getName (256));
    return names;
}

// Takes the first match, so later parameters of the same name are not touched. Names are read as
// in parameterNames, so its strings match here. A value of 1.3 becomes 1.0.
bool setParameterByName (juce::AudioPluginInstance& plugin, const juce::String& name, float normalisedValue)
{
    for (auto* parameter : plugin.getParameters())
    {
        if (parameter->getName (256) == name)
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalisedValue));
            parameter->endChangeGesture();
            return true;
        }
    }
    return false;
}

// Gives zeros for a channel that does not exist or an empty range. A negative numSamples means up
// to the end: 1000 samples from 400 measure 600. A count given outright is not cut to the buffer,
// so the caller keeps it in range.
ChannelLevels measure (const juce::AudioBuffer<float>& buffer, int channel, int startSample, int numSamples)
{
    ChannelLevels levels;
    if (channel < 0 || channel >= buffer.getNumChannels())
        return levels;
    if (numSamples < 0)
        numSamples = buffer.getNumSamples() - startSample;
    if (numSamples <= 0)
        return levels;

    levels.peak = buffer.getMagnitude (channel, startSample, numSamples);
    levels.rms = buffer.getRMSLevel (channel, startSample, numSamples);
    return levels;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, juce::String& error)
{
    // FileOutputStream appends to an existing file, so an old one has to go first.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (! stream->openedOk())
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) buffer.getNumChannels(), 24, {}, 0));
    if (writer == nullptr)
    {
        error = "cannot make a WAV writer";
        return false;
    }
    stream.release(); // the writer owns it now

    if (! writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()))
    {
        error = "writing failed: " + file.getFullPathName();
        return false;
    }
    return true;
}
} // namespace PluginHost
