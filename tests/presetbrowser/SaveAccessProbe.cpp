// Opens the preset browser on a user preset as another identity, as a musician who is not root
// meets it, reports whether the toolbar's Save is enabled, then does what Save does.
//
//   sivo-save-access-probe [--as <uid> <gid>] <data folder> <user preset name>
//
// --as (run as root) drops to that user and group, without supplementary groups, before anything
// is read. Prints "save enabled" or "save disabled"; exit 0, or 2 with a message on a bad run.
#include "PMPanel.h"
#include "PresetLibrary.h"
#include "PresetManagerController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace
{
int fail (const char* message)
{
    std::fprintf (stderr, "sivo-save-access-probe: %s\n", message);
    return 2;
}

bool becomeUser (uid_t uid, gid_t gid)
{
    if (::setgroups (0, nullptr) != 0 || ::setresgid (gid, gid, gid) != 0 || ::setresuid (uid, uid, uid) != 0)
        return false;
    // A change of identity makes the process undumpable, which stops LeakSanitizer's look at its threads.
    ::prctl (PR_SET_DUMPABLE, 1);
    return ::geteuid() == uid && ::getegid() == gid;
}

class FixedState : public PresetManagerController::PresetDataProvider
{
public:
    std::unique_ptr<juce::MemoryBlock> getState() override
    {
        auto block = std::make_unique<juce::MemoryBlock>();
        juce::MemoryOutputStream out (*block, false);
        for (int i = 0; i < 16; ++i)
            out.writeFloat (0.77f);
        return block;
    }
    void setState (const void*, size_t) override {}
};

PMPanel* findToolbar (juce::Component& view)
{
    for (auto* child : view.getChildren())
        if (auto* panel = dynamic_cast<PMPanel*> (child))
            return panel;
    return nullptr;
}
} // namespace

int main (int argc, char** argv)
{
    int next = 1;
    if (argc > 1 && juce::String (argv[1]) == "--as")
    {
        if (argc != 6)
            return fail ("usage: [--as <uid> <gid>] <data folder> <user preset name>");
        if (! becomeUser ((uid_t) std::atol (argv[2]), (gid_t) std::atol (argv[3])))
            return fail ("cannot take that identity");
        next = 4;
    }
    if (argc - next != 2)
        return fail ("usage: [--as <uid> <gid>] <data folder> <user preset name>");

    // Headless: the other identity may not use the caller's display.
    ::unsetenv ("DISPLAY");
    const juce::ScopedJuceInitialiser_GUI juce;
    PresetLibrary library ("sivopreset", 64, "probe", "Factory Presets", "User Presets",
                           juce::File (juce::String::fromUTF8 (argv[next])));
    if (! library.selectByNames ("User Presets", juce::String::fromUTF8 (argv[next + 1])))
        return fail ("the preset is not listed");

    juce::Component host;
    FixedState state;
    PresetManagerController controller (library, &host, &state,
                                        PresetManagerStyle (juce::Font (14.0f), 14.0f, juce::Image(), juce::Colours::grey,
                                                            juce::Colours::grey, {}, {}, {}, {}, {}, {}, 40.0f, 40.0f));
    auto& view = controller.getView();
    auto* toolbar = findToolbar (view);
    if (toolbar == nullptr)
        return fail ("the browser has no toolbar");

    std::puts (toolbar->saveButton.isButtonEnabled() ? "save enabled" : "save disabled");
    std::fflush (stdout);

    // What a click on an enabled Save does, here whatever the button shows: the caller sees from
    // the file whether the write went through.
    view.saveClicked();
    return 0;
}
