#pragma once

#include "../editorwidgets/WidgetTestSupport.h"
#include "../support/TestDataFolder.h"

#include "AssetPackWriter.h"
#include "SivoAudioProcessor.h"
#include "SivoAudioProcessorEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// What a host hears from its parameters: values and gesture starts and ends, in order.
struct HostRecorder : juce::AudioProcessorParameter::Listener
{
    explicit HostRecorder (juce::AudioProcessor& p) : processor (p)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener (this);
    }

    ~HostRecorder() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener (this);
    }

    void parameterValueChanged (int index, float) override { events.push_back ("value " + std::to_string (index)); }
    void parameterGestureChanged (int index, bool starting) override
    {
        events.push_back ((starting ? "begin " : "end ") + std::to_string (index));
    }

    // Indices that received a value, each once, in first-change order.
    std::vector<int> changedIndices() const
    {
        std::vector<int> out;
        for (const auto& e : events)
            if (e.rfind ("value ", 0) == 0)
            {
                const int i = std::stoi (e.substr (6));
                if (std::find (out.begin(), out.end(), i) == out.end())
                    out.push_back (i);
            }
        return out;
    }

    int count (const std::string& kind) const
    {
        return (int) std::count_if (events.begin(), events.end(), [&] (const std::string& e) { return e.rfind (kind, 0) == 0; });
    }

    juce::AudioProcessor& processor;
    std::vector<std::string> events;
};

// Copies the pack the build drew to "appdata/Assets.qma" of a data folder, as installing does.
inline void installAssetPack (const juce::File& dataFolder)
{
    const auto target = dataFolder.getChildFile ("appdata").getChildFile ("Assets.qma");
    target.getParentDirectory().createDirectory();
    juce::File (SIVO_ASSET_PACK_FILE).copyFileTo (target);
}

// Writes an asset pack of PNG images only (no fonts), with the generator's own writer.
inline void writeImagePack (const juce::File& file, const std::vector<std::pair<std::string, juce::Image>>& images)
{
    std::vector<AssetPackEntry> entries;
    for (const auto& image : images)
    {
        juce::MemoryOutputStream png;
        juce::PNGImageFormat().writeImageToStream (image.second, png);
        entries.push_back ({ juce::String (image.first), png.getMemoryBlock() });
    }
    juce::MemoryBlock pack;
    ASSERT_TRUE (writeAssetPack (entries, pack));
    file.getParentDirectory().createDirectory();
    file.replaceWithData (pack.getData(), pack.getSize());
}

// Sivo's processor and editor on a data folder of their own that holds the installed pack.
struct EditorFixture : ::testing::Test
{
    TestDataFolder data;
    std::unique_ptr<SivoAudioProcessor> processor;
    std::unique_ptr<SivoAudioProcessorEditor> editor;

    void SetUp() override
    {
        installAssetPack (data.root);
        processor = std::make_unique<SivoAudioProcessor>();
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
    }

    SivoAudioProcessorEditor& openEditor()
    {
        editor = std::make_unique<SivoAudioProcessorEditor> (*processor);
        return *editor;
    }

    juce::AudioProcessorParameter& parameter (int index) { return *processor->getParameters()[index]; }

    void setParameter (int index, float value) { parameter (index).setValueNotifyingHost (value); }

    // Every parameter-bound control of the editor, in tree order.
    std::vector<QMParameterComponent*> controls() const
    {
        std::vector<QMParameterComponent*> out;
        collect (*editor, out);
        return out;
    }

    static void collect (juce::Component& root, std::vector<QMParameterComponent*>& out)
    {
        for (auto* child : root.getChildren())
        {
            if (auto* control = dynamic_cast<QMParameterComponent*> (child))
            {
                out.push_back (control);
                continue;
            }
            collect (*child, out);
        }
    }
};

// The editor as it paints itself, in editor pixels.
inline juce::Image paintEditor (juce::Component& editor)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paintEntireComponent (g, false);
    return image;
}

// Rectangle of the pixels that differ between two pictures of the same size; empty when none do.
inline juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b, int tolerance = 24)
{
    int left = a.getWidth(), top = a.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! near (a.getPixelAt (x, y), b.getPixelAt (x, y), tolerance))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
    if (right < 0)
        return {};
    return { left, top, right - left + 1, bottom - top + 1 };
}
