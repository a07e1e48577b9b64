// The instrument channel: its sound data, chorus and volume, sample-rate changes and a long,
// rough phrase that must stay finite and end in silence.
#include "EmbeddedSoundData.h"
#include "EngineTestSupport.h"
#include "RampTestSupport.h"
#include "WavSampleReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace enginetest;

TEST (InstrumentChannel, DecodesItsEmbeddedSoundData)
{
    TestChannel c;
    EXPECT_TRUE (c->soundDataIsValid());

    // Table values are the 16-bit samples from byte 44 on, / 32767.
    for (int k = 0; k < embeddedWavetableCount; ++k)
    {
        const unsigned char* bytes = embeddedWavetableFiles[k].data;
        // Files 0 to 5 go to bank 1 and the later ones to bank 2, six tables a bank: file 8 is
        // table 2 of bank 2.
        const float* table = (k < 6 ? c->getBank1() : c->getBank2()).table (k % 6);
        for (int i = 0; i < 256; ++i)
        {
            // Samples are stored low byte first. The cast brings the sign back: bytes 0x00 and
            // 0x80 join to 32768, which becomes -32768.
            const int16_t sample = (int16_t) (bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8));
            ASSERT_EQ (table[i], (float) sample / 32767.0f);
        }
    }
    // The grain texture is scaled by 8: RMS about 0.72, peaks about 4.3, silent at its end.
    const float* grain = c->getGrainSample();
    double sum = 0.0, peak = 0.0;
    for (int i = 0; i < GrainPlayer::textureLength; ++i)
    {
        sum += (double) grain[i] * grain[i];
        peak = std::max (peak, (double) std::fabs (grain[i]));
    }
    EXPECT_NEAR (std::sqrt (sum / GrainPlayer::textureLength), 0.72, 0.04);
    EXPECT_NEAR (peak, 4.32, 0.2);
    EXPECT_EQ (grain[GrainPlayer::textureLength - 1], 0.0f);
}

TEST (WavSampleReader, TakesTheFixedLayoutAndRefusesWhatDoesNotHoldIt)
{
    // A minimal file: header plus two samples, -32768 and 32767.
    std::vector<unsigned char> file (48, 0);
    std::memcpy (&file[0], "RIFF", 4);
    std::memcpy (&file[8], "WAVEfmt ", 8);
    // The usual 44-byte header, low bytes first: a format chunk of 16 bytes, PCM, one channel, 16
    // bits a sample and 4 bytes of data. The sample-rate field stays zero, and the file is still
    // taken.
    file[16] = 16;
    file[20] = 1;
    file[22] = 1;
    file[34] = 16;
    std::memcpy (&file[36], "data", 4);
    file[40] = 4;
    file[44] = 0x00, file[45] = 0x80, file[46] = 0xFF, file[47] = 0x7F;

    float out[2] = { 9, 9 };
    ASSERT_TRUE (readWavSamples (file.data(), file.size(), 2, 1.0f, out));
    // Dividing by 32767 puts the lowest sample a little below -1, about -1.00003, and the reader
    // passes it on unclamped.
    EXPECT_LT (out[0], -1.0f);
    EXPECT_EQ (out[0], -32768.0f / 32767.0f);
    EXPECT_EQ (out[1], 1.0f);

    struct Broken
    {
        const char* what;
        size_t size;
        size_t count;
        int offset;
        unsigned char value;
    };
    // Each row spoils one thing. The first two write 'R' where it already stands, so only the size
    // or the count is wrong: 46 bytes hold one sample, and three samples need 6 data bytes where
    // there are 4. In the last row byte 41 is the second byte of the data size, which then reads 4
    // + 256 = 260.
    for (const Broken& b : { Broken { "short file", 46, 2, 0, 'R' }, Broken { "more samples than data", 48, 3, 0, 'R' },
                             Broken { "not RIFF", 48, 2, 0, 'X' }, Broken { "not PCM", 48, 2, 20, 3 },
                             Broken { "stereo", 48, 2, 22, 2 }, Broken { "8-bit", 48, 2, 34, 8 },
                             Broken { "data size beyond the file", 48, 2, 41, 1 } })
    {
        auto broken = file;
        broken[(size_t) b.offset] = b.value;
        float samples[3] = { 9, 9, 9 };
        EXPECT_FALSE (readWavSamples (broken.data(), b.size, b.count, 1.0f, samples)) << b.what;
        // The 9s must be gone: a refused file leaves zeros in every requested sample, so a caller
        // that plays the buffer anyway gets silence.
        for (size_t i = 0; i < b.count; ++i)
            EXPECT_EQ (samples[i], 0.0f) << b.what;
    }
    float none[1] = { 9 };
    EXPECT_FALSE (readWavSamples (nullptr, 0, 1, 1.0f, none));
}

TEST (InstrumentChannel, ChorusZeroPassesTheVoiceSumTimesHalfTheVolume)
{
    for (float volume : { 0.7f, 1.0f, 0.25f })
    {
        TestChannel c;
        c.set (paramChorus, 0.0f);
        c.set (paramMainVolume, volume);
        for (int n : { 48, 55, 60, 64 })
            c.noteOn (n, 100);
        Stereo out, sums;
        c.blocks (8192, &out, 512, &sums);
        ASSERT_GT (rms (sums.left), 0.01);
        for (size_t i = 0; i < out.size(); ++i)
        {
            // Without chorus the output is the voice sum times one factor, compared exactly:
            // volume 0.7 gives 0.35.
            ASSERT_EQ (out.left[i], sums.left[i] * (volume * 0.5f)) << i;
            ASSERT_EQ (out.right[i], sums.right[i] * (volume * 0.5f)) << i;
        }
    }
}

TEST (InstrumentChannel, FullChorusDelaysEachSideByItsOwnSweep)
{
    TestChannel c;
    c.set (paramChorus, 1.0f);
    c.set (paramGrain, 0.0f);  // equal sides going in
    c.noteOn (60, 100);
    Stereo out, sums;
    c.blocks (44100, &out, 512, &sums);
    EXPECT_EQ (sums.left, sums.right);
    // Full chorus is 0.002 s wide: 88.2 frames at 44100 Hz, of which half, cut to a whole number,
    // is 44.
    EXPECT_EQ (c->getLeftChorus().halfWidth, 44);
    EXPECT_GT (maxAbsDifference (out.left, out.right), 0.01) << "the two sides sweep half a cycle apart";
    // The delay moves the signal but should keep its level, so the output is expected at 0.35 of
    // the voice sum, within a tenth. The first half second is left out, where the note's onset
    // would weigh in.
    EXPECT_NEAR (rms (out.left, 22050), rms (sums.left, 22050) * 0.35, 0.1 * rms (sums.left, 22050) * 0.35);
}

// The chorus and volume as the direct form states them, every frame: rate and width given to both
// lines, each line fed its side of the voice sum, the product scaled by half the volume target.
TEST (InstrumentChannel, ChorusFollowsItsParametersAsTheDirectFormDoes)
{
    TestChannel c;
    ChorusDelayLine* lines[2] = { createModDelay(), createModDelay() };
    for (ChorusDelayLine* line : lines)
        initModDelay (line, 0.001f, 44100.0f, 1.2f);
    setModDelayPhase (lines[1], 3.14159265358979323846);

    for (int n : { 45, 57, 64, 69 })
        c.noteOn (n, 110);
    const int block = 256;
    int mismatches = 0;
    for (int b = 0; b < 120; ++b)
    {
        const double seconds = block / c->getSampleRate();
        // Chorus Freq steps, ramps, stops, comes back to an earlier value; Chorus ramps both ways.
        const float rate = b < 20 ? 0.3f : (b < 40 ? 0.05f * (float) (b % 7) : (b < 60 ? 0.0f : (b < 80 ? 0.3f : 0.9f)));
        c->setParameterSmoothed (paramChorusFreq, rate, b % 3 == 0 ? 0.0 : seconds);
        c->setParameterSmoothed (paramChorus, 0.5f + 0.5f * std::sin ((float) b * 0.2f), seconds);
        // The rate change resets the channel's chorus, so the reference lines must be reset before
        // the same frame; otherwise their positions and phases would differ from here on.
        if (b == 70)
        {
            c->setSampleRate (48000.0);
            for (ChorusDelayLine* line : lines)
                resetModDelay (line, 48000.0f);
        }
        c->beginBlock();
        for (int j = 0; j < block; ++j)
        {
            float frame[2] = { 0.0f, 0.0f };
            c->renderFrame (j, frame);
            // Volume and width come from the parameter targets, the chorus rate from the ramped
            // value. The rate and the voice sum are read after renderFrame, because they must
            // belong to the frame it has just made.
            const float volume = c->getParameterTarget (paramMainVolume) * 0.5f;
            const float width = (float) (c->getParameterTarget (paramChorus) * 0.002);
            for (int side = 0; side < 2; ++side)
            {
                setModDelayRate (lines[side], c->getParameterValue (paramChorusFreq).asFloat);
                setModDelayWidth (lines[side], width);
                const float expected = processModDelay (lines[side], c->getVoiceSum()[side]) * volume;
                mismatches += frame[side] == expected ? 0 : 1;
            }
        }
    }
    EXPECT_EQ (mismatches, 0);
    for (ChorusDelayLine* line : lines)
        destroyModDelay (line);
}

// A phrase with long silences, fed as the processor feeds it: while nothing sounds the channel
// only counts its frames and catches the chorus up when something comes, and its output still
// follows the direct form frame by frame, across parameter changes and a rate change in silence.
TEST (InstrumentChannel, SilencesBetweenNotesGiveTheDirectFormsOutput)
{
    TestChannel c;
    ChorusDelayLine* lines[2] = { createModDelay(), createModDelay() };
    for (ChorusDelayLine* line : lines)
        initModDelay (line, 0.001f, 44100.0f, 1.2f);
    setModDelayPhase (lines[1], 3.14159265358979323846);
    c.set (paramRelease, 0.1f);

    // A positive note starts, a negative one is released and 0 only sets parameters; a rate of 0
    // keeps the sample rate. The row applies before its block is rendered.
    struct Step { int block; int note; float chorusFreq, chorus; double rate; };
    // Notes of a second or so, each followed by more silence than the lines hold (4.5 s).
    const Step steps[] = {
        { 0, 57, 0.3f, 0.5f, 0 },    { 200, -57, 0.3f, 0.5f, 0 },   { 1400, 0, 0.7f, 0.5f, 0 },
        { 1900, 0, 0.7f, 0.9f, 0 },  { 2200, 64, 0.7f, 0.9f, 0 },   { 2400, -64, 0.7f, 0.9f, 0 },
        { 3500, 0, 0.7f, 0.9f, 48000.0 }, { 4500, 45, 0.1f, 0.2f, 0 }, { 4700, -45, 0.1f, 0.2f, 0 },
    };
    const int block = 256, blocks = 5600;
    double worst = 0.0;
    int silentFrames = 0, loudSilentFrames = 0;
    for (int b = 0; b < blocks; ++b)
    {
        for (const Step& s : steps)
            if (s.block == b)
            {
                // The rate change comes first, so that the ramp times below are worked out from
                // the new rate.
                if (s.rate > 0.0)
                {
                    c->setSampleRate (s.rate);
                    for (ChorusDelayLine* line : lines)
                        resetModDelay (line, (float) s.rate);
                }
                c->setParameterSmoothed (paramChorusFreq, s.chorusFreq, block / c->getSampleRate());
                c->setParameterSmoothed (paramChorus, s.chorus, block / c->getSampleRate());
                if (s.note > 0)
                    c.noteOn (s.note, 100);
                else if (s.note < 0)
                    c.noteOff (-s.note);
            }
        for (int i = 0; i < c->getNumParameters(); ++i)
            c->setParameterSmoothed (i, c->getParameterTarget (i), block / c->getSampleRate());
        c->beginBlock();
        for (int j = 0; j < block; ++j)
        {
            float frame[2] = { 0.0f, 0.0f };
            c->renderFrame (j, frame);
            const float volume = c->getParameterTarget (paramMainVolume) * 0.5f;
            const float width = (float) (c->getParameterTarget (paramChorus) * 0.002);
            const bool silent = c->getVoiceSum()[0] == 0.0f && c->getVoiceSum()[1] == 0.0f;
            for (int side = 0; side < 2; ++side)
            {
                setModDelayRate (lines[side], c->getParameterValue (paramChorusFreq).asFloat);
                setModDelayWidth (lines[side], width);
                const float expected = processModDelay (lines[side], c->getVoiceSum()[side]) * volume;
                worst = std::max (worst, (double) std::fabs (frame[side] - expected));
                // Counts frames where the voices are silent and the direct form gives exact zero
                // but the channel does not. The 1e-5 allowed for the worst difference would hide
                // such a residue, so it is counted on its own.
                loudSilentFrames += silent && expected == 0.0f && frame[side] != 0.0f ? 1 : 0;
            }
            silentFrames += silent ? 1 : 0;
        }
    }
    EXPECT_LT (worst, 1e-5);
    EXPECT_EQ (loudSilentFrames, 0);
    EXPECT_GT (silentFrames, block * blocks / 2);
    // The voices are silent again by now, yet position and phase must equal those of lines that
    // ran on every frame, with no rounding allowed: a drift would carry over into the next note.
    EXPECT_EQ (c->getLeftChorus().writeIndex, lines[0]->writeIndex);
    EXPECT_EQ (c->getRightChorus().lfoPhase, lines[1]->lfoPhase);
    for (ChorusDelayLine* line : lines)
        destroyModDelay (line);
}

// One automation move while a note plays, fed as the processor feeds it at 512-sample blocks; once
// the note has faded and the chorus has emptied, the channel goes quiet. Many moves end a hair from
// their target, where the per-sample step is too small to change the position: such a ramp stands
// still for good and must not keep the channel awake. Every parameter's engine value still follows
// a bank fed alike and stepped directly, every frame.
TEST (InstrumentChannel, GoesQuietInSilenceAfterAnAutomationMove)
{
    struct Move { int index; float from, to; };
    std::vector<Move> moves = { { paramWobble, 0.5f, 0.3f }, { paramChorus, 0.5f, 0.9f } };
    std::mt19937 random (17);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    for (int n = 0; n < 30; ++n)
        moves.push_back ({ (int) (random() % (unsigned) parameterCount), unit (random), unit (random) });

    const int block = 512;
    const double seconds = block / 44100.0;
    for (const Move& m : moves)
    {
        TestChannel c;
        auto direct = ramptest::makeTableBank();
        c->setParameter (paramRelease, 0.1f);
        c->setParameter (m.index, m.from);
        setParameterValue (direct.get(), paramRelease, 0.1f, false);
        setParameterValue (direct.get(), m.index, m.from, false);
        c.noteOn (60, 100);
        int quietAt = -1;
        int valueMismatches = 0;
        for (int b = 0; b < 1200 && quietAt < 0; ++b)
        {
            if (b == 10)
            {
                c->setParameterSmoothed (m.index, m.to, seconds);
                ramptest::setSmoothed (direct.get(), m.index, m.to, (float) seconds);
            }
            if (b == 20)
                c.noteOff (60);
            for (int i = 0; i < parameterCount; ++i)
            {
                c->setParameterSmoothed (i, c->getParameterTarget (i), seconds);
                ramptest::setSmoothed (direct.get(), i, direct->records[i].target, (float) seconds);
            }
            c->beginBlock();
            for (int j = 0; j < block; ++j)
            {
                float frame[2] = { 0.0f, 0.0f };
                c->renderFrame (j, frame);
                ramptest::directRampPass (direct.get());
                for (int i = 0; i < parameterCount; ++i)
                    valueMismatches += c->getParameterValue (i).asInt == direct->records[i].value.asInt ? 0 : 1;
            }
            if (c->isQuiet())
                quietAt = b;
        }
        // The lines hold 4.5 s, so about 400 blocks after the note-off.
        EXPECT_GE (quietAt, 0) << "parameter " << m.index << " " << m.from << " -> " << m.to;
        EXPECT_EQ (c->getParameterTarget (m.index), m.to);
        EXPECT_EQ (valueMismatches, 0) << "parameter " << m.index;
        if (quietAt >= 0)
        {
            Stereo quietOut;
            c.blocks (block * 4, &quietOut, block);
            EXPECT_TRUE (c->isQuiet());
            EXPECT_EQ (rms (quietOut.left) + rms (quietOut.right), 0.0);
        }
    }
}

TEST (InstrumentChannel, SampleRateChangesResetTheChorusAndReachEveryVoice)
{
    TestChannel c;
    c.noteOn (60, 100);
    c.block (512);
    // A ramp of 0.1 s is 4410 frames, so 16 frames later the wobble is still on its way, and the
    // checks below can tell a running ramp from one that jumped to its target.
    c->setParameterSmoothed (paramWobble, 0.9f, 0.1);
    c.block (16);
    const float ramping = c->getParameterValue (paramWobble).asFloat;

    c->setSampleRate (44100.0);  // unchanged: lines reset, ramps keep running
    EXPECT_EQ (c->getLeftChorus().writeIndex, 0);
    // After a reset the write index is 0 and the read index lies 22 frames behind it, wrapped to
    // the far end of the line.
    EXPECT_EQ (c->getRightChorus().readIndex, chorusDelayLineSize - 22);
    EXPECT_EQ (c->getParameterValue (paramWobble).asFloat, ramping);

    c->setSampleRate (96000.0);  // new: every parameter at its target, every voice at the rate
    EXPECT_FLOAT_EQ (c->getParameterValue (paramWobble).asFloat, 0.9f);
    for (int i = 0; i < c->getNumVoices(); ++i)
        EXPECT_EQ (c->getVoice (i)->sampleRate, 96000.0);
    EXPECT_EQ (c->getLeftChorus().halfWidth, 48);

    c->setSampleRate (0.0);  // nonsense rates are refused
    c->setSampleRate (std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (c->getSampleRate(), 96000.0);
    Stereo out;
    c.block (512, &out);
    EXPECT_GT (rms (out.left), 0.001);
}

TEST (InstrumentChannel, RoughPhraseStaysFiniteAndEndsInSilence)
{
    // The fixed seed repeats the same number sequence on each run. The generator is shared by the
    // three rates, so each rate takes a different stretch of it.
    std::mt19937 random (11);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    for (float rate : { 44100.0f, 22050.0f, 192000.0f })
    {
        TestChannel c (rate);
        Stereo out;
        const int block = 480;
        for (int b = 0; b < 200; ++b)
        {
            for (int i = 0; i < parameterCount; ++i)
            {
                // Groups of 40 blocks alternate. In the first, parameters flip between 0 and 1 on
                // each block, neighbours opposed: parameter 0 goes 0, 1, 0 while parameter 1 goes
                // 1, 0, 1. In the next, they take random values.
                const float extreme = (b / 40) % 2 == 0 ? (float) ((i + b) % 2) : unit (random);
                c->setParameterSmoothed (i, extreme, block / (double) rate);
            }
            // Stands after the loop to override the release set there. A short release keeps the
            // wait for silence at the end short.
            c->setParameterSmoothed (paramRelease, 0.1f, block / (double) rate);
            for (int e = 0; e < 6; ++e)
            {
                const int offset = (int) (random() % (unsigned) block);
                switch (random() % 5)
                {
                    // Velocity runs from 1 to 127, since a MIDI note-on with velocity 0 means
                    // note-off.
                    case 0: case 1: c.noteOn ((int) (random() % 128), 1 + (int) (random() % 127), offset); break;
                    case 2: c.noteOff ((int) (random() % 128), offset); break;
                    case 3: c.pedal ((int) (random() % 128), offset); break;
                    default: c->processMidiMessage (0xE0, (uint8_t) (random() % 128), (uint8_t) (random() % 128), offset, true);
                }
            }
            c.block (block, &out);
        }
        for (size_t i = 0; i < out.size(); ++i)
        {
            ASSERT_TRUE (std::isfinite (out.left[i]) && std::isfinite (out.right[i])) << "frame " << i << " at " << rate;
            ASSERT_LT (std::fabs (out.left[i]), 50.0f);
        }
        EXPECT_GT (rms (out.left), 0.001);

        // Pedal up, every key up: once the releases end (and the chorus has emptied) there is silence.
        c.pedal (0);
        for (int n = 0; n < 128; ++n)
            c.noteOff (n);
        Stereo tail;
        // The limit keeps a voice that does not end from hanging the test; the check below then
        // fails. At 192000 Hz, 2000 blocks of 480 frames are 5 s.
        for (int b = 0; b < 2000 && c.activeVoices() > 0; ++b)
            c.block (block);
        EXPECT_EQ (c.activeVoices(), 0);
        c.block (block, &tail);
        for (float s : tail.left)
            ASSERT_EQ (s, 0.0f);
        for (float s : tail.right)
            ASSERT_EQ (s, 0.0f);
    }
}
