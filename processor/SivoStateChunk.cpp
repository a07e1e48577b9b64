// The processor's state chunk: 16 little-endian floats in parameter order, then, in host state
// while a preset is current, the name hashes of its category and of the preset.
#include "SivoAudioProcessor.h"

#include "ParameterTable.h"
#include "PresetLibrary.h"

#include <cmath>

namespace
{
// Loaded values are outside data: NaN takes the parameter's default, the rest is held to 0..1.
float sanitisedParameterValue (float value, int index)
{
    if (std::isnan (value))
        return ParameterTable[index].defaultValue;
    return juce::jlimit (0.0f, 1.0f, value);
}
} // namespace

void SivoAudioProcessor::saveState (juce::MemoryBlock& destination, bool presetOnly)
{
    juce::MemoryOutputStream out (destination, true);
    for (auto* parameter : hostParameters)
        out.writeFloat (parameter->getValue());

    if (presetOnly || presetLibrary == nullptr)
        return;

    if (const auto hashes = presetLibrary->getCurrentNameHashes())
    {
        out.writeInt (hashes->category);
        out.writeInt (hashes->preset);
    }
}

void SivoAudioProcessor::loadState (const void* data, int size, bool presetOnly)
{
    // A negative size or no data at all reads as an empty chunk.
    if (data == nullptr || size < 0)
        size = 0;
    juce::MemoryInputStream in (data, (size_t) size, false);

    for (int i = 0; i < parameterCount; ++i)
    {
        float value = ParameterTable[i].defaultValue;
        if (in.getNumBytesRemaining() > 0)
            value = in.getNumBytesRemaining() >= 4 ? in.readFloat() : (in.setPosition (in.getTotalLength()), 0.0f);
        hostParameters[(size_t) i]->setValueNotifyingHost (sanitisedParameterValue (value, i));
    }

    if (! presetOnly && presetLibrary != nullptr && in.getNumBytesRemaining() > 0)
    {
        auto readHash = [&in]
        {
            if (in.getNumBytesRemaining() >= 4)
                return in.readInt();
            in.setPosition (in.getTotalLength());
            return 0;
        };
        const int categoryHash = readHash();
        const int presetHash = readHash();
        if (! presetLibrary->selectByHashes (categoryHash, presetHash))
            presetLibrary->clearCurrentValid();
    }

    takeParameterValuesAtNextBlock();
    sendChangeMessage();
}
