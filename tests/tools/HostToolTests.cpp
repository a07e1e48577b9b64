// sivo-host as a user runs it: every bad argument or file is one clear error with exit code 1,
// found before the plug-in is loaded when it does not need the plug-in.
#include "../support/JuceTestEnvironment.h"
#include "../support/TestDataFolder.h"

#include <gtest/gtest.h>

namespace
{
// exitCode stays -1 unless the program started and ended in time, so such a failure never matches
// the codes 0, 1 and 2 that the tests expect.
struct Run
{
    int exitCode = -1;
    juce::String output;
};

Run runProgram (const char* program, const juce::StringArray& arguments)
{
    // The arguments stay separate list entries instead of one command line, so paths and values
    // with spaces arrive whole.
    juce::StringArray command { program };
    command.addArray (arguments);
    juce::ChildProcess process;
    Run run;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;
    // The output is read to its end before waiting. A child that fills its pipe stops until
    // someone reads it, so waiting first could hang on a long help text.
    run.output = process.readAllProcessOutput();
    if (process.waitForProcessToFinish (120000))
        run.exitCode = (int) process.getExitCode();
    return run;
}

Run runHost (const juce::StringArray& arguments) { return runProgram (SIVO_HOST_PROGRAM, arguments); }

// Written out here rather than taken from the parameter table, so a renamed parameter fails the
// help test.
const char* const parameterNames[] = { "Main Volume", "Wave A", "Wave B", "Wave Morph", "Wobble", "Noise",
                                       "Grain", "Highcut Frequency", "Highcut Resonance", "Attack", "Release",
                                       "Chorus", "Attack vel mod", "High cut vel mod", "Volume vel mod", "Chorus Freq" };

// The members depend on each other in this order: data makes the temporary root, folder lies in it
// and wav in folder. data also removes the whole tree at the end, and the SIVO_DATA_DIR it sets is
// inherited by the programs started here.
struct HostTool : ::testing::Test
{
    TestDataFolder data;
    juce::File folder = data.root.getChildFile ("host");
    juce::File wav = folder.getChildFile ("out.wav");

    void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }

    juce::File writeFile (const juce::String& name, const void* bytes, size_t size)
    {
        // replaceWithData deletes the file for no data; an empty file is a case of its own.
        auto file = folder.getChildFile (name);
        // create leaves an existing file's content alone, so the old file must go first; otherwise
        // a size of 0 would keep the bytes of an earlier call.
        file.deleteFile();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a file.
        EXPECT_TRUE (file.create());
        if (size > 0)
        {
            EXPECT_TRUE (file.replaceWithData (bytes, size));
        }
        return file;
    }
};
} // namespace

TEST_F (HostTool, BadArgumentsAndFilesFailBeforeThePluginIsLoaded)
{
    const char garbage[] = "not a state at all";
    // sizeof counts the terminating zero as well, so 19 bytes are written.
    const auto garbageState = writeFile ("garbage.state", garbage, sizeof garbage);
    const auto emptyState = writeFile ("empty.state", "", 0);
    const auto notMidi = writeFile ("notmidi.mid", garbage, sizeof garbage);
    // This path is never created. It serves as the missing input file and, with a name appended,
    // as a missing parent folder for --save-state.
    const auto missing = folder.getChildFile ("missing").getFullPathName();

    struct Case
    {
        juce::StringArray arguments;
        const char* message;
    };
    // Text that is not a number and a number out of range have different messages: 0.5x fails the
    // first way, 1.5 the second. nan belongs to the first group, although common number parsers
    // accept it.
    const Case cases[] = {
        { { "--set", "Noise=" }, "the value of \"Noise\" is not a number" },
        { { "--set", "Noise=1.2.3" }, "the value of \"Noise\" is not a number" },
        { { "--set", "Noise=-" }, "the value of \"Noise\" is not a number" },
        { { "--set", "Noise=0.5x" }, "the value of \"Noise\" is not a number" },
        { { "--set", "Noise=nan" }, "the value of \"Noise\" is not a number" },
        { { "--set", "Noise=1.5" }, "the value of \"Noise\" must be from 0 to 1" },
        { { "--set", "Noise=-0.1" }, "the value of \"Noise\" must be from 0 to 1" },
        { { "--set", "Noise" }, "a setting is Name=value" },
        { { "--set", "Noize=0.5" }, "no parameter named \"Noize\"; the parameters are \"Main Volume\", \"Wave A\"" },
        { { "--tail", "abc" }, "the tail must be a number of seconds" },
        { { "--tail", "-1" }, "the tail must be a number of seconds" },
        { { "--rate", "44100.5" }, "the rate must be a whole number of Hz" },
        { { "--rate", "fast" }, "the rate must be a whole number of Hz" },
        { { "--rate", "1000" }, "the rate must be a whole number of Hz" },
        { { "--block", "0" }, "the block size must be a whole number" },
        { { "--block", "64k" }, "the block size must be a whole number" },
        { { "--tail" }, "--tail needs a value" },
        { { "--loud" }, "unknown argument: --loud" },
        { { "--state", garbageState.getFullPathName() }, "not a plug-in state saved by this host" },
        { { "--state", emptyState.getFullPathName() }, "not a plug-in state saved by this host" },
        { { "--state", missing }, "cannot read the state file" },
        { { "--midi", notMidi.getFullPathName() }, "not a standard MIDI file" },
        { { "--midi", missing }, "cannot open" },
        { { "--save-state", missing + "/x.state" }, "cannot write the state file" },
    };

    // No plug-in exists at this path, so a run that got as far as loading would say "no plug-in
    // at". The absence of those words shows that the bad argument was found earlier.
    const auto nowhere = data.root.getChildFile ("no-such.vst3").getFullPathName();
    for (const auto& c : cases)
    {
        // The plug-in and output arguments come first and are complete, so the case's own argument
        // is what the program has to complain about.
        juce::StringArray arguments { "--plugin", nowhere, "--out", wav.getFullPathName() };
        arguments.addArray (c.arguments);
        SCOPED_TRACE (arguments.joinIntoString (" ").toStdString());
        const auto run = runHost (arguments);
        EXPECT_EQ (run.exitCode, 1);
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
        EXPECT_FALSE (run.output.contains ("no plug-in at")) << "checked only after loading: " << run.output;
        EXPECT_FALSE (wav.exists());
    }

    const auto noOut = runHost ({ "--plugin", nowhere });
    EXPECT_EQ (noOut.exitCode, 1);
    EXPECT_TRUE (noOut.output.contains ("--plugin and --out are required")) << noOut.output;
    const auto outIsFolder = runHost ({ "--plugin", nowhere, "--out", folder.getFullPathName() });
    EXPECT_EQ (outIsFolder.exitCode, 1);
    EXPECT_TRUE (outIsFolder.output.contains ("cannot write the output file")) << outIsFolder.output;
    // With nothing else wrong the missing plug-in is reported, which proves that the words the
    // loop must not find do appear for this path.
    const auto noPlugin = runHost ({ "--plugin", nowhere, "--out", wav.getFullPathName() });
    EXPECT_EQ (noPlugin.exitCode, 1);
    EXPECT_TRUE (noPlugin.output.contains ("no plug-in at")) << noPlugin.output;
}

TEST_F (HostTool, HelpListsEveryParameter)
{
    const auto run = runHost ({ "--help" });
    EXPECT_EQ (run.exitCode, 0);
    // The line breaks around the name demand a whole line, so "Attack" is not satisfied by "Attack
    // vel mod".
    for (const char* name : parameterNames)
        EXPECT_TRUE (run.output.contains (juce::String ("\n  ") + name + "\n")) << name << "\n" << run.output;
}

TEST (EditorHostTool, HelpListsEveryCommand)
{
    const auto run = runProgram (SIVO_EDITOR_HOST_PROGRAM, { "--help" });
    EXPECT_EQ (run.exitCode, 0);
    // A command must follow a line break and two spaces and be followed by a space, so "size" is
    // not satisfied by "resize".
    for (const char* command : { "open", "close", "resize <w> <h>", "scale <factor>", "size", "wait <ms>", "param <name>",
                                 "set <name> <value>", "gestures", "save-state <file>", "load-state <file>",
                                 "snapshot <file> [plugin]", "quit" })
        EXPECT_TRUE (run.output.contains (juce::String ("\n  ") + command + " ")) << command << "\n" << run.output;

    const auto wrong = runProgram (SIVO_EDITOR_HOST_PROGRAM, { "--plugins" });
    // This program answers a wrong argument with 2, where the other one uses 1.
    EXPECT_EQ (wrong.exitCode, 2);
    EXPECT_TRUE (wrong.output.contains ("--help")) << wrong.output;
}

#ifdef SIVO_VST3_BUNDLE
// Built only when a VST3 bundle is named, since these runs load the real plug-in.
TEST_F (HostTool, PlaysSavesAndRestoresStateButRefusesOneCutShort)
{
    const auto state = folder.getChildFile ("saved.state");
    const auto first = runHost ({ "--plugin", SIVO_VST3_BUNDLE, "--out", wav.getFullPathName(), "--tail", "0.5",
                                  "--set", "Noise=0.5", "--set", "Attack=1", "--save-state", state.getFullPathName() });
    ASSERT_EQ (first.exitCode, 0) << first.output;
    EXPECT_TRUE (wav.existsAsFile());
    ASSERT_TRUE (state.existsAsFile());

    const auto restored = runHost ({ "--plugin", SIVO_VST3_BUNDLE, "--out", wav.getFullPathName(), "--tail", "0.1",
                                     "--state", state.getFullPathName() });
    EXPECT_EQ (restored.exitCode, 0) << restored.output;

    // The cuts are made from a state that the run above has just accepted, so a refusal can only
    // come from the missing bytes.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (state.loadFileAsData (bytes));
    // Nothing, a few bytes, half, and all but the last byte: for 1000 bytes these are 0, 8, 500
    // and 999. The last one shows that an intact beginning is not enough.
    for (size_t keep : { (size_t) 0, (size_t) 8, bytes.getSize() / 2, bytes.getSize() - 1 })
    {
        SCOPED_TRACE (keep);
        const auto cut = writeFile ("cut.state", bytes.getData(), keep);
        // The successful runs left this file behind, and the check below must speak of the current
        // run only. deleteFile also succeeds when there is no file, as in the later rounds.
        ASSERT_TRUE (wav.deleteFile());
        const auto run = runHost ({ "--plugin", SIVO_VST3_BUNDLE, "--out", wav.getFullPathName(), "--state",
                                    cut.getFullPathName() });
        EXPECT_EQ (run.exitCode, 1);
        EXPECT_TRUE (run.output.contains ("not a plug-in state saved by this host")) << run.output;
        EXPECT_FALSE (wav.exists());
    }
}
#endif
