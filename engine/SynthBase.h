#pragma once

#include "ParameterBank.h"
#include "SynthEvent.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The product-independent synthesiser core: a fixed pool of voices on intrusive lists, a note map,
// the sustain pedal, a time-stamped event queue behind an external lock, and the parameter bank.
// Nothing here allocates after initialise() and nothing on the render path takes a lock.
namespace SynthBase
{
// Enters (lock true) or leaves (lock false) the lock that guards the pending event queue. It must
// be recursive: pedal and bend events take it again while the caller already holds it.
using EventLockCallback = void (*) (bool lock, void* context);

constexpr int maxQueuedEvents = 4096;
constexpr int midiNoteCount = 128;
constexpr int outputChannelCount = 2;

class Channel;

// One sounding note. The channel owns it and moves it between its free and active lists.
class Voice
{
public:
    explicit Voice (Channel* owner) : channel (owner) {}
    virtual ~Voice() = default;

    Voice (const Voice&) = delete;
    Voice& operator= (const Voice&) = delete;

    // which 0: frequency in Hz, 1: velocity 0..1.
    virtual void setValue (int which, float value) = 0;
    virtual float getValue (int which) = 0;
    virtual void setSampleRate (double rate) { sampleRate = rate; }
    virtual bool isSustainedByPedal() = 0;
    virtual void startVoice() = 0;
    virtual void releaseVoice() = 0;
    virtual bool isHeld() = 0;
    // Writes (not adds) one sample per channel; true once the voice has finished.
    virtual bool renderVoiceFrame (int channels, float* frame) = 0;

    double sampleRate = 44100.0;
    Channel* channel;
    int32_t note = 0;
    int32_t free = 1;
    Voice* next = nullptr;
    Voice* previous = nullptr;
};

class Channel
{
public:
    Channel();
    virtual ~Channel();

    Channel (const Channel&) = delete;
    Channel& operator= (const Channel&) = delete;

    virtual Voice* voiceForNote (int note);
    virtual Voice* takeVoiceForNote (int note);
    virtual Voice* getActiveVoice (int n);
    virtual void setSustainPedal (float value);
    virtual float getSustainPedal();
    virtual int getVoiceMode();
    virtual double getPitchBend();

    virtual void noteOn (int midiChannel, int note, float velocity, int time, bool lockHeld) = 0;
    virtual void noteOff (int midiChannel, int note, float velocity, int time, bool lockHeld) = 0;
    virtual void pitchBendChange (int midiChannel, float value, int time) = 0;
    virtual void controllerChange (int midiChannel, int controller, float value, int time) = 0;

    // One short MIDI message: status byte and its two data bytes (0 when the message has fewer),
    // time = sample offset in the coming block. lockHeld: the caller already holds the event lock.
    virtual void processMidiMessage (uint8_t status, uint8_t data1, uint8_t data2, int time, bool lockHeld);

    virtual void setParameterSmoothed (int index, float normalisedValue, double seconds);
    virtual void setParameter (int index, float normalisedValue);
    virtual void setParameterSmoothedFromValue (int index, ParameterValue value, double seconds);
    virtual void setParameterFromValue (int index, ParameterValue value);
    virtual float getParameterNormalised (int index, bool smoothed);
    virtual float getParameterTarget (int index);
    virtual ParameterValue getParameterValue (int index);
    virtual int getNumParameters() = 0;
    virtual ParameterInfo getParameterInfo (int index) = 0;
    virtual void parameterChanged (int index, ParameterValue value) = 0;

    virtual void handleEvent (const SynthEvent& event) = 0;
    virtual void postEvent (const SynthEvent& event, bool lockHeld);
    virtual void queueEvent (const SynthEvent& event);
    virtual void processFrame (float* frame);
    virtual void setSampleRate (double rate);

    Voice* allocateVoice();
    // Once per host block, after the block's MIDI and before its first renderFrame.
    void beginBlock();
    // Adds frame j of the block into frame[0..1], which the caller zeroes.
    void renderFrame (int frameIndex, float* frame)
    {
        // Quiet frames are only counted, here where the caller's loop sees them.
        if (quiet && ! (readIndex < processingCount && processingQueue[readIndex].time <= frameIndex)
            && quietFrames < maxQuietFrames && bank->changedCount == 0)
        {
            ++quietFrames;
            frame[0] = frame[1] = 0.0f;
            return;
        }
        renderAudibleFrame (frameIndex, frame);
    }
    static int compareEventTimes (const SynthEvent* a, const SynthEvent* b);

    // Replaces the event lock; only while no other thread can post.
    void setEventLock (EventLockCallback callback, void* context)
    {
        lockCallback = callback;
        lockContext = context;
    }

    double getSampleRate() const { return sampleRate; }
    // The current engine value of a valid index as a float, for code that reads it every sample.
    float engineValue (int index) const { return bank->records[index].value.asFloat; }
    // The normalised target of a valid index, for code that reads it every sample.
    float engineTarget (int index) const { return bank->records[index].target; }
    int getNumVoices() const { return (int) voicePool.size(); }
    Voice* getVoice (int i) const { return i >= 0 && i < getNumVoices() ? voicePool[(size_t) i] : nullptr; }
    Voice* getMappedVoice (int note) const { return isMidiNote (note) ? noteMap[note] : nullptr; }
    Voice* getActiveListHead() const { return activeHead; }
    int getPendingEventCount() const { return pendingCount; }
    int getProcessingEventCount() const { return processingCount; }
    // True while the output stays +0 and frames are only counted (see quiet below).
    bool isQuiet() const { return quiet; }

    static bool isMidiNote (int note) { return note >= 0 && note < midiNoteCount; }

protected:
    // Called once by the subclass constructor, after the sample rate and the lock are set. The
    // channel takes the voices over (each pointer is emptied once the pool holds its voice), so
    // that whatever throws, every voice has exactly one owner.
    void initialise (std::unique_ptr<Voice>* voices, int count);
    // renderFrame of a frame that is not quiet (or that ends the quiet).
    void renderAudibleFrame (int frameIndex, float* frame);

    void lockEvents();
    void unlockEvents();

    // Renders every active voice into frame[0..1] (added) and frees the voices that finished, in
    // list order. A channel that knows its voice type may do the same without virtual calls.
    virtual void renderVoices (float* frame);
    void unlinkActive (Voice* v);
    void pushFree (Voice* v);

    SynthEvent pendingQueue[maxQueuedEvents];
    SynthEvent processingQueue[maxQueuedEvents];
    int32_t pendingCount = 0;
    int32_t processingCount = 0;
    int32_t readIndex = 0;
    std::vector<Voice*> voicePool;
    Voice* freeHead = nullptr;
    Voice* activeHead = nullptr;
    double sampleRate = 44100.0;
    int32_t outputChannels = outputChannelCount;
    Voice* noteMap[midiNoteCount] = {};
    // Changes whenever a voice joins or leaves the active list, so that a channel can keep a copy
    // of the list between changes.
    uint32_t activeListVersion = 0;
    ParameterBank* bank = nullptr;
    // Set by a subclass at the end of a frame after which its output stays +0 for as long as
    // nothing reaches the channel (no event, parameter set or rate change) and no parameter ramp
    // moves. renderFrame then only counts the frames that pass, for the subclass to catch up on
    // in one step, until one of those comes (or the count grows large, so that catching up stays
    // cheap).
    bool quiet = false;
    mutable int64_t quietFrames = 0;
    static constexpr int64_t maxQuietFrames = 65536;
    // No parameter would move at the next ramp step.
    bool parameterRampsAreStill() const { return ::parameterRampsAreStill (bank); }
    float sustainPedal = 0.0f;
    void* lockContext = nullptr;
    EventLockCallback lockCallback = nullptr;

private:
    bool isValidParameter (int index) const { return index >= 0 && (unsigned) index < bank->count; }
    void sortPendingIntoProcessing();
};
} // namespace SynthBase
