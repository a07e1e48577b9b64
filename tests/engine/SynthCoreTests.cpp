// The engine core with stub voices: queue order, limits and timing, voice allocation and stealing.
#include "EngineTestSupport.h"
#include "SynthBase.h"

#include <gtest/gtest.h>

#include <random>

using namespace enginetest;

namespace
{
class StubVoice final : public SynthBase::Voice
{
public:
    using SynthBase::Voice::Voice;
    void setValue (int which, float value) override { (which == 0 ? frequency : velocity) = value; }
    float getValue (int which) override { return which == 0 ? frequency : velocity; }
    bool isSustainedByPedal() override { return channel->getSustainPedal() >= 0.5f; }
    void startVoice() override { held = true; ++starts; }
    void releaseVoice() override { held = false; ++releases; }
    bool isHeld() override { return held; }
    bool renderVoiceFrame (int, float* frame) override
    {
        frame[0] = frame[1] = 1.0f;
        return finishNow;
    }

    float frequency = 0.0f, velocity = 0.0f;
    bool held = false, finishNow = false;
    int starts = 0, releases = 0;
};

struct HandledEvent
{
    SynthEvent event;
    int frame;
};

// The core with stub voices and a handler that records what arrives at which frame.
class StubChannel final : public SynthBase::Channel
{
public:
    explicit StubChannel (int voices, TestLock* lock = nullptr)
    {
        if (lock != nullptr)
        {
            lockCallback = &TestLock::callback;
            lockContext = lock;
        }
        std::vector<std::unique_ptr<SynthBase::Voice>> v;
        for (int i = 0; i < voices; ++i)
            v.push_back (std::make_unique<StubVoice> (this));
        initialise (v.data(), voices);
    }

    void noteOn (int, int note, float velocity, int time, bool lockHeld) override
    {
        postEvent ({ synthEventNoteOn, time, note, 100.0, velocity }, lockHeld);
    }
    void noteOff (int, int note, float velocity, int time, bool lockHeld) override
    {
        postEvent ({ synthEventNoteOff, time, note, 100.0, velocity }, lockHeld);
    }
    void pitchBendChange (int, float value, int time) override { postEvent ({ synthEventPitchBend, time, 0, value, 0 }, false); }
    void controllerChange (int, int, float, int) override {}
    int getNumParameters() override { return 2; }
    ParameterInfo getParameterInfo (int i) override { return { i == 0 ? "a" : "b", parameterCurveLinear, 0.5f, 0.0f, 1.0f }; }
    void parameterChanged (int index, ParameterValue) override { changed.push_back (index); }
    void handleEvent (const SynthEvent& e) override { handled.push_back ({ e, frame }); }

    void block (int frames)
    {
        beginBlock();
        for (frame = 0; frame < frames; ++frame)
        {
            float out[2] = { 0.0f, 0.0f };
            renderFrame (frame, out);
        }
    }

    StubVoice* stub (int i) { return static_cast<StubVoice*> (getVoice (i)); }

    std::vector<HandledEvent> handled;
    std::vector<int> changed;
    int frame = 0;
};

SynthEvent noteEvent (int time, int note) { return { synthEventNoteOn, time, note, 0.0, 0.0 }; }
} // namespace

TEST (SynthCore, EqualTimesKeepThePostedOrderAndTimesAreSorted)
{
    StubChannel channel (4);
    std::mt19937 random (3);
    // 4000 events at 16 times in random order: the sort must be stable, however it merges.
    for (int i = 0; i < 4000; ++i)
        channel.postEvent (noteEvent ((int) (random() % 16), i), true);
    channel.block (16);

    ASSERT_EQ (channel.handled.size(), 4000u);
    for (size_t i = 1; i < channel.handled.size(); ++i)
    {
        const SynthEvent& a = channel.handled[i - 1].event;
        const SynthEvent& b = channel.handled[i].event;
        ASSERT_LE (a.time, b.time);
        if (a.time == b.time)
        {
            ASSERT_LT (a.note, b.note) << "events at time " << a.time << " left their posted order";
        }
    }
    for (const HandledEvent& h : channel.handled)
        EXPECT_EQ (h.frame, h.event.time);
}

TEST (SynthCore, QueueTimingLimits)
{
    StubChannel channel (4);

    // The 4097th event of a block is dropped.
    for (int i = 0; i < SynthBase::maxQueuedEvents + 1; ++i)
        channel.postEvent (noteEvent (0, i), true);
    EXPECT_EQ (channel.getPendingEventCount(), SynthBase::maxQueuedEvents);
    channel.block (4);
    ASSERT_EQ (channel.handled.size(), (size_t) SynthBase::maxQueuedEvents);
    EXPECT_EQ (channel.handled.back().event.note, SynthBase::maxQueuedEvents - 1);

    // An event at the block length is never handled, not even by the next block.
    channel.handled.clear();
    channel.postEvent (noteEvent (8, 1), true);
    channel.block (8);
    channel.block (16);
    EXPECT_TRUE (channel.handled.empty());

    // A negative time counts as 0 and does not hold back the events after it.
    channel.postEvent (noteEvent (-3, 1), true);
    channel.postEvent (noteEvent (0, 2), true);
    channel.postEvent (noteEvent (2, 3), true);
    channel.block (4);
    ASSERT_EQ (channel.handled.size(), 3u);
    EXPECT_EQ (channel.handled[0].event.note, 1);
    EXPECT_EQ (channel.handled[0].frame, 0);
    EXPECT_EQ (channel.handled[2].frame, 2);
}

TEST (SynthCore, PostsTakeTheLockUnlessTheCallerHoldsIt)
{
    TestLock lock;
    StubChannel channel (2, &lock);
    channel.postEvent (noteEvent (0, 1), true);
    EXPECT_EQ (lock.entries, 0);
    channel.postEvent (noteEvent (0, 2), false);
    EXPECT_EQ (lock.entries, 1);
    channel.pitchBendChange (0, 0.5f, 0);  // always takes it, recursively when already held
    EXPECT_EQ (lock.entries, 2);
    channel.beginBlock();
    EXPECT_EQ (lock.entries, 3);
    EXPECT_EQ (lock.depth, 0);
    EXPECT_EQ (channel.getProcessingEventCount(), 3);
}

TEST (SynthCore, AllocationOrderAndStealing)
{
    StubChannel channel (4);

    // The last voice of the pool comes first.
    SynthBase::Voice* first = channel.allocateVoice();
    EXPECT_EQ (first, channel.getVoice (3));
    SynthBase::Voice* second = channel.allocateVoice();
    EXPECT_EQ (second, channel.getVoice (2));
    SynthBase::Voice* third = channel.allocateVoice();
    SynthBase::Voice* fourth = channel.allocateVoice();
    for (auto* v : { first, second, third, fourth })
        static_cast<StubVoice*> (v)->held = true;

    // Every voice held: the oldest is taken and becomes the newest.
    EXPECT_EQ (channel.allocateVoice(), first);
    EXPECT_EQ (channel.getActiveListHead(), first);

    // With released voices, the oldest released one goes before any held one.
    static_cast<StubVoice*> (third)->held = false;
    static_cast<StubVoice*> (fourth)->held = false;
    EXPECT_EQ (channel.allocateVoice(), third);

    // A finished voice returns to the free list and is the next one out.
    static_cast<StubVoice*> (second)->finishNow = true;
    channel.block (1);
    EXPECT_EQ (second->free, 1);
    static_cast<StubVoice*> (second)->finishNow = false;
    EXPECT_EQ (channel.allocateVoice(), second);
}

TEST (SynthCore, ChangedParametersReachTheHookOncePerBlock)
{
    StubChannel channel (1);
    EXPECT_EQ (channel.changed, (std::vector<int> { 0, 1 }));  // every parameter once when built
    channel.changed.clear();
    channel.setParameterSmoothed (1, 0.25f, 0.01);
    channel.setParameterSmoothed (1, 0.75f, 0.01);
    channel.beginBlock();
    EXPECT_EQ (channel.changed, (std::vector<int> { 1 }));
    EXPECT_FLOAT_EQ (channel.getParameterTarget (1), 0.75f);
    EXPECT_EQ (channel.getParameterTarget (7), 0.0f);  // out of range: nothing, no crash
}
