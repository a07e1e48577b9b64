// The instrument channel's notes, pedal and stealing, observed on its voices and its note map.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace enginetest;

// A one-frame block follows the note-on because the event waits in a queue until a block runs. Key
// 60 then sounds at about 261.63 Hz, and velocity 100 is stored as 100 / 127, about 0.787.
TEST (ChannelEvents, FirstNoteIsPlayedByTheLastVoiceBuilt)
{
    TestChannel c;
    c.noteOn (60, 100);
    c.block (1);
    EXPECT_EQ (c->getMappedVoice (60), c->getVoice (InstrumentChannel::voiceCount - 1));
    EXPECT_FLOAT_EQ (c->getMappedVoice (60)->getValue (0), 261.6255653f);
    EXPECT_NEAR (c->getMappedVoice (60)->getValue (1), 100.0f / 127.0f, 1e-6);
}

// The envelope counter grows by one per rendered frame, so a value exactly 64 higher after the
// second block shows that the envelope ran on undisturbed. The unchanged velocity value shows that
// the 30 was not taken over either.
TEST (ChannelEvents, SecondNoteOnForAHeldKeyIsIgnored)
{
    TestChannel c;
    c.noteOn (60, 100);
    c.block (64);
    SynthBase::Voice* v = c->getMappedVoice (60);
    const auto* instrumentVoice = static_cast<InstrumentVoice*> (v);
    const int envelopeCounter = instrumentVoice->getEnvelope().counter;

    c.noteOn (60, 30);
    c.block (64);
    EXPECT_EQ (c.activeVoices(), 1);
    EXPECT_EQ (c->getMappedVoice (60), v);
    EXPECT_NEAR (v->getValue (1), 100.0f / 127.0f, 1e-6) << "the second note-on restarted the voice";
    EXPECT_EQ (instrumentVoice->getEnvelope().counter, envelopeCounter + 64);

    // The ignored note-on is not counted: one note-off is enough to end the key although two
    // note-ons were sent.
    c.noteOff (60);
    c.block (1);
    EXPECT_FALSE (v->isHeld());
    EXPECT_EQ (c->getMappedVoice (60), nullptr);
}

TEST (ChannelEvents, VelocityZeroIsANoteOff)
{
    TestChannel c;
    c.noteOn (64, 90);
    c.block (16);
    // The voice is fetched before the note-off, since the map forgets the key at that point while
    // the voice goes on fading.
    SynthBase::Voice* v = c->getMappedVoice (64);
    ASSERT_NE (v, nullptr);
    c.noteOn (64, 0);
    c.block (16);
    EXPECT_FALSE (v->isHeld());
    EXPECT_EQ (c->getMappedVoice (64), nullptr);
    EXPECT_EQ (c.activeVoices(), 1);  // still fading
}

// The map follows keys, not sounding voices: a note-off under the pedal clears the entry but
// leaves the voice held, so the next strike of that key finds it free and takes another voice.
TEST (ChannelEvents, RestruckKeyUnderThePedalGetsItsOwnVoice)
{
    TestChannel c;
    c.pedal (127);
    c.noteOn (60, 100);
    c.block (32);
    SynthBase::Voice* a = c->getMappedVoice (60);
    c.noteOff (60);
    c.block (32);
    EXPECT_TRUE (a->isHeld()) << "the pedal keeps A sounding";
    EXPECT_EQ (c->getMappedVoice (60), nullptr);

    c.noteOn (60, 100);
    c.block (32);
    SynthBase::Voice* b = c->getMappedVoice (60);
    ASSERT_NE (b, nullptr);
    EXPECT_NE (b, a);
    EXPECT_TRUE (a->isHeld());
    EXPECT_TRUE (b->isHeld());

    // Pedal up releases A, whose key is already up, and spares B, whose key is still down.
    c.pedal (0);
    c.block (32);
    EXPECT_FALSE (a->isHeld());
    EXPECT_TRUE (b->isHeld());
    c.noteOff (60);
    c.block (32);
    EXPECT_FALSE (b->isHeld());

    // Pedal down, note, note-off, pedal up: released at pedal up.
    c.pedal (64);
    // Note and note-off fall in one block, at frames 0 and 10, so the map has already dropped key
    // 67 afterwards. The voice is taken from the head of the active list instead, where the newest
    // note stands. Pedal value 64 counts as down and 63 as up.
    c.noteOn (67, 80);
    c.noteOff (67, 10);
    c.block (32);
    SynthBase::Voice* d = c->getActiveListHead();
    EXPECT_TRUE (d->isHeld());
    c.pedal (63);
    c.block (1);
    EXPECT_FALSE (d->isHeld());
}

// Keys 40 to 71 fill the 32 voices, with a block after each so that their ages differ. Key 90 then
// takes the voice of key 40, and the map entry for 40 must go with it, or the late note-off for 40
// would end key 90.
TEST (ChannelEvents, ThirtyThirdNoteStealsTheOldestAndItsNoteOffDoesNothing)
{
    TestChannel c;
    for (int i = 0; i < 32; ++i)
    {
        c.noteOn (40 + i, 100);
        c.block (8);
    }
    SynthBase::Voice* oldest = c->getMappedVoice (40);
    ASSERT_EQ (c.heldVoices(), 32);

    c.noteOn (90, 100);
    c.block (8);
    EXPECT_EQ (c->getMappedVoice (90), oldest);
    EXPECT_EQ (c->getMappedVoice (40), nullptr);
    EXPECT_TRUE (oldest->isHeld());
    EXPECT_EQ (oldest->note, 90);
    EXPECT_FLOAT_EQ (oldest->getValue (0), (float) InstrumentChannel::noteFrequency (90));
    EXPECT_EQ (c.heldVoices(), 32);

    c.noteOff (40);
    c.block (8);
    EXPECT_TRUE (oldest->isHeld()) << "the stolen note's note-off reached the new note";
    EXPECT_EQ (c.heldVoices(), 32);
}

// Key 40 + i starts at frame i, so key 50 is older than key 60. The 64 frames after their release
// are far fewer than the fade needs, hence 32 voices are still active. After the steal 30 old
// notes and the new one are held, which makes 31.
TEST (ChannelEvents, AReleasedVoiceIsStolenBeforeAHeldOne)
{
    TestChannel c;
    for (int i = 0; i < 32; ++i)
        c.noteOn (40 + i, 100, i);
    c.block (64);
    // Release two newer notes; both keep fading (release about 0.74 s).
    c.noteOff (50);
    c.noteOff (60);
    c.block (64);
    SynthBase::Voice* releasedOlder = nullptr;
    // The list runs from newest to oldest, so overwriting the result at each match leaves the
    // oldest.
    for (auto* v = c->getActiveListHead(); v != nullptr; v = v->next)
        if (! v->isHeld())
            releasedOlder = v;  // the last met is the oldest released
    ASSERT_NE (releasedOlder, nullptr);
    EXPECT_EQ (releasedOlder->note, 50);
    EXPECT_EQ (c.activeVoices(), 32);

    c.noteOn (100, 100);
    c.block (8);
    EXPECT_EQ (c->getMappedVoice (100), releasedOlder);
    EXPECT_NE (c->getMappedVoice (40), nullptr) << "a held voice was stolen while a released one was there";
    EXPECT_EQ (c.heldVoices(), 31);
}

// Events at one offset take effect in the order they were posted, so the same two messages give
// opposite results for c and d.
TEST (ChannelEvents, NoteOffAndNoteOnAtOneOffsetLeaveTheNewNoteSounding)
{
    TestChannel c;
    c.noteOn (60, 100);
    c.block (64);
    c.noteOff (60, 10);
    c.noteOn (60, 100, 10);
    c.block (64);
    ASSERT_NE (c->getMappedVoice (60), nullptr);
    EXPECT_TRUE (c->getMappedVoice (60)->isHeld());

    // Posted the other way round at one offset: the note-on meets a held key, the note-off ends it.
    TestChannel d;
    d.noteOn (60, 100);
    d.block (64);
    d.noteOn (60, 100, 10);
    d.noteOff (60, 10);
    d.block (64);
    EXPECT_EQ (d->getMappedVoice (60), nullptr);
    EXPECT_EQ (d.heldVoices(), 0);
}

// Two voices carry note 40 here, but the map points to the re-struck one. A steal that cleared the
// entry by note number alone would cut that key off from its later note-off. Keys 41 to 70 bring
// the held voices to 2 + 30 = 32.
TEST (ChannelEvents, StealingAPedalHeldVoiceSparesTheRestruckKey)
{
    TestChannel c;
    c.pedal (127);
    c.noteOn (40, 100);
    c.block (8);
    SynthBase::Voice* pedalHeld = c->getMappedVoice (40);
    c.noteOff (40);
    c.block (8);
    c.noteOn (40, 100);  // re-struck under the pedal: a voice of its own
    c.block (8);
    SynthBase::Voice* restruck = c->getMappedVoice (40);
    ASSERT_NE (restruck, pedalHeld);
    for (int i = 1; i <= 30; ++i)
    {
        c.noteOn (40 + i, 100);
        c.block (8);
    }
    ASSERT_EQ (c.heldVoices(), 32);

    // The steal takes the oldest voice, the pedal-held 40; the key of the re-struck 40 is still down.
    c.noteOn (100, 100);
    c.block (8);
    EXPECT_EQ (c->getMappedVoice (100), pedalHeld);
    EXPECT_TRUE (pedalHeld->isHeld());
    EXPECT_EQ (c->getMappedVoice (40), restruck);
    EXPECT_TRUE (restruck->isHeld()) << "stealing another voice released a key that is still down";
}

TEST (ChannelEvents, BrokenMessagesAndOutOfRangeNotesAreRefused)
{
    TestChannel c;
    c->processMidiMessage (0x90, 0x80 | 60, 100, 0, false);  // data byte with bit 7 set
    c->processMidiMessage (0x90, 60, 0xE4, 0, false);
    c->processMidiMessage (0x80, 0xBC, 0, 0, false);
    c->processMidiMessage (0xE0, 0x80, 64, 0, false);
    c->processMidiMessage (0xB0, 64 | 0x80, 127, 0, false);
    c->processMidiMessage (0xA0, 60, 100, 0, false);  // poly pressure: not ours
    c->processMidiMessage (0xC0, 5, 0, 0, false);
    c->processMidiMessage (0xB0, 7, 100, 0, false);   // controllers other than 64: the processor's
    c->noteOn (0, 128, 0.5f, 0, false);
    c->noteOn (0, -1, 0.5f, 0, false);
    EXPECT_EQ (c->getPendingEventCount(), 0);

    // The bend value is 64 * 128 + 0 = 8192 of 16383. The middle of that range is 8191.5, so the
    // centre position comes out slightly above zero, about 0.00006. The second message uses the
    // last MIDI channel, the highest key and the lowest velocity that is still a note-on.
    c->processMidiMessage (0xE0, 0, 64, 0, false);
    c->processMidiMessage (0x9F, 127, 1, 0, false);
    EXPECT_EQ (c->getPendingEventCount(), 2);
    c.block (1);
    EXPECT_EQ (c->getPitchBend(), (double) (8192.0f / 16383.0f * 2.0f - 1.0f));
    EXPECT_GT (c->getPitchBend(), 0.0);
    EXPECT_NE (c->getMappedVoice (127), nullptr);
}
