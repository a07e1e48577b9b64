#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// The test command runs every build's tests under a virtual display and sets
// SIVO_TESTS_NEED_DISPLAY=1: there a missing display is a failure, so no build can skip its
// real-window tests unseen. Run by hand without a display, those tests are skipped.
inline bool displayIsRequired()
{
    const char* required = std::getenv ("SIVO_TESTS_NEED_DISPLAY");
    return required != nullptr && std::strcmp (required, "1") == 0;
}

inline bool displayIsAvailable()
{
    const char* display = std::getenv ("DISPLAY");
    return display != nullptr && *display != '\0';
}

#define SIVO_NEEDS_DISPLAY()                                                                     \
    do                                                                                           \
    {                                                                                            \
        if (! displayIsAvailable())                                                              \
        {                                                                                        \
            if (displayIsRequired())                                                             \
                FAIL() << "no X display, but SIVO_TESTS_NEED_DISPLAY=1 asks for one";            \
            GTEST_SKIP() << "needs an X display (the test command provides one with Xvfb)";      \
        }                                                                                        \
    } while (false)
