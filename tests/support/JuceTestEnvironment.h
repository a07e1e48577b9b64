#pragma once

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// JUCE's message manager and singletons for the whole test program (no display needed).
class JuceTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

inline ::testing::Environment* const juceTestEnvironment = ::testing::AddGlobalTestEnvironment (new JuceTestEnvironment);
