/*
 * Builds complete WAV files in memory as byte vectors. Both public functions write the RIFF header
 * and samples through a shared helper, then append their own metadata chunks to the same Writer.
 * Nothing is patched afterwards, so the size of the trailing chunks must be known before the first
 * byte is written, and the size constants have to match what is appended.
 */
#include "WavFile.h"

#include <cstring>

namespace sounddata
{
namespace
{
struct Writer
{
    std::vector<uint8_t> bytes;
    // Copies exactly four bytes with no terminator, so shorter ids carry a trailing space, as in
    // "fmt " and "cue ".
    void tag (const char* t) { bytes.insert (bytes.end(), t, t + 4); }
    void u16 (uint32_t v) { bytes.push_back ((uint8_t) v); bytes.push_back ((uint8_t) (v >> 8)); }
    // Low half first, giving little-endian order: 44100 (0xAC44) becomes 44 AC 00 00.
    void u32 (uint32_t v) { u16 (v & 0xFFFF); u16 (v >> 16); }
    void zeros (size_t n) { bytes.insert (bytes.end(), n, 0); }
    void text (const char* s, size_t field)
    {
        // Longer text is cut to the field; text that fills it exactly gets no NUL.
        const size_t n = std::strlen (s) < field ? std::strlen (s) : field;
        bytes.insert (bytes.end(), s, s + n);
        zeros (field - n);
    }
};

void writeHeaderAndSamples (Writer& w, const std::vector<int16_t>& samples, uint32_t trailingBytes)
{
    const uint32_t dataSize = (uint32_t) samples.size() * 2;
    w.tag ("RIFF");
    // The RIFF size leaves out its own 8-byte tag and size. For 256 table samples: 36 + 512 + 204
    // = 752, in a 760-byte file.
    w.u32 (wavHeaderSize - 8 + dataSize + trailingBytes);
    w.tag ("WAVE");
    w.tag ("fmt ");
    w.u32 (16);
    w.u16 (1);  // PCM
    w.u16 (1);  // mono
    w.u32 (wavSampleRate);
    w.u32 (wavSampleRate * 2);
    w.u16 (2);
    w.u16 (16);
    w.tag ("data");
    w.u32 (dataSize);
    for (int16_t s : samples)
        w.u16 ((uint16_t) s);
}

constexpr uint32_t samplerChunkData = 196;  // 36 fixed, one 24-byte loop, 136 bytes sampler data
constexpr uint32_t samplerSpecificData = 136;
constexpr uint32_t cueChunkData = 28;       // one cue point
constexpr char labelText[] = "Grain texture";  // 13 characters, NUL, padded to 16
constexpr uint32_t labelData = 4 + 16;
// "adtl", then the "labl" tag and size, then its data: 4 + 8 + 20 = 32.
constexpr uint32_t listChunkData = 4 + 8 + labelData;
constexpr uint32_t bextChunkData = 602;
} // namespace

std::vector<uint8_t> makeTableWav (const std::vector<int16_t>& samples)
{
    Writer w;
    writeHeaderAndSamples (w, samples, 8 + samplerChunkData);
    w.tag ("smpl");
    w.u32 (samplerChunkData);
    w.u32 (0);                               // manufacturer
    w.u32 (0);                               // product
    w.u32 (1000000000u / wavSampleRate);     // sample period, ns
    w.u32 (samplerUnityNote);
    w.u32 (0);                               // pitch fraction
    w.u32 (0);                               // SMPTE format
    w.u32 (0);                               // SMPTE offset
    w.u32 (1);                               // loops
    w.u32 (samplerSpecificData);
    w.u32 (0);                               // cue point id
    w.u32 (0);                               // forward
    w.u32 (0);                               // start
    // 256 samples give 255. The input must not be empty, or the subtraction wraps.
    w.u32 ((uint32_t) samples.size() - 1);   // end, inclusive
    w.u32 (0);                               // fraction
    w.u32 (0);                               // play forever
    w.zeros (samplerSpecificData);
    return w.bytes;
}

std::vector<uint8_t> makeGrainWav (const std::vector<int16_t>& samples)
{
    Writer w;
    // Each 8 covers one chunk's tag and size: 36 + 40 + 610 = 686 bytes.
    writeHeaderAndSamples (w, samples, 8 + cueChunkData + 8 + listChunkData + 8 + bextChunkData);

    w.tag ("cue ");
    w.u32 (cueChunkData);
    w.u32 (1);
    w.u32 (1);        // cue id
    w.u32 (0);        // position
    w.tag ("data");
    w.u32 (0);        // chunk start
    w.u32 (0);        // block start
    w.u32 (0);        // sample offset

    w.tag ("LIST");
    w.u32 (listChunkData);
    w.tag ("adtl");
    w.tag ("labl");
    w.u32 (labelData);
    // Must equal the id of the cue point above, which is how the label finds it.
    w.u32 (1);        // cue id
    w.text (labelText, 16);

    // The fields below must add up to bextChunkData, so resizing one means changing the constant
    // too.
    w.tag ("bext");
    w.u32 (bextChunkData);
    w.text ("Sivo grain texture", 256);  // description
    w.text ("Quillmere", 32);            // originator
    w.text ("sivo-sounddata", 32);       // originator reference
    w.text ("2026-01-01", 10);           // origination date
    w.text ("00:00:00", 8);              // origination time
    w.u32 (0);                           // time reference, low
    w.u32 (0);                           // time reference, high
    w.u16 (1);                           // version
    w.zeros (64);                        // UMID
    w.zeros (10);                        // loudness fields
    w.zeros (180);                       // reserved
    return w.bytes;
}
} // namespace sounddata
