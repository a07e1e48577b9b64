#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

// Decodes PNG bytes from the asset pack into a premultiplied ARGB image, or a null image for
// anything else. The pack is outside data, and JUCE's own PNG and JPEG loaders, built against the
// system's libraries, jump into a dead stack frame on a damaged file; this decoder uses libpng's
// self-contained reading interface instead, which reports damage as a failure. Images beyond
// 16384 pixels a side or 2^24 pixels (64 MB decoded) are refused, so a small damaged file cannot
// claim a huge picture; the largest asset is 2048 x 670.
juce::Image decodeAssetImage (const void* data, size_t size);
