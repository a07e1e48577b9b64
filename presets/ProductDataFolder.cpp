#include "ProductDataFolder.h"

#include <cstdlib>

namespace ProductDataFolder
{
juce::File getDefault()
{
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
        .getChildFile (makerName)
        .getChildFile (productName);
}

juce::File get()
{
    const char* value = std::getenv (overrideVariable);
    if (value != nullptr && *value != 0)
    {
        const juce::String path = juce::String::fromUTF8 (value);
        if (path.startsWithChar ('/'))
            return juce::File (path);
        // "~" and "~user" name a home folder as in a shell. Any other setting is taken from the
        // working folder, joined as text: JUCE keeps "~" followed by no known user as a relative
        // path, which would move with every change of working folder.
        if (path.startsWithChar ('~'))
        {
            const juce::File home (path);
            if (home.getFullPathName().startsWithChar ('/'))
                return home;
        }
        return juce::File (juce::File::getCurrentWorkingDirectory().getFullPathName() + "/" + path);
    }
    return getDefault();
}
} // namespace ProductDataFolder
