/*
 * Lets code that knows only a function and a context pointer take and release the processor's
 * callback lock.
 */
#include "ProcessorLock.h"

#include <juce_audio_processors/juce_audio_processors.h>

void processorLockCallback (bool lock, void* context)
{
    auto* processor = static_cast<juce::AudioProcessor*> (context);
    if (processor == nullptr)
        return;
    // JUCE's CriticalSection is re-entrant, so each enter needs its own exit on the same thread.
    if (lock)
        processor->getCallbackLock().enter();
    else
        processor->getCallbackLock().exit();
}
