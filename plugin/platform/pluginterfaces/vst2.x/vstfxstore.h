#pragma once

// The bank record of the public VST 2 ".fxb" layout, as far as JUCE's VST3 client uses it to wrap
// host state in the VST 2-compatible form (so a host can swap a VST 2 build for this VST3).
// JUCE includes this file inside its own namespace, so it must not include anything itself.
// On disk every field is big-endian; the client swaps them.

struct fxBank
{
    int chunkMagic;      // 'CcnK'
    int byteSize;        // bytes that follow this field
    int fxMagic;         // 'FBCh': the bank holds one opaque chunk
    int version;
    int fxID;            // the plug-in's unique ID
    int fxVersion;
    int numPrograms;
    int currentProgram;
    char future[124];

    union
    {
        struct
        {
            int size;        // bytes of chunk
            char chunk[8];   // the chunk starts here, 160 bytes into the bank
        } data;
    } content;
};

static_assert (sizeof (int) == 4, "the bank layout has 32-bit fields");
static_assert (__builtin_offsetof (fxBank, content) == 156, "the chunk size sits 156 bytes into the bank");
