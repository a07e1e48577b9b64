/*
 * Runs one synth channel: a pool of voices, a map from notes to voices, a queue of timed events
 * and a parameter bank. Voices move between a free and an active list that share the same link
 * fields, the active one newest first. Posted events collect in pendingQueue under the lock;
 * beginBlock sorts them into processingQueue, and renderAudibleFrame steps the ramps, handles the
 * events that are due and mixes the voices. initialise must come first, because it fills the pool
 * and creates the bank that the block and frame calls use.
 */
#include "SynthBase.h"

#include <cmath>
#include <cstring>
#include <new>

namespace SynthBase
{
Channel::Channel() = default;

Channel::~Channel()
{
    destroyParameterBank (bank);
    bank = nullptr;
    // The pool owns the voices and the lists merely link them, so this reaches each voice once,
    // whichever list it is on.
    for (Voice* v : voicePool)
        delete v;
    voicePool.clear();
    freeHead = nullptr;
    activeHead = nullptr;
}

void Channel::initialise (std::unique_ptr<Voice>* voices, int count)
{
    sustainPedal = 0.0f;
    bank = nullptr;
    for (auto& v : noteMap)
        v = nullptr;
    pendingCount = 0;
    processingCount = 0;
    readIndex = 0;
    outputChannels = outputChannelCount;

    // Between release() and push_back nothing owns the voice, so any growth that could throw has
    // to happen before the loop.
    voicePool.reserve ((size_t) (count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
    {
        Voice* v = voices[i].release();
        voicePool.push_back (v);  // cannot throw after the reserve
        v->free = 0;
        // Voices are pushed at the front, so the last one in the array is the first to be handed
        // out.
        pushFree (v);
    }

    const int parameters = getNumParameters();
    bank = createParameterBank ((unsigned) (parameters > 0 ? parameters : 0), (float) sampleRate);
    if (bank == nullptr)
        throw std::bad_alloc();
    for (int i = 0; i < parameters; ++i)
    {
        const ParameterInfo info = getParameterInfo (i);
        initParameter (bank, i, info.name, info.curve, info.defaultValue, parameterValueFromFloat (info.minimum),
                       parameterValueFromFloat (info.maximum));
        // Reports every starting value once, so that state derived from parameters agrees with the
        // bank before the first block.
        parameterChanged (i, bank->records[i].value);
    }
}

//==============================================================================
// Lists

void Channel::unlinkActive (Voice* v)
{
    ++activeListVersion;
    // A voice without a predecessor moves the head only if it is the head, so a voice with cleared
    // links that is not listed leaves the list intact.
    if (v->previous != nullptr)
        v->previous->next = v->next;
    else if (activeHead == v)
        activeHead = v->next;
    if (v->next != nullptr)
        v->next->previous = v->previous;
    v->next = v->previous = nullptr;
}

void Channel::pushFree (Voice* v)
{
    v->previous = nullptr;
    v->next = freeHead;
    if (freeHead != nullptr)
        freeHead->previous = v;
    freeHead = v;
    v->free = 1;
}

Voice* Channel::allocateVoice()
{
    if (freeHead == nullptr)
    {
        if (activeHead == nullptr)
            return nullptr;

        // Steal the oldest released voice, else the oldest voice.
        Voice* chosen = nullptr;
        Voice* tail = activeHead;
        // The list runs from newest to oldest, so the last match is the oldest. With notes 64
        // held, 60 released and 57 released, in that order, the voice of 57 is chosen.
        for (Voice* v = activeHead; v != nullptr; v = v->next)
        {
            if (! v->isHeld())
                chosen = v;
            tail = v;
        }
        if (chosen == nullptr)
            chosen = tail;
        // The stolen voice passes through the free list, so the code below has a single way to
        // take and link a voice.
        unlinkActive (chosen);
        pushFree (chosen);
    }

    Voice* v = freeHead;
    freeHead = v->next;
    if (freeHead != nullptr)
        freeHead->previous = nullptr;

    ++activeListVersion;
    v->free = 0;
    v->previous = nullptr;
    v->next = activeHead;
    if (activeHead != nullptr)
        activeHead->previous = v;
    activeHead = v;
    return v;
}

//==============================================================================
// Notes and pedal

Voice* Channel::voiceForNote (int note)
{
    if (! isMidiNote (note))
        return nullptr;

    // In mode 1 a held newest voice is moved to the new note in place, with no allocation and no
    // release here.
    if (getVoiceMode() == 1 && activeHead != nullptr && activeHead->isHeld())
    {
        Voice* v = activeHead;
        // The old entry is cleared before the new one is set, so striking the same note again
        // still leaves it mapped.
        if (isMidiNote (v->note))
            noteMap[v->note] = nullptr;
        v->note = note;
        noteMap[note] = v;
        return v;
    }

    if (Voice* mapped = noteMap[note])
    {
        if (mapped->free == 0)
            return mapped;
        noteMap[note] = nullptr;  // finished while mapped: it is no longer sounding that note
    }

    // Must be read before allocateVoice, which refills the free list when it steals and so hides
    // that it did.
    const bool stolen = freeHead == nullptr;
    Voice* v = allocateVoice();
    if (v == nullptr)
        return nullptr;
    noteMap[note] = v;

    // allocateVoice leaves the note field alone, so it still names what the voice played last.
    const int previousNote = v->note;
    if (previousNote != note && isMidiNote (previousNote))
    {
        // The voice leaves its old note: that note's later note-off must not reach the new one.
        if (noteMap[previousNote] == v)
            noteMap[previousNote] = nullptr;
        // A stolen held voice is released first so that the new note restarts it. Only the stolen
        // voice is touched: another voice that a re-struck key has for the old note keeps sounding.
        if (stolen && v->isHeld())
            v->releaseVoice();
    }

    v->note = note;
    return v;
}

Voice* Channel::takeVoiceForNote (int note)
{
    if (! isMidiNote (note))
        return nullptr;
    Voice* v = noteMap[note];
    // The entry is cleared even when the pedal keeps the voice sounding. setSustainPedal later
    // recognises such a voice by its missing entry.
    noteMap[note] = nullptr;
    if (v == nullptr || v->isSustainedByPedal())
        return nullptr;
    return v;
}

Voice* Channel::getActiveVoice (int n)
{
    for (Voice* v = activeHead; v != nullptr; v = v->next)
        if (v->isHeld() && n-- == 0)
            return v;
    return nullptr;
}

void Channel::setSustainPedal (float value)
{
    sustainPedal = value;
    // Written as a negation so that a NaN counts as pedal down and releases nothing.
    if (! (value <= 0.5f))
        return;

    for (Voice* p = activeHead; p != nullptr; p = p->next)
    {
        if (! p->isHeld())
            continue;
        if (! isMidiNote (p->note) || noteMap[p->note] == nullptr)
        {
            p->releaseVoice();  // only the pedal kept it after its key went up
            continue;
        }
        // The note is mapped, so its key is down, perhaps struck again under the pedal. The outer
        // walk meets the newest voice first, and the others on that note are released.
        for (Voice* q = activeHead; q != nullptr; q = q->next)
            if (q != p && q->note == p->note)
                q->releaseVoice();
    }
}

float Channel::getSustainPedal() { return sustainPedal; }
int Channel::getVoiceMode() { return 0; }
double Channel::getPitchBend() { return 0.0; }

//==============================================================================
// MIDI and events

void Channel::processMidiMessage (uint8_t status, uint8_t data1, uint8_t data2, int time, bool lockHeld)
{
    const int kind = status >> 4;
    const int midiChannel = status & 0x0F;

    // A data byte with bit 7 set is not a data byte: the message is broken, not another note.
    const bool dataValid = ((data1 | data2) & 0x80) == 0;

    switch (kind)
    {
        case 0x8:
            if (dataValid)
                noteOff (midiChannel, data1, (float) data2 / 127.0f, time, lockHeld);
            break;
        case 0x9:
            if (! dataValid)
                break;
            // A note-on with velocity 0 is a note-off in MIDI; it carries no release velocity, so
            // 1 is passed.
            if (data2 == 0)
                noteOff (midiChannel, data1, 1.0f, time, lockHeld);
            else
                noteOn (midiChannel, data1, (float) data2 / 127.0f, time, lockHeld);
            break;
        case 0xB:
            if (dataValid)
                controllerChange (midiChannel, data1, (float) data2 / 127.0f, time);
            break;
        case 0xE:
            // data2 holds the upper seven of 14 bits. 0 maps to -1 and 16383 to 1, while the
            // centre, 8192, comes out about 0.00006 above 0.
            if (dataValid)
                pitchBendChange (midiChannel, (float) ((data2 << 7) + data1) / 16383.0f * 2.0f - 1.0f, time);
            break;
        default:
            break;
    }
}

void Channel::lockEvents()
{
    // With no callback set, both lock functions do nothing.
    if (lockCallback != nullptr)
        lockCallback (true, lockContext);
}

void Channel::unlockEvents()
{
    if (lockCallback != nullptr)
        lockCallback (false, lockContext);
}

void Channel::postEvent (const SynthEvent& event, bool lockHeld)
{
    // Works on a copy, so the correction of the time does not reach the caller's event.
    SynthEvent e = event;
    if (e.time < 0)
        e.time = 0;  // a negative offset would otherwise block every later event of the block

    // lockHeld says the caller already has the lock. Slot and count must change together under it,
    // because beginBlock empties this queue under the same lock.
    if (! lockHeld)
        lockEvents();
    // When the queue is full the new event is dropped and those already posted stay.
    if (pendingCount < maxQueuedEvents)
        pendingQueue[pendingCount++] = e;
    if (! lockHeld)
        unlockEvents();
}

void Channel::queueEvent (const SynthEvent& event) { postEvent (event, false); }

int Channel::compareEventTimes (const SynthEvent* a, const SynthEvent* b)
{
    // Compares instead of subtracting, which could overflow for times far apart.
    return a->time < b->time ? -1 : (a->time > b->time ? 1 : 0);
}

// Stable bottom-up merge sort of the pending events by time into the processing queue, using the
// two queues as each other's scratch space: events of equal time keep the order they were posted in.
void Channel::sortPendingIntoProcessing()
{
    const int n = pendingCount;
    bool sorted = true;
    // Events already in order, including none or one, need just a copy.
    for (int i = 1; i < n && sorted; ++i)
        sorted = compareEventTimes (&pendingQueue[i - 1], &pendingQueue[i]) <= 0;
    if (sorted)
    {
        std::memcpy (processingQueue, pendingQueue, sizeof (SynthEvent) * (size_t) n);
        return;
    }

    SynthEvent* from = pendingQueue;
    SynthEvent* to = processingQueue;
    for (int width = 1; width < n; width *= 2)
    {
        for (int start = 0; start < n; start += 2 * width)
        {
            // Both bounds stop at n. With 5 events and width 2, the run starting at 4 has middle
            // and end at 5 and is copied as it is.
            const int middle = start + width < n ? start + width : n;
            const int end = start + 2 * width < n ? start + 2 * width : n;
            int i = start, j = middle, k = start;
            while (i < middle && j < end)
                to[k++] = compareEventTimes (&from[j], &from[i]) < 0 ? from[j++] : from[i++];
            while (i < middle)
                to[k++] = from[i++];
            while (j < end)
                to[k++] = from[j++];
        }
        SynthEvent* swap = from;
        from = to;
        to = swap;
    }
    // Each pass swaps the roles of the queues, so the result may lie in either. Five events take
    // three passes and end in processingQueue; four take two and need this copy.
    if (from != processingQueue)
        std::memcpy (processingQueue, from, sizeof (SynthEvent) * (size_t) n);
}

void Channel::beginBlock()
{
    unsigned changedCount = 0;
    const int32_t* changed = takeChangedParameters (bank, &changedCount);
    // A ramping parameter reports the value it has now, not its target.
    for (unsigned i = 0; i < changedCount; ++i)
        parameterChanged (changed[i], bank->records[changed[i]].value);

    lockEvents();
    if (pendingCount > 0)
    {
        sortPendingIntoProcessing();
        processingCount = pendingCount;
        pendingCount = 0;
    }
    else
    {
        // Without this reset the previous block's events would be handled again.
        processingCount = 0;
    }
    unlockEvents();

    readIndex = 0;
}

void Channel::renderAudibleFrame (int frameIndex, float* frame)
{
    quiet = false;
    // Ramps step before the events and voices render after them, so a note started by an event can
    // already sound in its own frame.
    advanceParameterRamps (bank);

    // Times are never negative and the queue is sorted, so with frames rendered in order this
    // handles exactly the events stamped with this frame.
    while (readIndex < processingCount && processingQueue[readIndex].time <= frameIndex)
        handleEvent (processingQueue[readIndex++]);

    if (activeHead != nullptr)
        renderVoices (frame);
    processFrame (frame);
}

void Channel::renderVoices (float* frame)
{
    for (Voice* v = activeHead; v != nullptr;)
    {
        // Read before rendering, because a finished voice loses its active links and pushFree
        // reuses next for the free list.
        Voice* following = v->next;
        float scratch[outputChannelCount] = { 0.0f, 0.0f };
        const bool finished = v->renderVoiceFrame (outputChannels, scratch);
        frame[0] += scratch[0];
        frame[1] += scratch[1];
        if (finished)
        {
            // noteMap is left as it is; voiceForNote notices the set free flag and discards the
            // stale entry.
            unlinkActive (v);
            pushFree (v);
        }
        v = following;
    }
}

void Channel::processFrame (float*)
{
    // Drops only the change marks; the values stay in the bank.
    if (bank->changedCount != 0)
        clearChangedParameters (bank);
}

//==============================================================================
// Parameters

void Channel::setParameterSmoothed (int index, float normalisedValue, double seconds)
{
    if (! isValidParameter (index) || ! std::isfinite (normalisedValue))
        return;

    // A reference, so the moving test at the end sees the record as the set has left it.
    const ParameterRecord& r = bank->records[index];
    if (r.curve == parameterCurveInteger)
    {
        // Integer parameters never ramp: the record jumps, unmarked.
        quiet = false;
        setParameterValue (bank, index, normalisedValue, false);
        return;
    }
    // Has to precede the set, which jumps if smoothing is off and takes the ramp length from this
    // time.
    enableSmoothing (bank, index, (float) seconds);
    setParameterValue (bank, index, normalisedValue, true);
    markParameterChanged (bank, index);
    // A ramp that stands still (to where the parameter already is, or by steps too small to move
    // it) changes nothing, so the quiet may go on (the processor sets every parameter at every block).
    if (r.moving != 0)
        quiet = false;
}

void Channel::setParameter (int index, float normalisedValue)
{
    if (! isValidParameter (index) || ! std::isfinite (normalisedValue))
        return;
    quiet = false;
    setParameterValue (bank, index, normalisedValue, false);
    markParameterChanged (bank, index);
}

void Channel::setParameterSmoothedFromValue (int index, ParameterValue value, double seconds)
{
    // An unusable index normalises to 0 here and is then rejected by setParameterSmoothed.
    setParameterSmoothed (index, normaliseParameterValue (bank, index, value), seconds);
}

void Channel::setParameterFromValue (int index, ParameterValue value)
{
    setParameter (index, normaliseParameterValue (bank, index, value));
}

float Channel::getParameterNormalised (int index, bool smoothed)
{
    if (! isValidParameter (index))
        return 0.0f;
    // The smoothed form converts the current value back through the curve, so an integer parameter
    // shows its step: over 0 to 5, a target of 0.5 has value 2 and reads 0.4.
    return smoothed ? normaliseParameterValue (bank, index, getParameterValue (index)) : getParameterTarget (index);
}

float Channel::getParameterTarget (int index)
{
    return isValidParameter (index) ? bank->records[index].target : 0.0f;
}

ParameterValue Channel::getParameterValue (int index)
{
    return isValidParameter (index) ? bank->records[index].value : parameterValueFromInt (0);
}

void Channel::setSampleRate (double rate)
{
    quiet = false;
    if (rate == sampleRate || ! (std::isfinite (rate) && rate > 0.0))
        return;
    sampleRate = rate;
    // Before initialise there is no bank to tell; the stored rate is handed over when the bank is
    // created.
    if (bank != nullptr)
        setParameterBankRate (bank, (float) rate);
}
} // namespace SynthBase
