// Random bytes of any size as host state and as preset state: nothing may crash, and no value that
// reaches the engine may be outside 0..1 or non-finite.
#include "InstrumentChannel.h"
#include "ParameterTable.h"
#include "SivoAudioProcessor.h"

#include <cmath>
#include <cstdlib>

namespace
{
struct FuzzHost
{
    FuzzHost()
    {
        folder.createDirectory();
        ::setenv ("SIVO_DATA_DIR", folder.getFullPathName().toRawUTF8(), 1);
        processor = std::make_unique<SivoAudioProcessor>();
        processor->prepareToPlay (44100.0, 64);
    }

    ~FuzzHost() { processor.reset(); folder.deleteRecursively(); }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("sivo-fuzz-" + juce::Uuid().toString()) };
    std::unique_ptr<SivoAudioProcessor> processor;
};

// Kept until the process ends: tearing JUCE down from a static destructor at exit is not safe.
FuzzHost& host()
{
    static FuzzHost* instance = new FuzzHost();
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& processor = *host().processor;
    const bool presetOnly = size > 0 && (data[0] & 1) != 0;
    processor.loadState (data, (int) std::min<size_t> (size, 1 << 20), presetOnly);

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    {
        const juce::ScopedLock lock (processor.getCallbackLock());
        processor.processBlock (buffer, midi);
    }

    for (int i = 0; i < parameterCount; ++i)
    {
        const float host = processor.getHostParameter (i)->getValue();
        const float engine = processor.getChannel().getParameterTarget (i);
        if (! (host >= 0.0f && host <= 1.0f) || ! (engine >= 0.0f && engine <= 1.0f))
            std::abort();
    }
    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < 64; ++j)
            if (! std::isfinite (buffer.getSample (c, j)))
                std::abort();
    return 0;
}
