/*
 * Runs the processor through the calls a host and an editor make, and checks parameters, presets,
 * MIDI handling and sound. The fixture supplies the processor, its data folder and the helpers
 * that run blocks: tests call makeProcessor, feed MIDI to process or render, then read host
 * values, engine targets or samples. The three aliases name one fixture and only group the tests
 * by subject. Host values change at once but the engine takes them at the start of a block, so the
 * order of blocks and checks matters.
 */
#include "ProcessorFixture.h"

#include "MidiControllerMap.h"

using ProcessorStartup = ProcessorFixture;
using ProcessorMidi = ProcessorFixture;
using ProcessorOutput = ProcessorFixture;

TEST_F (ProcessorStartup, ParametersStartAtTableDefaultsAndInitialPresetIsNamed)
{
    makeProcessor();
    ASSERT_EQ (processor->getParameters().size(), parameterCount);
    for (int i = 0; i < parameterCount; ++i)
    {
        auto* p = processor->getHostParameter (i);
        EXPECT_EQ (p->getName (100), juce::String (ParameterTable[i].name));
        auto* withId = dynamic_cast<juce::AudioParameterFloat*> (p);
        ASSERT_NE (withId, nullptr);
        // The ID is the table name too, so renaming a table row also changes the ID by which a
        // host can refer to the parameter.
        EXPECT_EQ (withId->getParameterID(), juce::String (ParameterTable[i].name));
        EXPECT_EQ (withId->getVersionHint(), 1);
        // With a range of 0 to 1 the normalised value and the plain value are the same number, so
        // getValue can be compared with the table directly.
        EXPECT_EQ (withId->range.start, 0.0f);
        EXPECT_EQ (withId->range.end, 1.0f);
        EXPECT_FLOAT_EQ (p->getValue(), ParameterTable[i].defaultValue) << i;
        EXPECT_FLOAT_EQ (p->getDefaultValue(), ParameterTable[i].defaultValue) << i;
    }

    // No factory folder here: the initial preset is named but not valid.
    const auto current = processor->getPresetLibrary()->getCurrentPreset();
    EXPECT_FALSE (current.valid);
    EXPECT_EQ (current.name, "TESMARO");
}

TEST_F (ProcessorStartup, InitialPresetIsFoundInTheFactoryFolder)
{
    // The first value is 0.5 and the other 15 become zero. Neither equals the main volume's
    // default of 0.7, so the last check can tell a preset that was loaded from one that was only
    // found.
    const float values[16] = { 0.5f };
    // The leading digit and underscore exist on disk only: the folder 1_SOFT is shown as SOFT, and
    // the preset's name loses its prefix the same way.
    data.addFactoryPreset ("1_SOFT", "1_TESMARO", values);
    makeProcessor();
    const auto current = processor->getPresetLibrary()->getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, "TESMARO");
    EXPECT_EQ (processor->getPresetLibrary()->getCategories()[current.categoryIndex].displayName, "SOFT");
    EXPECT_FLOAT_EQ (hostValue (paramMainVolume), 0.7f) << "the preset's values are not loaded at start";
}

TEST_F (ProcessorStartup, TheInitialPresetHoldsTheSoundANewInstancePlays)
{
    // The factory presets as the build makes and the install copies them.
    const juce::File built (SIVO_FACTORY_PRESETS_DIR);
    ASSERT_TRUE (built.isDirectory()) << built.getFullPathName();
    // The copy has to come before makeProcessor, because the current preset is expected to be
    // valid as soon as the processor exists.
    ASSERT_TRUE (built.copyDirectoryTo (data.root.getChildFile ("Factory Presets")));

    makeProcessor();
    auto* library = processor->getPresetLibrary();
    const auto current = library->getCurrentPreset();
    ASSERT_TRUE (current.valid);
    ASSERT_EQ (current.name, "TESMARO");

    auto file = library->readPresetData (current.categoryIndex, current.indexInCategory);
    ASSERT_NE (file, nullptr);
    ASSERT_TRUE (library->isValidPresetData (*file));
    // Validation comes first because it needs the header that this call removes. What remains is
    // 16 floats of 4 bytes, 64 in all, the same layout as the parameter-only state saved below.
    PresetLibrary::stripPresetHeader (*file);
    ASSERT_EQ (file->getSize(), (size_t) parameterCount * 4);

    juce::MemoryBlock playing;
    processor->saveState (playing, true);
    ASSERT_EQ (playing.getSize(), file->getSize());

    juce::MemoryInputStream stored (*file, false), played (playing, false);
    for (int i = 0; i < parameterCount; ++i)
    {
        const float value = stored.readFloat();
        // Exact comparison on purpose: both sides are stored floats that should never have been
        // recalculated, so even a rounding difference counts as another sound.
        EXPECT_EQ (value, played.readFloat()) << ParameterTable[i].name << ": the bar names TESMARO while another sound plays";
        EXPECT_EQ (value, ParameterTable[i].defaultValue) << ParameterTable[i].name;
    }
}

TEST_F (ProcessorStartup, IdentityAndPrograms)
{
    makeProcessor();
    EXPECT_EQ (processor->getName(), "Sivo");
    EXPECT_TRUE (processor->acceptsMidi());
    EXPECT_FALSE (processor->producesMidi());
    EXPECT_EQ (processor->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor->getNumPrograms(), 1);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_TRUE (processor->getProgramName (0).isEmpty());
    EXPECT_TRUE (processor->hasEditor());
    EXPECT_EQ (processor->getPresetFileExtension(), "sivopreset");
    // 16 parameters of 4 bytes each; the preset file's 16-byte header is not counted.
    EXPECT_EQ (processor->getPresetDataSize(), 64);
    EXPECT_EQ (processor->getBusCount (true), 0);
    ASSERT_EQ (processor->getBusCount (false), 1);
    EXPECT_EQ (processor->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
}

TEST_F (ProcessorStartup, BusLayouts)
{
    makeProcessor();
    struct Case { juce::AudioChannelSet set; bool accepted; };
    const Case cases[] = { { juce::AudioChannelSet::mono(), true },
                           { juce::AudioChannelSet::stereo(), true },
                           { juce::AudioChannelSet::disabled(), false },
                           { juce::AudioChannelSet::createLCR(), false },
                           { juce::AudioChannelSet::quadraphonic(), false } };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        // No input bus is added, in line with the processor having none, so each case is judged by
        // its output alone.
        layout.outputBuses.add (c.set);
        EXPECT_EQ (processor->checkBusesLayoutSupported (layout), c.accepted) << c.set.getDescription();
    }
}

TEST (MidiControllerMap, MapsTheTableControllersOnly)
{
    MidiControllerMap map;
    // Finding every parameter again through its own controller shows that no two share one. The
    // count over all 128 controllers then shows that no further controller is mapped.
    for (int k = 0; k < parameterCount; ++k)
        EXPECT_EQ (map.parameterForController (ParameterTable[k].controller), k);
    int mapped = 0;
    for (int c = 0; c < 128; ++c)
        mapped += map.parameterForController (c) >= 0 ? 1 : 0;
    EXPECT_EQ (mapped, parameterCount);
    EXPECT_EQ (map.parameterForController (64), -1);
    // -1 and 128 lie just outside the controller range and must give "none" rather than index a
    // table.
    EXPECT_EQ (map.parameterForController (-1), -1);
    EXPECT_EQ (map.parameterForController (128), -1);
}

TEST_F (ProcessorMidi, Controller7SetsMainVolumeAtOnceAndTheEngineFollowsNextBlock)
{
    makeProcessor();
    process();
    juce::MidiBuffer midi;
    // At sample 10 the block has already taken its parameter values. The host value becomes
    // 127/127 = 1 during this block, while the engine keeps aiming at 0.7 until the next one.
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 127), 10);
    process (midi);
    EXPECT_FLOAT_EQ (hostValue (paramMainVolume), 1.0f);
    EXPECT_FLOAT_EQ (processor->getChannel().getParameterTarget (paramMainVolume), 0.7f)
        << "this block's ramp was already set";
    process();
    EXPECT_FLOAT_EQ (processor->getChannel().getParameterTarget (paramMainVolume), 1.0f);
}

TEST_F (ProcessorMidi, Controller64AndUnmappedControllersSetNothing)
{
    makeProcessor();
    juce::MidiBuffer midi;
    for (int c = 0; c < 128; ++c)
        if (c != 7 && (c < 14 || c > 28))
            midi.addEvent (juce::MidiMessage::controllerEvent (1, c, 100), 0);
    process (midi);
    for (int i = 0; i < parameterCount; ++i)
        EXPECT_FLOAT_EQ (hostValue (i), ParameterTable[i].defaultValue) << ParameterTable[i].name;
}

TEST_F (ProcessorMidi, MappedControllersDriveTheirParameters)
{
    makeProcessor();
    juce::MidiBuffer midi;
    // Each controller gets its own value, from 127 for the first parameter (1.0) down to 112 for
    // the last (about 0.88), so two swapped parameters would show. Channel 3 instead of 1 shows
    // that the mapping does not depend on the channel.
    for (int k = 0; k < parameterCount; ++k)
        midi.addEvent (juce::MidiMessage::controllerEvent (3, ParameterTable[k].controller, 127 - k), 0);
    process (midi);
    for (int k = 0; k < parameterCount; ++k)
        EXPECT_FLOAT_EQ (hostValue (k), (127 - k) / 127.0f) << ParameterTable[k].name;
}

TEST_F (ProcessorMidi, LateNoteOffIsHandledAtTheLastSample)
{
    makeProcessor();
    render (0.5, noteOn (60, 0.8f));

    // A note-off stamped past the block's end must still end the note.
    juce::MidiBuffer off;
    off.addEvent (juce::MidiMessage::noteOff (1, 60), blockSize + 100);
    process (off);
    const auto tail = render (2.0);
    // Only the last 4410 samples are measured, which leaves the release the time before them to
    // die away. The limit of 1e-5 is -100 dB.
    const int last = tail.getNumSamples() - 4410;
    EXPECT_LT (tail.getMagnitude (0, last, 4410), 1e-5f) << "the note kept sounding";
}

TEST_F (ProcessorMidi, NegativeOffsetCountsAsZero)
{
    makeProcessor();
    auto out = process (noteOn (64, 1.0f, -20), blockSize);
    // The level is taken from the blocks after the one that received the note, so the note must
    // have been accepted and still be held.
    const auto later = render (0.3);
    EXPECT_GT (later.getRMSLevel (0, 0, later.getNumSamples()), 1e-3f);
}

TEST_F (ProcessorOutput, ChordSoundsFiniteStereoAndEndsInSilence)
{
    makeProcessor();
    juce::MidiBuffer chord;
    for (int note : { 48, 55, 60, 64 })
        chord.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
    const auto held = render (1.5, chord);
    ASSERT_TRUE (allFinite (held));
    // The first second is skipped so that the attack does not lower the level; of the 1.5 seconds
    // rendered, the last half second is measured.
    const int second = (int) rate;
    EXPECT_GT (held.getRMSLevel (0, second, held.getNumSamples() - second), 0.005f);
    EXPECT_GT (held.getRMSLevel (1, second, held.getNumSamples() - second), 0.005f);

    juce::MidiBuffer release;
    for (int note : { 48, 55, 60, 64 })
        release.addEvent (juce::MidiMessage::noteOff (1, note), 0);
    const auto after = render (2.0, release);
    ASSERT_TRUE (allFinite (after));
    // The release gets the first second, and the whole of the second one must be silent on both
    // channels.
    EXPECT_LT (after.getMagnitude (0, (int) (1.0 * rate), (int) (1.0 * rate)), 1e-5f);
    EXPECT_LT (after.getMagnitude (1, (int) (1.0 * rate), (int) (1.0 * rate)), 1e-5f);
}

TEST_F (ProcessorOutput, MonoOutputCarriesTheLeftChannelAndMirrorsThePeak)
{
    makeProcessor();
    const auto stereo = render (0.5, noteOn (57, 0.9f));

    // The second render needs a new processor: one that had already played would carry over voices
    // and phases, and the samples could not match exactly.
    processor.reset();
    makeProcessor();
    juce::AudioProcessor::BusesLayout mono;
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (processor->setBusesLayout (mono));
    // The processor is prepared again after the layout change, with the same rate and block size,
    // so the two renders stay comparable sample by sample.
    processor->prepareToPlay (rate, blockSize);
    const auto single = render (0.5, noteOn (57, 0.9f), 1);

    for (int i = 0; i < single.getNumSamples(); ++i)
        ASSERT_EQ (single.getSample (0, i), stereo.getSample (0, i)) << i;
    const float left = processor->peakLeft.exchange (0.0f);
    const float right = processor->peakRight.exchange (0.0f);
    EXPECT_GT (left, 0.0f);
    EXPECT_EQ (left, right);
}

TEST_F (ProcessorOutput, PeaksFollowTheLargestSampleAndAreClearedByTheReader)
{
    makeProcessor();
    const auto out = render (0.5, noteOn (60, 1.0f));
    // exchange reads the peak and clears it in one step, so a peak written between a separate read
    // and write could not be lost. Nothing reads it during the render, so it must hold the maximum
    // of all blocks, not of the last one.
    const float left = processor->peakLeft.exchange (0.0f);
    const float right = processor->peakRight.exchange (0.0f);
    EXPECT_FLOAT_EQ (left, out.getMagnitude (0, 0, out.getNumSamples()));
    EXPECT_FLOAT_EQ (right, out.getMagnitude (1, 0, out.getNumSamples()));
    EXPECT_EQ (processor->peakLeft.load(), 0.0f);
}

TEST_F (ProcessorOutput, ZeroSampleBlockThenNormalBlockIsFinite)
{
    makeProcessor();
    // An empty block has no sample for the note to land on, yet its events must still be handled.
    process (noteOn (60, 0.7f), 0);
    const auto out = render (0.5);
    EXPECT_TRUE (allFinite (out));
    EXPECT_GT (out.getRMSLevel (0, 0, out.getNumSamples()), 1e-3f) << "the note from the empty block still plays";
}

TEST_F (ProcessorOutput, UnusableRatesAreIgnored)
{
    makeProcessor();
    // NaN and infinity are here because a plain "not above zero" test stops neither: every ordered
    // comparison with NaN is false, and infinity is above zero.
    for (double bad : { 0.0, -44100.0, std::nan (""), HUGE_VAL })
        processor->prepareToPlay (bad, blockSize);
    EXPECT_EQ (processor->getSampleRateInUse(), rate);
    EXPECT_TRUE (allFinite (render (0.2, noteOn (60, 0.7f))));
}

TEST_F (ProcessorOutput, EditorNotesSoundFromTheNextBlock)
{
    makeProcessor();
    processor->noteOnFromEditor (69, 0.8f);
    // No MIDI is passed to render, so the sound can only come from the editor's note.
    const auto on = render (0.5);
    EXPECT_GT (on.getRMSLevel (0, 0, on.getNumSamples()), 1e-3f);
    processor->noteOffFromEditor (69, 0.0f);
    const auto off = render (2.0);
    EXPECT_LT (off.getMagnitude (0, off.getNumSamples() - 4410, 4410), 1e-5f);
    processor->noteOnFromEditor (200, 1.0f); // outside MIDI's range: ignored
    EXPECT_TRUE (allFinite (render (0.1)));
}
