// Cost of a large user category in the preset browser: the preset rows are rebuilt from the
// library every time a category is shown, after every preset load and every save, and the save-as
// dialog compares the typed name with every preset after each key.
#include "PresetLibrary.h"
#include "PresetManagerController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int userPresetCount = 2000;

class FixedState : public PresetManagerController::PresetDataProvider
{
public:
    std::unique_ptr<juce::MemoryBlock> getState() override { return std::make_unique<juce::MemoryBlock> (64, true); }
    void setState (const void*, size_t) override {}
};

struct LargeUserCategory
{
    LargeUserCategory()
    {
        folder.createDirectory();
        const auto user = folder.getChildFile ("User Presets");
        user.createDirectory();
        juce::MemoryBlock preset (PresetData::parameterPartSize, true);
        PresetData::addHeader (preset, PresetDataHeader::currentVersion);
        for (int i = 0; i < userPresetCount; ++i)
            user.getChildFile ("Pad " + juce::String (i).paddedLeft ('0', 4) + ".sivopreset")
                .replaceWithData (preset.getData(), preset.getSize());

        library = std::make_unique<PresetLibrary> (PresetData::fileExtension, PresetData::parameterPartSize, "bench",
                                                   "Factory Presets", "User Presets", folder);
        library->selectByIndex (library->getUserCategoryIndex(), userPresetCount / 2);
        host.setSize (1024, 335);
        const PresetManagerStyle style (juce::Font (14.0f), 14.0f, {}, juce::Colour (0xff4a4a4a), juce::Colour (0xff804a4a),
                                        {}, {}, {}, {}, {}, {}, 40.0f, 40.0f);
        controller = std::make_unique<PresetManagerController> (*library, &host, &provider, style);
        controller->getView().setBounds (702, 5, 322, 325);
    }

    ~LargeUserCategory()
    {
        controller.reset();
        library.reset();
        folder.deleteRecursively();
    }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("sivo-browser-bench-" + juce::Uuid().toString());
    std::unique_ptr<PresetLibrary> library;
    juce::Component host;
    FixedState provider;
    std::unique_ptr<PresetManagerController> controller;
};

void BM_ShowFolderOfTwoThousandUserPresets (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    LargeUserCategory fixture;
    auto& view = fixture.controller->getView();
    const int user = fixture.library->getUserCategoryIndex();

    // Alternating with the empty first category shows the user category afresh each time, as a
    // category click does; the empty category costs next to nothing.
    for (auto _ : state)
    {
        view.showFolder (user);
        view.showFolder (user + 1);
    }
    state.SetLabel (juce::String (userPresetCount).toStdString() + " rows");
}

void BM_ShowSameFolderAgain (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    LargeUserCategory fixture;
    auto& view = fixture.controller->getView();
    const int user = fixture.library->getUserCategoryIndex();
    view.showFolder (user);

    // After a preset load the editor shows the same category again, at the same scroll position.
    for (auto _ : state)
        view.showFolder (user);
}

void BM_SaveAsAsksWhetherANewNameExists (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    LargeUserCategory fixture;
    auto& view = fixture.controller->getView();
    const int user = fixture.library->getUserCategoryIndex();

    // The save-as dialog asks after every key; a name that matches no preset is compared with all.
    for (auto _ : state)
        benchmark::DoNotOptimize (view.presetNameExists (user, "Pad 2000 warm"));
    state.SetLabel (juce::String (userPresetCount).toStdString() + " presets");
}
} // namespace

BENCHMARK (BM_ShowFolderOfTwoThousandUserPresets)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ShowSameFolderAgain)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SaveAsAsksWhetherANewNameExists)->Unit (benchmark::kMillisecond);
BENCHMARK_MAIN();
