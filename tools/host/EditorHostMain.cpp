// sivo-editor-host: loads a VST3 bundle and shows its own editor in a desktop window, driven by
// commands on stdin (sivo-editor-host --help lists them), one reply line per command on stdout.
#include "EditorHostSession.h"
#include "PluginHost.h"

#include <atomic>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace
{
juce::File absoluteFile (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

void say (const juce::String& line)
{
    std::printf ("%s\n", line.toRawUTF8());
    std::fflush (stdout);
}

void printUsage (std::FILE* to)
{
    std::fprintf (to, "usage: sivo-editor-host --plugin <bundle.vst3>   (commands on stdin)\n"
                      "       sivo-editor-host --help\n");
}
} // namespace

int main (int argc, char** argv)
{
    if (argc == 2 && (juce::String (argv[1]) == "--help" || juce::String (argv[1]) == "-h"))
    {
        printUsage (stdout);
        std::printf ("\nShows the plug-in's own editor in a desktop window. Commands, one a line on standard input,\n"
                     "run in order; each replies with one line, \"ok ...\" or \"error ...\":\n\n%s",
                     EditorHostSession::commandList().toRawUTF8());
        return 0;
    }

    if (argc != 3 || juce::String (argv[1]) != "--plugin")
    {
        printUsage (stderr);
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    auto loaded = PluginHost::loadVst3 (absoluteFile (argv[2]), 44100.0, 512);
    if (loaded.instance == nullptr)
    {
        std::fprintf (stderr, "sivo-editor-host: %s\n", loaded.error.toRawUTF8());
        return 1;
    }

    auto* messageManager = juce::MessageManager::getInstance();
    auto session = std::make_unique<EditorHostSession> (*loaded.instance, say, [messageManager] { messageManager->stopDispatchLoop(); });
    say ("ok loaded " + loaded.description.name + " " + loaded.description.version);

    // Lines arrive on a thread of their own and are handed to the message thread, whose loop the
    // plug-in's editor needs running all the time. End of input is a quit.
    static std::atomic<bool> loopEnded { false };
    std::thread reader ([&session]
    {
        std::string line;
        while (std::getline (std::cin, line) && ! loopEnded)
        {
            const auto text = juce::String::fromUTF8 (line.c_str());
            juce::MessageManager::callAsync ([&session, text] { session->post (text); });
        }
        if (! loopEnded)
            juce::MessageManager::callAsync ([&session] { session->post ("quit"); });
    });
    reader.detach();

    messageManager->runDispatchLoop();
    loopEnded = true;

    // The editor is gone (quit closed it) before the plug-in instance.
    session.reset();
    loaded.instance->releaseResources();
    loaded.instance.reset();
    return 0;
}
