// sivo-host: loads a VST3 bundle, plays the demo phrase or a MIDI file through it and writes a WAV.
#include "PluginHost.h"

#include <juce_events/juce_events.h>

#include <cstdio>

namespace
{
void printUsage()
{
    std::printf ("usage: sivo-host --plugin <bundle.vst3> --out <file.wav> [options]\n"
                 "  --rate <Hz>            sample rate (44100)\n"
                 "  --block <samples>      block size (512)\n"
                 "  --midi <file.mid>      play a standard MIDI file instead of the demo phrase\n"
                 "  --tail <seconds>       seconds rendered after the last MIDI event (4)\n"
                 "  --set <Name>=<0..1>    set a parameter by name before playing (repeatable)\n"
                 "  --state <file>         load a saved plug-in state before playing\n"
                 "  --save-state <file>    save the plug-in state after playing\n");
}

juce::File absoluteFile (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path)
                                             : juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

int fail (const juce::String& message)
{
    std::fprintf (stderr, "sivo-host: %s\n", message.toRawUTF8());
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    juce::String pluginPath, outPath, midiPath, statePath, saveStatePath;
    double rate = 44100.0, tail = 4.0;
    int block = 512;
    juce::StringArray settings;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const bool hasValue = i + 1 < argc;
        auto value = [&] { return juce::String (argv[++i]); };

        if (arg == "--help" || arg == "-h") { printUsage(); return 0; }
        else if (arg == "--plugin" && hasValue) pluginPath = value();
        else if (arg == "--out" && hasValue) outPath = value();
        else if (arg == "--midi" && hasValue) midiPath = value();
        else if (arg == "--state" && hasValue) statePath = value();
        else if (arg == "--save-state" && hasValue) saveStatePath = value();
        else if (arg == "--rate" && hasValue) rate = value().getDoubleValue();
        else if (arg == "--block" && hasValue) block = value().getIntValue();
        else if (arg == "--tail" && hasValue) tail = value().getDoubleValue();
        else if (arg == "--set" && hasValue) settings.add (value());
        else { printUsage(); return fail ("unknown or incomplete argument: " + arg); }
    }

    if (pluginPath.isEmpty() || outPath.isEmpty()) { printUsage(); return fail ("--plugin and --out are required"); }
    if (! (rate >= 8000.0 && rate <= 384000.0)) return fail ("the rate must be between 8000 and 384000 Hz");
    if (block < 1 || block > 65536) return fail ("the block size must be between 1 and 65536");
    if (! (tail >= 0.0 && tail <= 600.0)) return fail ("the tail must be between 0 and 600 seconds");

    auto loaded = PluginHost::loadVst3 (absoluteFile (pluginPath), rate, block);
    if (loaded.instance == nullptr)
        return fail (loaded.error);
    auto& plugin = *loaded.instance;
    std::printf ("loaded %s %s by %s\n", loaded.description.name.toRawUTF8(), loaded.description.version.toRawUTF8(),
                 loaded.description.manufacturerName.toRawUTF8());

    if (statePath.isNotEmpty())
    {
        juce::MemoryBlock state;
        if (! absoluteFile (statePath).loadFileAsData (state))
            return fail ("cannot read the state file " + statePath);
        plugin.setStateInformation (state.getData(), (int) state.getSize());
    }

    for (const auto& setting : settings)
    {
        const auto name = setting.upToLastOccurrenceOf ("=", false, false);
        const auto valueText = setting.fromLastOccurrenceOf ("=", false, false);
        if (name.isEmpty() || ! valueText.containsOnly ("0123456789.-"))
            return fail ("a setting is Name=value: " + setting);
        if (! PluginHost::setParameterByName (plugin, name, valueText.getFloatValue()))
            return fail ("no parameter named \"" + name + "\"");
    }

    juce::MidiMessageSequence sequence;
    if (midiPath.isNotEmpty())
    {
        juce::String error;
        if (! PluginHost::readMidiFile (absoluteFile (midiPath), rate, sequence, error))
            return fail (error);
    }
    else
    {
        sequence = PluginHost::demoPhrase (rate);
    }

    const int total = (int) std::ceil ((PluginHost::lastEventSeconds (sequence, rate) + tail) * rate);
    const auto audio = PluginHost::render (plugin, sequence, total, block);

    juce::String error;
    const auto outFile = absoluteFile (outPath);
    if (! PluginHost::writeWav (outFile, audio, rate, error))
        return fail (error);

    if (saveStatePath.isNotEmpty())
    {
        juce::MemoryBlock state;
        plugin.getStateInformation (state);
        if (! absoluteFile (saveStatePath).replaceWithData (state.getData(), state.getSize()))
            return fail ("cannot write the state file " + saveStatePath);
    }

    std::printf ("wrote %s: %.2f s, %d channels at %.0f Hz\n", outFile.getFullPathName().toRawUTF8(),
                 total / rate, audio.getNumChannels(), rate);
    for (int c = 0; c < audio.getNumChannels(); ++c)
    {
        const auto levels = PluginHost::measure (audio, c);
        std::printf ("channel %d: peak %.4f (%.1f dBFS), rms %.4f (%.1f dBFS)\n", c, levels.peak,
                     juce::Decibels::gainToDecibels (levels.peak, -120.0f), levels.rms,
                     juce::Decibels::gainToDecibels (levels.rms, -120.0f));
    }

    plugin.releaseResources();
    return 0;
}
