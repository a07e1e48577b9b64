/*
 * Turns the host tool's command line into checked values. parseHostArguments walks argv once,
 * pairing each option with the argument after it, and sends numbers through parseDecimal,
 * parseWholeNumber or parseSetting before testing their range. The first fault ends the walk with
 * one message, and fields filled before it keep their new values. A repeated option replaces the
 * earlier value, except --set, which adds to a list. Paths are only stored here, not looked up.
 */
#include "HostArguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

// value may be overwritten even when the result is false, so callers must test the result before
// using it.
bool parseDecimal (const juce::String& text, double& value)
{
    // strtod alone would also accept leading spaces, "inf", "nan" and hexadecimal; the character
    // set keeps these out.
    if (text.isEmpty() || ! text.containsOnly ("0123456789.-+eE"))
        return false;
    const auto utf8 = text.toStdString();
    char* end = nullptr;
    errno = 0;
    value = std::strtod (utf8.c_str(), &end);
    // errno catches numbers out of range such as "1e999", and the end test catches leftovers: in
    // "1.5-2" strtod stops after "1.5".
    return errno == 0 && end == utf8.c_str() + utf8.size() && std::isfinite (value);
}

namespace
{
// It is the value that must be whole, not the spelling: "44100.0" and "4.41e4" pass, "44100.5"
// does not.
bool parseWholeNumber (const juce::String& text, double& value)
{
    return parseDecimal (text, value) && value == std::floor (value);
}

juce::String nameList (const juce::StringArray& names)
{
    return "\"" + names.joinIntoString ("\", \"") + "\"";
}

bool parseSetting (const juce::String& text, const juce::StringArray& knownNames, HostArguments::Setting& setting,
                   juce::String& error)
{
    if (! text.contains ("="))
    {
        error = "a setting is Name=value, with a value from 0 to 1: " + text;
        return false;
    }
    // Splitting at the last equals sign lets a name contain one: "A=B=0.5" is the name "A=B" with
    // the value 0.5.
    setting.name = text.upToLastOccurrenceOf ("=", false, false);
    const auto valueText = text.fromLastOccurrenceOf ("=", false, false);
    if (! knownNames.contains (setting.name))
    {
        error = "no parameter named \"" + setting.name + "\"; the parameters are " + nameList (knownNames);
        return false;
    }
    double value = 0.0;
    if (! parseDecimal (valueText, value))
    {
        error = "the value of \"" + setting.name + "\" is not a number: \"" + valueText + "\"";
        return false;
    }
    // Both ends are allowed. The test is made on the double, before it is narrowed to float.
    if (value < 0.0 || value > 1.0)
    {
        error = "the value of \"" + setting.name + "\" must be from 0 to 1: " + valueText;
        return false;
    }
    setting.value = (float) value;
    return true;
}
} // namespace

bool parseHostArguments (int argc, const char* const* argv, const juce::StringArray& knownParameterNames,
                         HostArguments& arguments, juce::String& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg = juce::String::fromUTF8 (argv[i]);
        // Help ends the walk at once and skips the check for required options, but a fault in an
        // earlier argument is still reported first.
        if (arg == "--help" || arg == "-h")
        {
            arguments.help = true;
            return true;
        }

        const bool takesValue = arg == "--plugin" || arg == "--out" || arg == "--midi" || arg == "--state"
                                || arg == "--save-state" || arg == "--rate" || arg == "--block" || arg == "--tail"
                                || arg == "--set";
        if (! takesValue)
        {
            error = "unknown argument: " + arg + " (sivo-host --help lists the options)";
            return false;
        }
        if (i + 1 >= argc)
        {
            error = arg + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like, so "--tail -1" reaches the range
        // check and is not taken for an option.
        const juce::String value = juce::String::fromUTF8 (argv[++i]);

        if (arg == "--plugin") arguments.pluginPath = value;
        else if (arg == "--out") arguments.outPath = value;
        else if (arg == "--midi") arguments.midiPath = value;
        else if (arg == "--state") arguments.statePath = value;
        else if (arg == "--save-state") arguments.saveStatePath = value;
        else if (arg == "--rate")
        {
            // The WAV header holds the rate as a whole number of Hz.
            if (! parseWholeNumber (value, arguments.rate) || arguments.rate < 8000.0 || arguments.rate > 384000.0)
            {
                error = "the rate must be a whole number of Hz from 8000 to 384000: " + value;
                return false;
            }
        }
        else if (arg == "--block")
        {
            double block = 0.0;
            if (! parseWholeNumber (value, block) || block < 1.0 || block > 65536.0)
            {
                error = "the block size must be a whole number of samples from 1 to 65536: " + value;
                return false;
            }
            // The checks above leave a whole number from 1 to 65536, so the conversion loses
            // nothing.
            arguments.block = (int) block;
        }
        else if (arg == "--tail")
        {
            if (! parseDecimal (value, arguments.tail) || arguments.tail < 0.0 || arguments.tail > 600.0)
            {
                error = "the tail must be a number of seconds from 0 to 600: " + value;
                return false;
            }
        }
        else if (arg == "--set")
        {
            HostArguments::Setting setting;
            if (! parseSetting (value, knownParameterNames, setting, error))
                return false;
            arguments.settings.add (setting);
        }
    }

    // Checked after the walk because options may come in any order. An empty value counts as
    // missing.
    if (arguments.pluginPath.isEmpty() || arguments.outPath.isEmpty())
    {
        error = "--plugin and --out are required (sivo-host --help lists the options)";
        return false;
    }
    return true;
}
