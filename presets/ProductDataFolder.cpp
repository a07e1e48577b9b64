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
        // A relative setting is taken from the working folder, so it never depends on JUCE's
        // refusal of relative paths.
        return juce::File::isAbsolutePath (path) ? juce::File (path)
                                                 : juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }
    return getDefault();
}
} // namespace ProductDataFolder
