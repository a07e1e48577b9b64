/*
 * Drives an instrument channel the way a host does and measures what comes out. A test posts MIDI
 * messages with a frame offset, then runs a block, which calls the channel's block start and
 * renders frame by frame, collecting output if asked. The channel takes its event lock through a
 * callback that counts its use. The free functions measure level, the strength of one frequency
 * and the difference between two recordings.
 */
#pragma once

#include "InstrumentChannel.h"
#include "ParameterTable.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace enginetest
{
// The event lock the way the processor gives it: a recursive lock entered and left by callback.
struct TestLock
{
    // Recursive, so the thread that holds the lock can enter again without blocking itself.
    // entries counts locks taken in total, while depth is the current nesting and is back at 0
    // once each lock has been released.
    std::recursive_mutex mutex;
    int entries = 0;
    int depth = 0;

    static void callback (bool lock, void* context)
    {
        auto* self = static_cast<TestLock*> (context);
        if (lock)
        {
            // Both counters change while the mutex is held: after locking here, before unlocking
            // below.
            self->mutex.lock();
            ++self->entries;
            ++self->depth;
        }
        else
        {
            --self->depth;
            self->mutex.unlock();
        }
    }
};

struct Stereo
{
    std::vector<float> left, right;
    size_t size() const { return left.size(); }
};

// A channel with its lock, built at the given rate.
struct TestChannel
{
    // Declared before the channel, so it is built first and destroyed last; the channel is given
    // its address and may use it for as long as it lives.
    TestLock lock;
    std::unique_ptr<InstrumentChannel> channel;

    explicit TestChannel (float rate = 44100.0f)
        : channel (std::make_unique<InstrumentChannel> (&TestLock::callback, &lock, rate))
    {
    }

    InstrumentChannel* operator->() { return channel.get(); }
    InstrumentChannel& operator*() { return *channel; }

    // The casts keep the low 8 bits, so notes and velocities should lie in 0 to 127. time is the
    // frame within the next block.
    void noteOn (int note, int velocity, int time = 0) { channel->processMidiMessage (0x90, (uint8_t) note, (uint8_t) velocity, time, false); }
    void noteOff (int note, int time = 0) { channel->processMidiMessage (0x80, (uint8_t) note, 64, time, false); }
    void pedal (int value, int time = 0) { channel->processMidiMessage (0xB0, 64, (uint8_t) value, time, false); }

    // One host block: beginBlock, then frames rendered; the output appended to out when given.
    void block (int frames, Stereo* out = nullptr, Stereo* voiceSums = nullptr)
    {
        channel->beginBlock();
        for (int j = 0; j < frames; ++j)
        {
            float frame[2] = { 0.0f, 0.0f };
            channel->renderFrame (j, frame);
            if (out != nullptr)
            {
                out->left.push_back (frame[0]);
                out->right.push_back (frame[1]);
            }
            if (voiceSums != nullptr)
            {
                voiceSums->left.push_back (channel->getVoiceSum()[0]);
                voiceSums->right.push_back (channel->getVoiceSum()[1]);
            }
        }
    }

    // The last block is cut to what remains: 1000 frames in blocks of 512 run as 512 and 488.
    void blocks (int totalFrames, Stereo* out = nullptr, int blockSize = 512, Stereo* voiceSums = nullptr)
    {
        for (int done = 0; done < totalFrames; done += blockSize)
            block (std::min (blockSize, totalFrames - done), out, voiceSums);
    }

    int activeVoices() const
    {
        int n = 0;
        for (auto* v = channel->getActiveListHead(); v != nullptr; v = v->next)
            ++n;
        return n;
    }

    int heldVoices() const
    {
        int n = 0;
        for (auto* v = channel->getActiveListHead(); v != nullptr; v = v->next)
            n += v->isHeld() ? 1 : 0;
        return n;
    }

    // Sets an engine value directly (no ramp).
    void set (int index, float engineValue)
    {
        const ParameterTableRow& row = ParameterTable[index];
        channel->setParameter (index, (engineValue - row.minimum) / (row.maximum - row.minimum));
    }
};

// The end is clamped to the vector, so the default covers the rest of it; an empty range gives 0.
inline double rms (const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX)
{
    to = std::min (to, x.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += (double) x[i] * x[i];
    return to > from ? std::sqrt (sum / (double) (to - from)) : 0.0;
}

// Amplitude of the component at frequency hz (a sine of amplitude a gives about a).
inline double toneAmplitude (const std::vector<float>& x, double hz, double rate, size_t from = 0, size_t to = SIZE_MAX)
{
    to = std::min (to, x.size());
    double re = 0.0, im = 0.0;
    const double w = 2.0 * 3.14159265358979323846 * hz / rate;
    for (size_t i = from; i < to; ++i)
    {
        // Hann window keeps neighbouring partials out.
        const double h = 0.5 - 0.5 * std::cos (2.0 * 3.14159265358979323846 * (double) (i - from) / (double) (to - from));
        // Correlating with both cosine and sine makes the result independent of the tone's phase.
        re += h * x[i] * std::cos (w * (double) i);
        im += h * x[i] * std::sin (w * (double) i);
    }
    // The window averages one half and correlating a sine with itself gives another half, so the
    // sum is about a quarter of amplitude times length; the 4 undoes that. The range must not be
    // empty.
    return 4.0 * std::sqrt (re * re + im * im) / (double) (to - from);
}

// Compares the common length only, so samples beyond the shorter vector do not count.
inline double maxAbsDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    double d = 0.0;
    for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        d = std::max (d, (double) std::fabs (a[i] - b[i]));
    return d;
}
} // namespace enginetest
