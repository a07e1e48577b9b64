/*
 * Runs an editor session as a queue of text commands with one command in progress at a time. A
 * posted line is split into words and dispatched, and the handler either replies at once or hands
 * a condition and a continuation to a single timer-driven wait, whose continuation sends the
 * reply. The busy flag stays set from dispatch until a message-loop callback after the reply,
 * which then starts the next line. Because of that flag, the one wait slot, the child process and
 * the editor with its window are used by one command at a time. Everything here runs on the
 * message thread.
 */
#include "EditorHostSession.h"

#include "XWindowTree.h"

#include <algorithm>

namespace
{
// The plug-in's window: the host's top-level window holds JUCE's XEmbed host window, which holds
// the window the plug-in made.
constexpr int pluginWindowLevels = 2;
constexpr int windowTimeoutMs = 10000;
constexpr int childProcessTimeoutMs = 30000;

juce::String idText (unsigned long id) { return juce::String ((juce::uint64) id); }

// A relative path counts from the working directory: "out/a.png" started in /tmp becomes
// /tmp/out/a.png.
juce::File absoluteFile (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
} // namespace

// The DAW's window around the editor; its close button closes the editor as the command does.
class EditorHostSession::HostWindow : public juce::DocumentWindow
{
public:
    HostWindow (EditorHostSession& s, const juce::String& title)
        : juce::DocumentWindow (title, juce::Colours::black, juce::DocumentWindow::closeButton), session (s)
    {
        setUsingNativeTitleBar (true);
        setResizable (false, false);
    }

    // A press during a running command waits its turn in the queue, and it produces an "ok closed"
    // line that no input line asked for.
    void closeButtonPressed() override { session.post ("close"); }

    // The native handle of a JUCE peer on Linux is the X window id carried in a pointer. The
    // result is 0 while the window has no peer.
    unsigned long windowId() const
    {
        auto* peer = getPeer();
        return peer != nullptr ? (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle() : 0;
    }

private:
    EditorHostSession& session;
};

// The wait in progress: a condition to poll, the continuation that gets its outcome, and the
// millisecond counter value at which polling gives up.
struct EditorHostSession::Pending
{
    std::function<bool()> ready;
    std::function<void (bool)> then;
    juce::uint32 deadline;
};

juce::String EditorHostSession::commandList()
{
    return "  open                      open the editor; ok <top-level window id> <plug-in window id> <w> <h>\n"
           "  close                     delete the editor (before anything else of the plug-in) and its window\n"
           "  resize <w> <h>            resize the embedded editor in place (the host gives it a new size)\n"
           "  scale <factor>            scale the editor for a display, as a host does (0.25 to 4; 1.25 for a\n"
           "                            125 % display); ok <w> <h> of the plug-in's window\n"
           "  size                      ok <w> <h> of the plug-in's window as the X server has it\n"
           "  wait <ms>                 let the message loop run\n"
           "  param <name>              ok <normalised value> of a host parameter\n"
           "  set <name> <value>        set a host parameter as an automation lane would\n"
           "  gestures                  ok <n> [names]: parameters the editor began and has not ended\n"
           "  save-state <file>         write the plug-in's state\n"
           "  load-state <file>         load a state written before\n"
           "  snapshot <file> [plugin]  the window's pixels as the X server shows them (ImageMagick's import)\n"
           "  quit                      close everything and end (so does the end of the input)\n";
}

EditorHostSession::EditorHostSession (juce::AudioPluginInstance& p, Output out, std::function<void()> onQuit)
    : plugin (p), output (std::move (out)), quit (std::move (onQuit))
{
    for (auto* parameter : plugin.getParameters())
        parameter->addListener (this);
}

// The timer stops first so that no continuation runs during the teardown. The listeners come off
// because the plug-in is only referenced here and would otherwise keep pointers to a destroyed
// session.
EditorHostSession::~EditorHostSession()
{
    stopTimer();
    closeEditor();
    for (auto* parameter : plugin.getParameters())
        parameter->removeListener (this);
}

// An idle session runs the line inside this call, so an immediate reply can reach the output
// before post returns.
void EditorHostSession::post (const juce::String& line)
{
    queue.push_back (line.trim());
    if (! busy)
        runNext();
}

// The loop goes round again only to skip blank lines and # comments, which get no reply. A real
// command leaves busy set, which ends the loop until finish clears it.
void EditorHostSession::runNext()
{
    while (! busy && ! queue.empty())
    {
        const auto line = queue.front();
        queue.pop_front();
        if (line.isEmpty() || line.startsWithChar ('#'))
            continue;

        busy = true;
        juce::StringArray words;
        // The empty quote set means quotes do not group words. Names and paths with spaces are
        // taken from the untokenised line instead.
        words.addTokens (line, " \t", "");
        words.removeEmptyStrings();
        execute (words, line);
    }
}

void EditorHostSession::finish (const juce::String& reply)
{
    output (reply);
    // The next command starts from the message loop, not from inside the one that just ended.
    juce::MessageManager::callAsync ([alive = std::weak_ptr<bool> (alive), this]
    {
        // The session holds the only lasting strong reference to the flag, so an expired pointer
        // means the session is gone. This must be tested before any member is touched.
        if (alive.expired())
            return;
        busy = false;
        runNext();
    });
}

void EditorHostSession::execute (const juce::StringArray& words, const juce::String& line)
{
    const auto command = words[0];
    // The text after the command word keeps its inner spaces: "param Filter Cutoff" gives "Filter
    // Cutoff".
    const auto rest = line.fromFirstOccurrenceOf (command, false, false).trim();

    if (command == "open")
        return openEditor();

    if (command == "close")
    {
        closeEditor();
        return finish ("ok closed");
    }

    // Text that is not a number reads as 0, which resizeEditor rejects by its range. A wrong word
    // count falls through to the error at the end.
    if (command == "resize" && words.size() == 3)
        return resizeEditor (words[1].getIntValue(), words[2].getIntValue());

    if (command == "scale" && words.size() == 2)
    {
        const auto& factor = words[1];
        // Digits with at most one point: "1.25" and "2" pass, while "-1", "." and "1.2.5" do not.
        // Without a point both indices are -1 and so equal.
        if (! factor.containsOnly ("0123456789.") || ! factor.containsAnyOf ("0123456789")
            || factor.indexOfChar ('.') != factor.lastIndexOfChar ('.'))
            return finish ("error not a scale: " + factor);
        return scaleEditor (factor.getFloatValue());
    }

    if (command == "size")
    {
        const auto s = XWindowTree::size (pluginWindowId());
        return s.isEmpty() ? finish ("error no editor window") : finish ("ok " + juce::String (s.getWidth()) + " " + juce::String (s.getHeight()));
    }

    if (command == "wait" && words.size() == 2)
    {
        const int ms = juce::jlimit (0, 60000, words[1].getIntValue());
        // The condition never holds, so the continuation runs at the deadline with false, which
        // here is the normal outcome and is ignored.
        return waitUntil ([] { return false; }, ms, [this, ms] (bool) { finish ("ok waited " + juce::String (ms)); });
    }

    if (command == "param" && rest.isNotEmpty())
    {
        auto* parameter = findParameter (rest);
        return parameter == nullptr ? finish ("error no parameter named \"" + rest + "\"")
                                    : finish ("ok " + juce::String (parameter->getValue(), 6));
    }

    if (command == "set" && words.size() >= 3)
    {
        // The last word is the value and what precedes it is the name: "set Filter Cutoff 0.5"
        // sets "Filter Cutoff" to 0.5.
        const auto name = rest.upToLastOccurrenceOf (" ", false, false).trim();
        const auto valueText = words[words.size() - 1];
        auto* parameter = findParameter (name);
        if (parameter == nullptr)
            return finish ("error no parameter named \"" + name + "\"");
        if (! valueText.containsOnly ("0123456789.-"))
            return finish ("error not a value: " + valueText);
        // Out-of-range numbers are clamped rather than refused: 2 becomes 1 and -0.2 becomes 0.
        parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, valueText.getFloatValue()));
        return finish ("ok");
    }

    if (command == "gestures")
    {
        juce::StringArray names;
        for (int index : openGestures)
            names.add (plugin.getParameters()[index]->getName (100).quoted());
        return finish ("ok " + juce::String ((int) openGestures.size()) + (names.isEmpty() ? "" : " " + names.joinIntoString (" ")));
    }

    if (command == "save-state" && rest.isNotEmpty())
    {
        juce::MemoryBlock state;
        plugin.getStateInformation (state);
        return absoluteFile (rest).replaceWithData (state.getData(), state.getSize())
                   ? finish ("ok " + juce::String ((int) state.getSize()) + " bytes")
                   : finish ("error cannot write " + rest);
    }

    if (command == "load-state" && rest.isNotEmpty())
    {
        juce::MemoryBlock state;
        if (! absoluteFile (rest).loadFileAsData (state) || state.getSize() == 0)
            return finish ("error cannot read " + rest);
        plugin.setStateInformation (state.getData(), (int) state.getSize());
        return finish ("ok");
    }

    // The path is a single word here because the optional "plugin" follows it, so unlike the state
    // commands it cannot contain spaces.
    if (command == "snapshot" && (words.size() == 2 || (words.size() == 3 && words[2] == "plugin")))
        return snapshot (absoluteFile (words[1]), words.size() == 3);

    if (command == "quit")
    {
        closeEditor();
        // The reply bypasses finish, which would clear busy and start the next queued line.
        output ("ok bye");
        busy = true; // nothing runs after quit
        quit();
        return;
    }

    finish ("error unknown or incomplete command: " + line);
}

void EditorHostSession::openEditor()
{
    if (editor != nullptr)
        return finish ("error the editor is open");

    editor.reset (plugin.createEditorIfNeeded());
    if (editor == nullptr)
        return finish ("error the plug-in made no editor");

    window = std::make_unique<HostWindow> (*this, plugin.getName());
    // The window only borrows the editor, which the session owns, and takes its size from it.
    window->setContentNonOwned (editor.get(), true);
    // Clear of the top-left corner, where other tests on the same display put their windows.
    window->setTopLeftPosition (120, 240);
    window->setVisible (true);
    window->toFront (true);

    waitUntil ([this]
               {
                   const auto id = pluginWindowId();
                   return id != 0 && ! XWindowTree::size (id).isEmpty();
               },
               windowTimeoutMs,
               [this] (bool shown)
               {
                   // A timeout leaves the editor and its window in place, so a "close" is needed
                   // before "open" can be tried again.
                   if (! shown)
                       return finish ("error the plug-in's window did not appear");
                   const auto id = pluginWindowId();
                   const auto s = XWindowTree::size (id);
                   finish ("ok " + idText (window->windowId()) + " " + idText (id) + " " + juce::String (s.getWidth()) + " "
                           + juce::String (s.getHeight()));
               });
}

// Does nothing when no editor is open, so close, quit and the destructor can call it in any state.
void EditorHostSession::closeEditor()
{
    // The plug-in's editor goes first (with the host's view of it), then the window that held it.
    if (window != nullptr)
        window->clearContentComponent();
    editor.reset();
    window.reset();
}

void EditorHostSession::resizeEditor (int width, int height)
{
    if (editor == nullptr)
        return finish ("error no editor");
    if (width < 1 || height < 1 || width > 4096 || height > 4096)
        return finish ("error a size is 1 to 4096 pixels each way");

    // The editor's fixed size keeps the host from resizing it through the view, so the size goes to
    // the embedding component, which resizes the plug-in's window; the plug-in lays itself out anew.
    auto* embedding = editor->getNumChildComponents() > 0 ? editor->getChildComponent (0) : nullptr;
    if (embedding == nullptr)
        return finish ("error the editor embeds no window");
    // The X window may follow later, so the reply waits for the server to report exactly this
    // size.
    embedding->setSize (width, height);
    replyWhenWindowIs ({ width, height });
}

void EditorHostSession::scaleEditor (float factor)
{
    if (editor == nullptr)
        return finish ("error no editor");
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (! (factor >= 0.25f && factor <= 4.0f))
        return finish ("error a scale is 0.25 to 4");

    // What a host does for a scaled display: JUCE's VST3 hosting hands the factor to the plug-in's
    // view (IPlugViewContentScaleSupport::setContentScaleFactor); the plug-in scales its editor and
    // asks for the window size that holds it (IPlugFrame::resizeView), which the host gives.
    editor->setScaleFactor (factor);
    // The bounds are read after the factor is set, so a size the editor takes on during that call
    // is the one waited for.
    replyWhenWindowIs (editor->getLocalBounds());
}

void EditorHostSession::replyWhenWindowIs (juce::Rectangle<int> size)
{
    waitUntil ([this, size] { return XWindowTree::size (pluginWindowId()) == size.withZeroOrigin(); },
               windowTimeoutMs,
               [this] (bool done)
               {
                   // The size is asked again so that a failure reports what the window really has:
                   // "resize 800 600" on a window that stays at 640 by 480 ends in an error with
                   // 640 480.
                   const auto s = XWindowTree::size (pluginWindowId());
                   finish ((done ? "ok " : "error the plug-in's window is ") + juce::String (s.getWidth()) + " " + juce::String (s.getHeight()));
               });
}

void EditorHostSession::snapshot (const juce::File& file, bool pluginWindowOnly)
{
    const auto id = pluginWindowOnly ? pluginWindowId() : (window != nullptr ? window->windowId() : 0);
    if (id == 0)
        return finish ("error no editor window");

    file.getParentDirectory().createDirectory();
    // An old picture must go first, since the file's existence afterwards is part of the proof
    // that import succeeded.
    file.deleteFile();
    child = std::make_unique<juce::ChildProcess>();
    if (! child->start (juce::StringArray { "/usr/bin/import", "-window", idText (id), file.getFullPathName() }, 0))
        return finish ("error cannot run /usr/bin/import");

    // The loop keeps running while import reads the window: the plug-in must be able to answer.
    waitUntil ([this] { return ! child->isRunning(); }, childProcessTimeoutMs, [this, file] (bool ended)
    {
        if (! ended)
            child->kill();
        // A killed import counts as exit code 1, so a timeout takes the same error path as a
        // failed run.
        const auto exitCode = ended ? child->getExitCode() : 1u;
        child.reset();
        if (exitCode != 0 || ! file.existsAsFile())
            return finish ("error import failed for " + file.getFullPathName());
        finish ("ok " + file.getFullPathName());
    });
}

void EditorHostSession::waitUntil (std::function<bool()> ready, int timeoutMs, std::function<void (bool)> then)
{
    // This replaces any earlier wait without calling its continuation, so there must be only one
    // at a time, which busy ensures. The condition is first polled from the timer, not in this
    // call, so even "wait 0" replies later.
    pending = std::make_unique<Pending> (Pending { std::move (ready), std::move (then),
                                                   juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs });
    startTimer (10);
}

void EditorHostSession::timerCallback()
{
    if (pending == nullptr)
        return stopTimer();

    // The condition is tested before the deadline, so one that comes true on the last poll still
    // counts as success.
    const bool ready = pending->ready();
    if (! ready && juce::Time::getMillisecondCounter() < pending->deadline)
        return;

    stopTimer();
    // The wait is moved out of the member before its continuation runs, so the continuation can
    // start a new wait without destroying itself or having the new timer stopped.
    auto done = std::move (pending);
    done->then (ready);
}

// The match is exact and case-sensitive. With duplicate names the first parameter wins.
juce::AudioProcessorParameter* EditorHostSession::findParameter (const juce::String& name) const
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (256) == name)
            return parameter;
    return nullptr;
}

// Looked up afresh on each call, since the plug-in's window may appear some time after the editor
// is created. The result is 0 until then.
unsigned long EditorHostSession::pluginWindowId() const
{
    return window != nullptr ? XWindowTree::descendant (window->windowId(), pluginWindowLevels) : 0;
}

void EditorHostSession::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    // A repeated begin is counted once and an end without a begin is ignored. Begin 3, begin 7,
    // end 3 leaves only 7 open.
    const auto found = std::find (openGestures.begin(), openGestures.end(), parameterIndex);
    if (gestureIsStarting && found == openGestures.end())
        openGestures.push_back (parameterIndex);
    else if (! gestureIsStarting && found != openGestures.end())
        openGestures.erase (found);
}
