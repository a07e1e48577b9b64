// The plug-in creation function that JUCE's VST3 client calls when the host creates the component.
#include "SivoAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new SivoAudioProcessor();
}
