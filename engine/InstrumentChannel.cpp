/*
 * Plays the instrument one stereo frame at a time. MIDI calls become timed events, whose handlers
 * start and release voices or set pedal and bend. renderVoices adds the sounding voices to the
 * frame, and processFrame sends that sum through the two chorus lines and the volume. Once nothing
 * sounds and the lines hold only zeros, the channel turns quiet and merely counts the frames;
 * those steps must be paid to the lines before anything reads or changes them.
 */
#include "InstrumentChannel.h"

#include "EmbeddedSoundData.h"
#include "ParameterTable.h"
#include "WavSampleReader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// The width and rate here hold only until the first processed frame, which hands both lines the
// values of the parameters.
constexpr float chorusCentreWidth = 0.001f;  // seconds
constexpr float chorusStartRate = 1.2f;      // Hz
constexpr double chorusWidthPerDepth = 0.002;
constexpr double pi = 3.14159265358979323846;
constexpr float grainScale = 8.0f;

// Filled once during static initialisation, so a note-on costs a lookup and no pow. Twelve notes
// double the frequency: note 81 gives 880 Hz.
struct NoteFrequencies
{
    double hz[SynthBase::midiNoteCount];
    NoteFrequencies()
    {
        for (int n = 0; n < SynthBase::midiNoteCount; ++n)
            hz[n] = 440.0 * std::pow (2.0, (n - 69) / 12.0);
    }
};

const NoteFrequencies noteFrequencies;

// The line is owned by `line` as soon as it exists.
template <typename Owner>
void makeChorusLine (Owner& line, float rate)
{
    line.reset (createModDelay());
    if (line == nullptr)
        throw std::bad_alloc();
    initModDelay (line.get(), chorusCentreWidth, rate, chorusStartRate);
    // A line can exist without its buffer, so this is a separate check; the owner's deleter still
    // receives the line when this throws.
    if (line->buffer == nullptr)
        throw std::bad_alloc();
}
} // namespace

double InstrumentChannel::noteFrequency (int note)
{
    return isMidiNote (note) ? noteFrequencies.hz[note] : 0.0;
}

InstrumentChannel::InstrumentChannel (SynthBase::EventLockCallback lock, void* context, float rate)
{
    lockCallback = lock;
    lockContext = context;
    sampleRate = std::isfinite (rate) && rate > 0.0f ? (double) rate : 44100.0;

    for (int k = 0; k < embeddedWavetableCount; ++k)
    {
        // Files 0 to 5 fill bank 1 and 6 to 11 bank 2: k = 8 goes to bank 2, table 2.
        float* table = (k < tablesPerBank ? bank1.samples : bank2.samples) + tableLength * (k % tablesPerBank);
        const EmbeddedFile& file = embeddedWavetableFiles[k];
        // &= does not short-circuit, so the remaining files are still read after one fails, and a
        // single failure keeps the flag false.
        soundDataValid &= readWavSamples (file.data, file.size, tableLength, 1.0f, table);
    }

    // The lanes and the grain texture come before the voices, which are given raw pointers to
    // both.
    lanes = std::make_unique<VoiceLanes>();
    grainSample.reset ((float*) std::malloc (sizeof (float) * GrainPlayer::textureLength));
    if (grainSample == nullptr)
        throw std::bad_alloc();
    soundDataValid &= readWavSamples (embeddedGrainFile.data, embeddedGrainFile.size, GrainPlayer::textureLength,
                                      grainScale, grainSample.get());

    std::unique_ptr<Voice> voices[voiceCount];
    for (int i = 0; i < voiceCount; ++i)
    {
        auto voice = std::make_unique<InstrumentVoice> (this, bank1.samples, bank2.samples, envelopeDefaults,
                                                        grainSample.get(), &noise, lanes.get(), i);
        // Voice i starts in lane i; renderVoices relies on this table matching the voices' own
        // lane numbers.
        laneOwners[i] = voice.get();
        voices[i] = std::move (voice);
    }

    handlers[synthEventNoteOn] = &InstrumentChannel::handleNoteOn;
    handlers[synthEventNoteOff] = &InstrumentChannel::handleNoteOff;
    handlers[synthEventSustainPedal] = &InstrumentChannel::handleSustainPedal;
    handlers[synthEventPitchBend] = &InstrumentChannel::handlePitchBend;

    makeChorusLine (leftChorus, (float) sampleRate);
    makeChorusLine (rightChorus, (float) sampleRate);
    // Both lines are given the same width and rate, so the LFO phase is what makes their delays
    // differ.
    setModDelayPhase (rightChorus.get(), pi);

    pitchBend = 0.0;
    initialise (voices, voiceCount);
}

InstrumentChannel::~InstrumentChannel()
{
    // The texture, banks and lanes are gone before the base deletes the voices, so a voice's
    // destructor must not touch them.
    grainSample.reset();
    leftChorus.reset();
    rightChorus.reset();
    // The base then frees the parameter bank and deletes the voices.
}

//==============================================================================

void InstrumentChannel::noteOn (int, int note, float velocity, int time, bool lockHeld)
{
    if (! isMidiNote (note))
        return;
    // The event carries the frequency as its value, which handleNoteOn passes to the voice.
    postEvent ({ synthEventNoteOn, time, note, noteFrequency (note), (double) velocity }, lockHeld);
}

void InstrumentChannel::noteOff (int, int note, float velocity, int time, bool lockHeld)
{
    if (! isMidiNote (note))
        return;
    postEvent ({ synthEventNoteOff, time, note, noteFrequency (note), (double) velocity }, lockHeld);
}

void InstrumentChannel::pitchBendChange (int, float value, int time)
{
    postEvent ({ synthEventPitchBend, time, 0, (double) value, 0.0 }, false);
}

void InstrumentChannel::controllerChange (int, int controller, float value, int time)
{
    // Controller 64 is the MIDI sustain pedal; other controllers are ignored.
    if (controller == 64)
        postEvent ({ synthEventSustainPedal, time, 0, (double) value, 0.0 }, false);
}

void InstrumentChannel::handleEvent (const SynthEvent& event)
{
    // Cleared before the dispatch, so that the next frame is processed in full again whatever the
    // event does.
    quiet = false;
    if (event.type >= 0 && event.type < synthEventTypeCount)
        handlers[event.type](*this, event);
}

void InstrumentChannel::handleNoteOn (InstrumentChannel& channel, const SynthEvent& event)
{
    Voice* v = channel.voiceForNote (event.note);
    if (v == nullptr || v->isHeld())
        return;  // a second note-on for a key that is still down does nothing
    v->setValue (0, (float) event.value);
    v->setValue (1, (float) event.velocity);
    v->startVoice();
}

void InstrumentChannel::handleNoteOff (InstrumentChannel& channel, const SynthEvent& event)
{
    if (Voice* v = channel.takeVoiceForNote (event.note))
        v->releaseVoice();
}

void InstrumentChannel::handleSustainPedal (InstrumentChannel& channel, const SynthEvent& event)
{
    channel.setSustainPedal ((float) event.value);
}

void InstrumentChannel::handlePitchBend (InstrumentChannel& channel, const SynthEvent& event)
{
    // The bend is kept on the channel and read once a frame, so it moves all sounding voices
    // together.
    channel.pitchBend = std::isfinite (event.value) ? event.value : 0.0;
}

//==============================================================================

int InstrumentChannel::getNumParameters() { return parameterCount; }

ParameterInfo InstrumentChannel::getParameterInfo (int index)
{
    if (index < 0 || index >= parameterCount)
        return { "", parameterCurveLinear, 0.0f, 0.0f, 1.0f };
    const ParameterTableRow& row = ParameterTable[index];
    return { row.name, row.curve, row.defaultValue, row.minimum, row.maximum };
}

void InstrumentChannel::renderVoices (float* frame)
{
    if (activeHead == nullptr)
        return;
    // Every voice is an InstrumentVoice, and all of them read the same controls in a frame.
    const InstrumentVoice::FrameControls controls = InstrumentVoice::readControls (*this, bendRatio.of (pitchBend));

    // Walking the linked list and sorting lanes is needed only after the list has changed; other
    // frames reuse the array.
    if (! activeVoicesValid || activeVoicesVersion != activeListVersion)
    {
        activeVoiceCount = 0;
        for (Voice* v = activeHead; v != nullptr && activeVoiceCount < voiceCount; v = v->next)
            activeVoices[activeVoiceCount++] = static_cast<InstrumentVoice*> (v);
        // The n-th voice in render order takes lane n, so that a frame's lanes run from 0 to the
        // voice count with none left out whichever voices are sounding.
        for (int n = 0; n < activeVoiceCount; ++n)
        {
            InstrumentVoice* const voice = activeVoices[n];
            const int vacated = voice->getLane();
            if (vacated == n)
                continue;
            // Lanes below n are already settled, so the swap cannot disturb them. If voice 0 sits
            // in lane 3, it trades places with the owner of lane 0, who moves to lane 3.
            InstrumentVoice* const owner = laneOwners[n];
            InstrumentVoice::exchangeLanes (*voice, *owner);
            laneOwners[n] = voice;
            laneOwners[vacated] = owner;
        }
        activeVoicesVersion = activeListVersion;
        activeVoicesValid = true;
    }
    InstrumentVoice* const* voices = activeVoices;
    const int count = activeVoiceCount;

    float outputs[voiceCount][SynthBase::outputChannelCount];
    bool finished[voiceCount];
    InstrumentVoice::renderTogether (*lanes, voices, count, controls, outputs, finished);
    // The voices are added to what the frame already holds.
    float left = frame[0], right = frame[1];
    for (int i = 0; i < count; ++i)
    {
        left += outputs[i][0];
        right += outputs[i][1];
    }
    frame[0] = left;
    frame[1] = right;
    // Finished voices are removed only after the mix. The loop walks the array, not the list, so
    // unlinking one does not upset the iteration.
    for (int i = 0; i < count; ++i)
        if (finished[i])
        {
            unlinkActive (voices[i]);
            pushFree (voices[i]);
        }
}

void InstrumentChannel::processFrame (float* frame)
{
    voiceSum[0] = frame[0];
    voiceSum[1] = frame[1];

    const float volume = engineTarget (paramMainVolume) * 0.5f;
    const float depth = engineTarget (paramChorus);
    const float lfoRate = engineValue (paramChorusFreq);
    // Full depth of 1 gives a width of 0.002 s, and 0.5 gives 0.001 s.
    const float width = (float) (depth * chorusWidthPerDepth);
    uint32_t rateBits, leftBits, rightBits;
    std::memcpy (&rateBits, &lfoRate, sizeof rateBits);
    // The input bits are saved before the frame is overwritten with the output. Comparing bits
    // tells −0 from +0, as the lines' own zero count does.
    std::memcpy (&leftBits, &frame[0], sizeof leftBits);
    std::memcpy (&rightBits, &frame[1], sizeof rightBits);
    // Has to come before the rate and width changes below: the owed steps belong to frames that
    // ran with the old values.
    catchUpChorus();

    // The same rate again (bit for bit) would leave both lines as they are.
    if (! chorusRateGiven || rateBits != chorusRateBits)
    {
        // The flag is needed because the stored bits start at 0, which is also the pattern of a
        // rate of 0. Comparing bits also lets a NaN rate match itself instead of being handed over
        // every frame.
        chorusRateBits = rateBits;
        chorusRateGiven = true;
        setModDelayRate (leftChorus.get(), lfoRate);
        setModDelayRate (rightChorus.get(), lfoRate);
    }
    // Both lines advance together, so the same width again would place the read index where it is.
    if (width != chorusWidth)
    {
        chorusWidth = width;
        setModDelayWidth (leftChorus.get(), width);
        setModDelayWidth (rightChorus.get(), width);
    }

    frame[0] = processModDelay (leftChorus.get(), frame[0]) * volume;
    frame[1] = processModDelay (rightChorus.get(), frame[1]) * volume;

    if (bank->changedCount != 0)
        clearChangedParameters (bank);

    // No voice sounds and both lines hold only zeros, so with no dry path every frame is +0 until
    // something reaches the channel; with no ramp moving, width and rate stay as they are too.
    // The frames until then only owe the lines their steps (quietFrames).
    if ((leftBits | rightBits) == 0u && activeHead == nullptr && leftChorus->lfoIncrement >= 0.0
        && rightChorus->lfoIncrement >= 0.0 && modDelayHoldsOnlyZeros (leftChorus.get())
        && modDelayHoldsOnlyZeros (rightChorus.get()) && parameterRampsAreStill())
        quiet = true;
}

void InstrumentChannel::catchUpChorus() const
{
    if (quietFrames == 0)
        return;
    skipModDelaySilence (leftChorus.get(), quietFrames);
    skipModDelaySilence (rightChorus.get(), quietFrames);
    quietFrames = 0;
}

void InstrumentChannel::setSampleRate (double rate)
{
    if (! (std::isfinite (rate) && rate > 0.0))
        return;
    // The owed steps are paid at the old rate, before the reset changes the lines.
    catchUpChorus();
    quiet = false;
    resetModDelay (leftChorus.get(), (float) rate);
    resetModDelay (rightChorus.get(), (float) rate);
    chorusWidth = -1.0f;  // the next frame sets the width from "Chorus" again
    // Makes the next frame hand over the LFO rate again, even if the parameter has not moved.
    chorusRateGiven = false;
    SynthBase::Channel::setSampleRate (rate);
    for (Voice* v : voicePool)
        v->setSampleRate (rate);
}
