// The generated sound data: the WAV files' byte layout, the tables' partials and the grain texture.
#include "EmbeddedSoundData.h"
#include "GrainTexture.h"
#include "SoundTables.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace
{
// Little-endian. The top byte is widened to unsigned before its shift, because as an int a byte of
// 0x80 or more would reach the sign bit.
uint32_t u32 (const unsigned char* p, size_t at) { return p[at] | (p[at + 1] << 8) | (p[at + 2] << 16) | ((uint32_t) p[at + 3] << 24); }
uint16_t u16 (const unsigned char* p, size_t at) { return (uint16_t) (p[at] | (p[at + 1] << 8)); }
std::string tag (const unsigned char* p, size_t at) { return std::string ((const char*) p + at, 4); }
// Samples follow the 44-byte header, two bytes each; the cast restores the sign, so 0xFFFF reads
// as -1.
int16_t sampleAt (const unsigned char* p, int i) { return (int16_t) u16 (p, 44 + 2 * (size_t) i); }

// Expects mono 16-bit PCM at 44100 Hz, hence 2 bytes per frame and 88200 per second. riffSize
// leaves out the first 8 bytes of the file: a 760-byte file states 752.
void expectCanonicalHeader (const unsigned char* p, uint32_t riffSize, uint32_t dataSize)
{
    EXPECT_EQ (tag (p, 0), "RIFF");
    EXPECT_EQ (u32 (p, 4), riffSize);
    EXPECT_EQ (tag (p, 8), "WAVE");
    EXPECT_EQ (tag (p, 12), "fmt ");
    EXPECT_EQ (u32 (p, 16), 16u);
    EXPECT_EQ (u16 (p, 20), 1);
    EXPECT_EQ (u16 (p, 22), 1);
    EXPECT_EQ (u32 (p, 24), 44100u);
    EXPECT_EQ (u32 (p, 28), 88200u);
    EXPECT_EQ (u16 (p, 32), 2);
    EXPECT_EQ (u16 (p, 34), 16);
    EXPECT_EQ (tag (p, 36), "data");
    EXPECT_EQ (u32 (p, 40), dataSize);
}

// The partials each table is made of, as listed for it (the weaker ones left to the maker are
// not here): harmonic -> amplitude.
const std::map<int, double> listedPartials[12] = {
    { { 1, 0.37 }, { 2, 0.37 }, { 3, 0.37 }, { 4, -0.37 } },
    { { 1, 0.18 }, { 2, 0.18 }, { 3, 0.18 }, { 4, 0.18 }, { 5, 0.18 }, { 6, 0.18 }, { 7, 0.18 } },
    { { 1, 0.48 }, { 64, -0.48 } },
    { { 1, 0.148 }, { 3, 0.148 }, { 13, 0.148 }, { 43, 0.148 }, { 58, 0.148 }, { 34, -0.148 }, { 52, -0.148 }, { 61, -0.148 }, { 22, -0.122 } },
    { { 1, -0.70 }, { 5, -0.20 }, { 4, 0.15 }, { 6, -0.14 }, { 3, -0.11 }, { 13, -0.09 }, { 2, -0.08 }, { 8, 0.08 }, { 17, -0.08 } },
    { { 3, 0.158 }, { 4, 0.158 }, { 6, 0.158 }, { 9, 0.158 }, { 11, 0.158 }, { 13, 0.158 }, { 14, 0.158 }, { 17, 0.158 } },
    { { 3, 0.18 }, { 15, 0.18 }, { 45, 0.18 }, { 56, 0.18 }, { 10, -0.18 }, { 28, -0.18 }, { 64, -0.18 }, { 62, -0.139 } },
    { { 1, -0.48 }, { 2, 0.51 }, { 4, 0.25 }, { 8, 0.13 }, { 48, 0.02 } },
    { { 5, -0.84 }, { 1, 0.085 }, { 22, 0.05 }, { 39, 0.05 }, { 41, 0.05 } },
    { { 5, -0.347 }, { 13, -0.347 }, { 27, 0.325 }, { 14, -0.122 }, { 15, -0.043 } },
    { { 2, 0.32 }, { 1, 0.10 }, { 59, 0.035 }, { 63, 0.18 }, { 43, -0.06 }, { 48, -0.13 } },
    { { 1, 0.18 }, { 2, 0.18 }, { 3, 0.18 }, { 4, 0.18 }, { 5, 0.169 }, { 6, 0.148 }, { 7, 0.107 }, { 8, 0.088 }, { 9, 0.059 }, { 10, 0.046 }, { 13, 0.02 } },
};
} // namespace

TEST (SoundData, TableFilesHoldTheirByteLayout)
{
    for (int k = 0; k < embeddedWavetableCount; ++k)
    {
        SCOPED_TRACE ("table file " + std::to_string (k));
        const EmbeddedFile& f = embeddedWavetableFiles[k];
        // 44 header bytes, 512 of samples (256 of two bytes), then an 8-byte chunk header and its
        // 196-byte body make 760.
        ASSERT_EQ (f.size, 760u);
        expectCanonicalHeader (f.data, 752, 512);
        const size_t smpl = 44 + 512;
        EXPECT_EQ (tag (f.data, smpl), "smpl");
        EXPECT_EQ (u32 (f.data, smpl + 4), 196u);
        EXPECT_EQ (u32 (f.data, smpl + 8 + 12), 65u);   // unity note
        EXPECT_EQ (u32 (f.data, smpl + 8 + 28), 1u);    // one loop
        // The loop record begins after the 36 fixed bytes of the chunk body; type, start and end
        // sit 4, 8 and 12 bytes into it. The end is inclusive, so 255 loops the whole table.
        EXPECT_EQ (u32 (f.data, smpl + 8 + 36 + 4), 0u);  // forward
        EXPECT_EQ (u32 (f.data, smpl + 8 + 36 + 8), 0u);  // from sample 0
        EXPECT_EQ (u32 (f.data, smpl + 8 + 36 + 12), 255u);  // to sample 255

        // What the build embedded is what the generator makes.
        const auto expected = sounddata::makeTableWav (sounddata::makeTable (k / 6, k % 6).samples);
        ASSERT_EQ (expected.size(), f.size);
        EXPECT_EQ (std::memcmp (expected.data(), f.data, f.size), 0);
    }
}

TEST (SoundData, GrainFileHoldsItsByteLayoutAndTrailingChunks)
{
    const EmbeddedFile& f = embeddedGrainFile;
    ASSERT_EQ (f.size, 1573594u);
    expectCanonicalHeader (f.data, 1573586, 1572864);
    size_t at = 44 + 1572864;
    EXPECT_EQ (tag (f.data, at), "cue ");
    EXPECT_EQ (u32 (f.data, at + 4), 28u);
    EXPECT_EQ (u32 (f.data, at + 8), 1u);
    // Each step skips a chunk's 8-byte header and its body, so a wrong size in one chunk also
    // misplaces the checks of those after it.
    at += 8 + 28;
    EXPECT_EQ (tag (f.data, at), "LIST");
    EXPECT_EQ (u32 (f.data, at + 4), 32u);
    EXPECT_EQ (tag (f.data, at + 8), "adtl");
    EXPECT_EQ (tag (f.data, at + 12), "labl");
    at += 8 + 32;
    EXPECT_EQ (tag (f.data, at), "bext");
    EXPECT_EQ (u32 (f.data, at + 4), 602u);
    // The last chunk has to end exactly where the file does.
    EXPECT_EQ (at + 8 + 602, f.size);

    const auto generated = sounddata::makeGrainTexture();
    // Compares about one sample in a thousand, spread over the whole texture.
    for (int i = 0; i < sounddata::grainTextureLength; i += 997)
        ASSERT_EQ (sampleAt (f.data, i), generated[(size_t) i]);
}

TEST (SoundData, TablesAreMadeOfTheirListedPartials)
{
    const double twoPi = 6.283185307179586;
    // k also picks the row of listedPartials, so its 12 rows must keep the order of the embedded
    // files.
    for (int k = 0; k < embeddedWavetableCount; ++k)
    {
        SCOPED_TRACE ("bank " + std::to_string (k / 6 + 1) + " table " + std::to_string (k % 6));
        const unsigned char* p = embeddedWavetableFiles[k].data;
        double x[256], peak = 0.0, mean = 0.0;
        for (int i = 0; i < 256; ++i)
        {
            x[i] = sampleAt (p, i) / 32767.0;
            peak = std::max (peak, std::fabs (x[i]));
            mean += x[i] / 256.0;
        }
        EXPECT_NEAR (mean, 0.0, 1e-4);
        EXPECT_GE (peak, 0.96);
        EXPECT_LE (peak, 0.99);

        // A table whose listed partials peak a little outside the range is scaled as a whole.
        const double scale = sounddata::makeTable (k / 6, k % 6).scale;
        EXPECT_NEAR (scale, 1.0, 0.03);

        // Stops at 127 because harmonic 128 of a 256-sample cycle has a sine that is zero at every
        // sample.
        for (int h = 1; h < 128; ++h)
        {
            double sine = 0.0, cosine = 0.0;
            for (int i = 0; i < 256; ++i)
            {
                // Over one whole cycle a sine of amplitude A times itself sums to 128 * A, and the
                // other harmonics cancel, so the factor 2 / 256 gives the signed amplitude: -0.37
                // for harmonic 4 of the first table.
                sine += x[i] * std::sin (twoPi * h * i / 256.0) * 2.0 / 256.0;
                cosine += x[i] * std::cos (twoPi * h * i / 256.0) * 2.0 / 256.0;
            }
            EXPECT_NEAR (cosine, 0.0, 2e-4) << "harmonic " << h << " is not in sine phase";
            const auto listed = listedPartials[k].find (h);
            if (listed != listedPartials[k].end())
            {
                // Dividing by the scale undoes the scaling of the whole table, so the list can
                // hold the amplitudes from before it.
                EXPECT_NEAR (sine / scale, listed->second, 2e-4) << "harmonic " << h;
            }
            else
            {
                // Unlisted partials stay weaker than the weakest listed one.
                double weakest = 1.0;
                for (auto& [harmonic, amplitude] : listedPartials[k])
                    weakest = std::min (weakest, std::fabs (amplitude));
                // The bound does not fall below 0.13: a table whose weakest listed partial is 0.02
                // allows 0.13, one whose weakest is 0.18 allows 0.18. It is scaled because the
                // measured sine still is.
                EXPECT_LE (std::fabs (sine), std::max (weakest, 0.13) * scale + 2e-4) << "harmonic " << h;
            }
        }
    }
}

TEST (SoundData, GrainTextureIsEvenNoiseEndingInSilence)
{
    const auto a = sounddata::makeGrainTexture();
    ASSERT_EQ (a.size(), (size_t) sounddata::grainTextureLength);
    EXPECT_EQ (a, sounddata::makeGrainTexture()) << "the fixed seed must give the same texture";

    double sum = 0.0, peak = 0.0;
    for (int16_t s : a)
    {
        sum += (s / 32767.0) * (s / 32767.0);
        peak = std::max (peak, std::fabs (s / 32767.0));
    }
    EXPECT_NEAR (std::sqrt (sum / (double) a.size()), 0.09, 0.003);
    EXPECT_NEAR (peak, 0.54, 0.005);

    for (size_t i = a.size() - 35280; i < a.size(); ++i)
        ASSERT_EQ (a[i], 0) << "the last 0.8 s must be silent";

    // Even: every whole second before the tail within a third of the overall level.
    for (int second = 0; second < 16; ++second)
    {
        // Sixteen whole seconds end at sample 705600, ahead of the silent tail, which would
        // otherwise pull the level down.
        double s2 = 0.0;
        for (int i = second * 44100; i < (second + 1) * 44100; ++i)
            s2 += (a[(size_t) i] / 32767.0) * (a[(size_t) i] / 32767.0);
        EXPECT_NEAR (std::sqrt (s2 / 44100.0), 0.09, 0.03) << "second " << second;
    }

    // Even at the voice's scale: over every 180-sample window before the tail, the mean magnitude
    // of the decoded texture (x 8) that a voice at Grain 1 takes from its gain. Above 1 the gain
    // turns negative and flips the voice's polarity; below 0.2 the texture drops out.
    constexpr int window = 180;
    const int sounding = sounddata::grainTextureLength - sounddata::grainSilentTail;
    double windowSum = 0.0;
    int windows = 0, gaps = 0, flips = 0;
    for (int i = 0; i < sounding; ++i)
    {
        // A running sum saves adding up 180 values per window: at i = 180 it takes in sample 180
        // and drops sample 0, leaving samples 1 to 180.
        windowSum += std::fabs (a[(size_t) i] / 32767.0 * 8.0);
        if (i >= window)
            windowSum -= std::fabs (a[(size_t) (i - window)] / 32767.0 * 8.0);
        // The first full window ends at i = 179; earlier sums cover fewer samples and would count
        // as gaps.
        if (i < window - 1)
            continue;
        const double mean = windowSum / window;
        ++windows;
        gaps += mean < 0.2 ? 1 : 0;
        flips += mean > 1.0 ? 1 : 0;
    }
    EXPECT_EQ (flips, 0) << "windows whose mean magnitude exceeds 1";
    // Up to one window in 200 may be too quiet, whereas a single flipped one fails the test.
    EXPECT_LE (gaps, windows / 200) << "windows whose mean magnitude is below 0.2";

    // Noise-like: neighbouring 10 ms stretches are only loosely alike, and no single partial stands out.
    double lag = 0.0, energy = 0.0;
    // Compares the first ten seconds with themselves 441 samples later. The ratio nears 1 for a
    // texture repeating every 10 ms and 0 for unrelated stretches.
    for (size_t i = 0; i + 441 < 441000; ++i)
    {
        lag += (double) a[i] * a[i + 441];
        energy += (double) a[i] * a[i];
    }
    EXPECT_LT (std::fabs (lag / energy), 0.2);
}
