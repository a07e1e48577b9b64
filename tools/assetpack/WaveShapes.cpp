/*
 * Turns a button number into an embedded file index, reads that file's 256 samples and scales them
 * by their largest absolute value.
 */
#include "WaveShapes.h"

#include "EmbeddedSoundData.h"
#include "WavSampleReader.h"

#include <cmath>
#include <stdexcept>

namespace WaveShapes
{
std::vector<float> forButton (int buttonIndex)
{
    constexpr size_t tableLength = 256;
    if (buttonIndex < 0 || buttonIndex >= 2 * buttonsPerGroup)
        throw std::runtime_error ("no wave button " + std::to_string (buttonIndex));

    // The embedded files hold bank 1's six tables, then bank 2's.
    const bool waveA = buttonIndex < buttonsPerGroup;
    const int table = buttonIndex % buttonsPerGroup;
    // Button 2 is in the first group and reads file 6 + 2 = 8; button 8 is in the second and reads
    // file 2.
    const int file = (waveA ? buttonsPerGroup : 0) + table;

    std::vector<float> samples (tableLength);
    const auto& embedded = embeddedWavetableFiles[file];
    if (! readWavSamples (embedded.data, embedded.size, tableLength, 1.0f, samples.data()))
        throw std::runtime_error ("the embedded wavetable " + std::to_string (file) + " cannot be read");

    float peak = 0.0f;
    for (float s : samples)
        peak = std::fmax (peak, std::fabs (s));
    // A silent table has a peak of 0 and is returned as zeros, avoiding a division by zero.
    if (peak > 0.0f)
        for (float& s : samples)
            s /= peak;
    return samples;
}
} // namespace WaveShapes
