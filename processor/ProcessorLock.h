#pragma once

// The engine's event lock, taken on the processor's callback lock (the one JUCE's VST3 client holds
// around processBlock). context is the juce::AudioProcessor.
void processorLockCallback (bool lock, void* context);
