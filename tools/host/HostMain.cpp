// sivo-host: loads a VST3 bundle, plays the demo phrase or a MIDI file through it and writes a WAV.
#include "HostArguments.h"
#include "ParameterTable.h"
#include "PluginHost.h"

#include <juce_events/juce_events.h>

#include <cstdio>

namespace
{
// Taken from the compiled-in table, so --set names can be checked and the help printed without
// loading a plug-in.
juce::StringArray sivoParameterNames()
{
    juce::StringArray names;
    for (int i = 0; i < parameterCount; ++i)
        names.add (ParameterTable[i].name);
    return names;
}

// The defaults in parentheses repeat the initial values in HostArguments and have to be changed
// along with them.
void printUsage()
{
    std::printf ("usage: sivo-host --plugin <bundle.vst3> --out <file.wav> [options]\n"
                 "  --rate <Hz>            sample rate, a whole number of Hz (44100)\n"
                 "  --block <samples>      block size (512)\n"
                 "  --midi <file.mid>      play a standard MIDI file instead of the demo phrase\n"
                 "  --tail <seconds>       seconds rendered after the last MIDI event (4)\n"
                 "  --set <Name>=<0..1>    set a parameter by name before playing (repeatable)\n"
                 "  --state <file>         load a state saved with --save-state before playing\n"
                 "  --save-state <file>    save the plug-in state after playing\n"
                 "parameters:\n");
    for (const auto& name : sivoParameterNames())
        std::printf ("  %s\n", name.toRawUTF8());
}

juce::File absoluteFile (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path)
                                             : juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

// A file to be written: its folder must exist and the path must not be a folder.
bool checkWritablePath (const juce::String& path, const char* what, juce::String& error)
{
    const auto file = absoluteFile (path);
    // Only the kind of path is tested here; a write that fails for another reason is reported when
    // it happens.
    if (file.isDirectory() || ! file.getParentDirectory().isDirectory())
    {
        error = juce::String ("cannot write the ") + what + " " + file.getFullPathName();
        return false;
    }
    return true;
}

// Returns the exit code so that main can report and leave in one statement.
int fail (const juce::String& message)
{
    std::fprintf (stderr, "sivo-host: %s\n", message.toRawUTF8());
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    // Declared first so that it is destroyed last: the plug-in instance, a later local of main, is
    // gone before JUCE shuts down.
    juce::ScopedJuceInitialiser_GUI juce;

    // Everything that does not need the plug-in is checked before it is loaded.
    HostArguments arguments;
    juce::String error;
    if (! parseHostArguments (argc, argv, sivoParameterNames(), arguments, error))
        return fail (error);
    if (arguments.help)
    {
        printUsage();
        return 0;
    }
    const double rate = arguments.rate;
    // Tested this early so that a mistyped path fails before the plug-in is loaded and the audio
    // rendered.
    if (! checkWritablePath (arguments.outPath, "output file", error)
        || (arguments.saveStatePath.isNotEmpty() && ! checkWritablePath (arguments.saveStatePath, "state file", error)))
        return fail (error);

    juce::MemoryBlock state;
    // Without --state the block stays empty, and that is what later skips the call to
    // setStateInformation.
    if (arguments.statePath.isNotEmpty() && ! PluginHost::readHostState (absoluteFile (arguments.statePath), state, error))
        return fail (error);

    juce::MidiMessageSequence sequence;
    if (arguments.midiPath.isNotEmpty())
    {
        // Both sources of notes get the sample rate, and the same rate is later used to find the
        // time of the last event.
        if (! PluginHost::readMidiFile (absoluteFile (arguments.midiPath), rate, sequence, error))
            return fail (error);
    }
    else
    {
        sequence = PluginHost::demoPhrase (rate);
    }

    auto loaded = PluginHost::loadVst3 (absoluteFile (arguments.pluginPath), rate, arguments.block);
    if (loaded.instance == nullptr)
        return fail (loaded.error);
    auto& plugin = *loaded.instance;
    std::printf ("loaded %s %s by %s\n", loaded.description.name.toRawUTF8(), loaded.description.version.toRawUTF8(),
                 loaded.description.manufacturerName.toRawUTF8());

    // The state goes in before the --set values, so that a setting given on the command line
    // overrides the loaded one.
    if (! state.isEmpty())
        plugin.setStateInformation (state.getData(), (int) state.getSize());

    // The names were already checked against the table, but the bundle may be a different plug-in
    // or build, so a name can still be missing here.
    for (const auto& setting : arguments.settings)
        if (! PluginHost::setParameterByName (plugin, setting.name, setting.value))
            return fail ("the plug-in has no parameter named \"" + setting.name + "\"; its parameters are \""
                         + PluginHost::parameterNames (plugin).joinIntoString ("\", \"") + "\"");

    // The length in samples, rounded up so that the tail is not cut short. With the last event at
    // 2.5 s, a tail of 4 s and 44100 Hz it is 6.5 * 44100 = 286650.
    const int total = (int) std::ceil ((PluginHost::lastEventSeconds (sequence, rate) + arguments.tail) * rate);
    const auto audio = PluginHost::render (plugin, sequence, total, arguments.block);

    const auto outFile = absoluteFile (arguments.outPath);
    if (! PluginHost::writeWav (outFile, audio, rate, error))
        return fail (error);

    // Read after rendering, so the file holds the state as playing left it. If this write fails
    // the program returns 1, although the WAV is already on disk.
    if (arguments.saveStatePath.isNotEmpty())
    {
        juce::MemoryBlock saved;
        plugin.getStateInformation (saved);
        if (! absoluteFile (arguments.saveStatePath).replaceWithData (saved.getData(), saved.getSize()))
            return fail ("cannot write the state file " + arguments.saveStatePath);
    }

    std::printf ("wrote %s: %.2f s, %d channels at %.0f Hz\n", outFile.getFullPathName().toRawUTF8(),
                 total / rate, audio.getNumChannels(), rate);
    // The -120 passed to gainToDecibels is the floor that stands in for minus infinity: a silent
    // channel prints -120.0 dBFS, and a peak of 0.5 prints -6.0.
    for (int c = 0; c < audio.getNumChannels(); ++c)
    {
        const auto levels = PluginHost::measure (audio, c);
        std::printf ("channel %d: peak %.4f (%.1f dBFS), rms %.4f (%.1f dBFS)\n", c, levels.peak,
                     juce::Decibels::gainToDecibels (levels.peak, -120.0f), levels.rms,
                     juce::Decibels::gainToDecibels (levels.rms, -120.0f));
    }

    // Comes after the state has been saved and before the instance is destroyed at the end of
    // main.
    plugin.releaseResources();
    return 0;
}
