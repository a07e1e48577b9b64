#pragma once

#include "ChorusDelayLine.h"
#include "Envelope.h"
#include "InstrumentVoice.h"
#include "NoiseGenerator.h"
#include "SynthBase.h"
#include "VoiceLanes.h"

#include <cstdlib>
#include <memory>

// The product's channel: the sound data (two banks of six single-cycle tables and the grain
// texture, decoded once from the embedded WAV files), 32 instrument voices, the stereo chorus and
// the master volume.
//
// Per host block the owner calls, on the audio thread:
//   setParameterSmoothed (i, value, blockLength / sampleRate) for every parameter,
//   processMidiMessage (status, data1, data2, sampleOffset, true) for every MIDI message,
//   beginBlock(), then for j = 0 .. blockLength - 1:
//   float frame[2] = { 0, 0 }; renderFrame (j, frame);  // frame[0] left, frame[1] right
class InstrumentChannel final : public SynthBase::Channel
{
public:
    static constexpr int voiceCount = InstrumentVoice::maxVoices;
    static constexpr int tableLength = WavetableOscillator::tableSize;
    static constexpr int tablesPerBank = InstrumentVoice::tablesPerBank;

    struct WavetableBank
    {
        float samples[tablesPerBank * tableLength];
        const float* table (int k) const { return samples + tableLength * k; }
    };

    // lock: enters/leaves the recursive lock that guards the pending events, called with
    // lockContext (null: the caller promises that all events are posted from the rendering thread).
    InstrumentChannel (SynthBase::EventLockCallback lock, void* lockContext, float sampleRate);
    ~InstrumentChannel() override;

    double getPitchBend() override { return pitchBend; }

    void noteOn (int midiChannel, int note, float velocity, int time, bool lockHeld) override;
    void noteOff (int midiChannel, int note, float velocity, int time, bool lockHeld) override;
    void pitchBendChange (int midiChannel, float value, int time) override;
    void controllerChange (int midiChannel, int controller, float value, int time) override;

    int getNumParameters() override;
    ParameterInfo getParameterInfo (int index) override;
    void parameterChanged (int, ParameterValue) override {}

    void handleEvent (const SynthEvent& event) override;
    void processFrame (float* frame) override;
    void setSampleRate (double rate) override;

protected:
    void renderVoices (float* frame) override;

public:

    static void handleNoteOn (InstrumentChannel& channel, const SynthEvent& event);
    static void handleNoteOff (InstrumentChannel& channel, const SynthEvent& event);
    static void handleSustainPedal (InstrumentChannel& channel, const SynthEvent& event);
    static void handlePitchBend (InstrumentChannel& channel, const SynthEvent& event);

    // Equal temperament, A4 = note 69 = 440 Hz; 0 outside 0..127.
    static double noteFrequency (int note);

    const WavetableBank& getBank1() const { return bank1; }
    const WavetableBank& getBank2() const { return bank2; }
    const float* getGrainSample() const { return grainSample.get(); }
    // The chorus lines as they stand after the frames rendered so far.
    const ChorusDelayLine& getLeftChorus() const { catchUpChorus(); return *leftChorus; }
    const ChorusDelayLine& getRightChorus() const { catchUpChorus(); return *rightChorus; }
    // False when an embedded file did not hold its layout (that data then plays as silence).
    bool soundDataIsValid() const { return soundDataValid; }
    // The last frame's sum of the voices, before chorus and volume.
    const float* getVoiceSum() const { return voiceSum; }

private:
    using Handler = void (*) (InstrumentChannel&, const SynthEvent&);
    using Voice = SynthBase::Voice;
    struct FreeSamples
    {
        void operator() (float* samples) const { std::free (samples); }
    };
    struct DestroyChorusLine
    {
        void operator() (ChorusDelayLine* line) const { destroyModDelay (line); }
    };

    WavetableBank bank1;
    WavetableBank bank2;
    // Owned from the moment they exist, so that nothing leaks when a later step of the
    // construction throws.
    std::unique_ptr<float[], FreeSamples> grainSample;
    std::unique_ptr<ChorusDelayLine, DestroyChorusLine> leftChorus;
    std::unique_ptr<ChorusDelayLine, DestroyChorusLine> rightChorus;
    double pitchBend = 0.0;
    EnvelopeSettings envelopeDefaults { 0.1f, 0.1f, 1.0f, 0.9f };
    Handler handlers[synthEventTypeCount] = {};
    NoiseGenerator noise;
    bool soundDataValid = true;
    float voiceSum[SynthBase::outputChannelCount] = {};
    float chorusWidth = -1.0f;  // seconds, as last given to both lines
    uint32_t chorusRateBits = 0;  // "Chorus Freq" as last given to both lines, once given
    bool chorusRateGiven = false;
    InstrumentVoice::BendRatio bendRatio;
    // Makes the chorus lines' steps owed for the quiet frames.
    void catchUpChorus() const;
    // The voices' per-sample state, allocated with the channel; apart from it so that the
    // channel's own fields stay close together.
    std::unique_ptr<VoiceLanes> lanes;
    // The active list as an array, rebuilt when the list's version moves.
    InstrumentVoice* activeVoices[voiceCount] = {};
    int activeVoiceCount = 0;
    InstrumentVoice* laneOwners[voiceCount] = {};  // the voice in each lane
    uint32_t activeVoicesVersion = 0;
    bool activeVoicesValid = false;
};
