// Costs of Sivo's editor, in-process and headless, on the asset pack the build draws (installed
// into a data folder of the benchmark's own, as installing puts it): opening it up to its first
// composite, one idle timer tick (also with the browser open on a large user category), one full
// paint at 1024 x 335 and one relayout with its render.
#include "PresetDataFormat.h"
#include "PresetLibrary.h"
#include "SivoAudioProcessor.h"
#include "SivoAudioProcessorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace
{
// JUCE, the data folder with the pack in it, and one processor for every benchmark.
struct EditorWorld
{
    EditorWorld()
        : dataFolder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("sivo-editor-bench-" + juce::Uuid().toString()))
    {
        const auto pack = dataFolder.getChildFile ("appdata").getChildFile ("Assets.qma");
        pack.getParentDirectory().createDirectory();
        juce::File (SIVO_ASSET_PACK_FILE).copyFileTo (pack);
        ::setenv ("SIVO_DATA_DIR", dataFolder.getFullPathName().toRawUTF8(), 1);
        processor = std::make_unique<SivoAudioProcessor>();
    }

    ~EditorWorld()
    {
        processor.reset();
        ::unsetenv ("SIVO_DATA_DIR");
        dataFolder.deleteRecursively();
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::File dataFolder;
    std::unique_ptr<SivoAudioProcessor> processor;
};

// Made and ended in main, while JUCE's own statics still stand.
EditorWorld* currentWorld = nullptr;

EditorWorld& world()
{
    return *currentWorld;
}

void BM_EditorOpen (benchmark::State& state)
{
    auto& processor = *world().processor;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        auto editor = std::make_unique<SivoAudioProcessorEditor> (processor);
        benchmark::DoNotOptimize (editor->getBackground().getImage().getWidth());
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime (std::chrono::duration<double> (end - start).count());
        editor.reset();
    }
}
BENCHMARK (BM_EditorOpen)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (30)->Repetitions (3);

void BM_EditorIdleTick (benchmark::State& state)
{
    SivoAudioProcessorEditor editor (*world().processor);
    editor.stopTimer();
    for (auto _ : state)
        editor.timerCallback();
}
BENCHMARK (BM_EditorIdleTick)->Unit (benchmark::kMicrosecond)->Repetitions (3);

// The browser lists every row of the shown category as components of its own, none of them bound
// to a parameter: the tick must not grow with them.
void BM_EditorIdleTickWithBrowserOpenOnTwoThousandUserPresets (benchmark::State& state)
{
    constexpr int userPresetCount = 2000;
    const auto user = world().dataFolder.getChildFile ("User Presets");
    user.createDirectory();
    juce::MemoryBlock preset (PresetData::parameterPartSize, true);
    PresetData::addHeader (preset, PresetDataHeader::currentVersion);
    for (int i = 0; i < userPresetCount; ++i)
        user.getChildFile ("Pad " + juce::String (i).paddedLeft ('0', 4) + "." + PresetData::fileExtension)
            .replaceWithData (preset.getData(), preset.getSize());

    {
        // A processor of its own, so the other cases keep the empty user category they scanned.
        SivoAudioProcessor processor;
        auto& library = *processor.getPresetLibrary();
        const int userCategory = library.getUserCategoryIndex();
        if (library.getCategories()[userCategory].presets.size() != userPresetCount
            || ! library.selectByIndex (userCategory, userPresetCount / 2))
        {
            state.SkipWithError ("the user presets were not listed");
            user.deleteRecursively();
            return;
        }
        SivoAudioProcessorEditor editor (processor);
        editor.stopTimer();
        editor.getPresetManagerController()->getView().revealPresetManager();
        for (auto _ : state)
            editor.timerCallback();
        state.SetLabel (juce::String (userPresetCount).toStdString() + " user presets shown");
    }
    user.deleteRecursively();
}
BENCHMARK (BM_EditorIdleTickWithBrowserOpenOnTwoThousandUserPresets)->Unit (benchmark::kMicrosecond);

void BM_EditorPaint (benchmark::State& state)
{
    SivoAudioProcessorEditor editor (*world().processor);
    editor.stopTimer();
    juce::Image target (juce::Image::ARGB, 1024, 335, true);
    for (auto _ : state)
    {
        juce::Graphics g (target);
        editor.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_EditorPaint)->Unit (benchmark::kMillisecond)->Repetitions (3);

void BM_EditorRelayout (benchmark::State& state)
{
    SivoAudioProcessorEditor editor (*world().processor);
    editor.stopTimer();
    for (auto _ : state)
    {
        editor.resized();
        benchmark::DoNotOptimize (editor.getBackground().getImage().getWidth());
    }
}
BENCHMARK (BM_EditorRelayout)->Unit (benchmark::kMillisecond)->Repetitions (3);
} // namespace

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    {
        EditorWorld w;
        currentWorld = &w;
        benchmark::RunSpecifiedBenchmarks();
        currentWorld = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
