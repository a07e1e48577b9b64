#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// A hosted plug-in's own editor in a top-level desktop window, as a DAW on Linux shows it (JUCE's
// VST3 hosting embeds the plug-in's X window two levels below the host's), driven by text
// commands, one per line (commandList). Every command ends with one line "ok ..." or "error ...";
// commands run one after another on the message thread, and those that wait (for a window, a delay
// or a child process) wait on timers, so the message loop the plug-in's own timers run on never
// stops.
class EditorHostSession : private juce::AudioProcessorParameter::Listener,
                          private juce::Timer
{
public:
    using Output = std::function<void (const juce::String& line)>;

    EditorHostSession (juce::AudioPluginInstance& plugin, Output output, std::function<void()> onQuit);
    ~EditorHostSession() override;

    // Queues a command line; commands run in order, each after the previous one has replied.
    void post (const juce::String& line);

    // The commands with what each does and replies, one a line, as --help prints them.
    static juce::String commandList();

private:
    class HostWindow;
    struct Pending;

    void runNext();
    void finish (const juce::String& reply);
    void execute (const juce::StringArray& words, const juce::String& line);

    void openEditor();
    void closeEditor();
    void resizeEditor (int width, int height);
    void scaleEditor (float factor);
    void replyWhenWindowIs (juce::Rectangle<int> size);
    void snapshot (const juce::File& file, bool pluginWindowOnly);

    // Calls then (true) once ready () holds, or then (false) after timeoutMs.
    void waitUntil (std::function<bool()> ready, int timeoutMs, std::function<void (bool)> then);
    void timerCallback() override;

    juce::AudioProcessorParameter* findParameter (const juce::String& name) const;
    unsigned long pluginWindowId() const;

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    juce::AudioPluginInstance& plugin;
    Output output;
    std::function<void()> quit;

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostWindow> window;
    std::vector<int> openGestures;

    std::deque<juce::String> queue;
    bool busy = false;
    std::unique_ptr<Pending> pending;
    std::unique_ptr<juce::ChildProcess> child;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (EditorHostSession)
};
