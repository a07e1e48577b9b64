// A channel whose construction fails part way leaves nothing behind: every allocation that the
// constructor makes is made to fail in turn, and each time the live allocations return to where
// they were. (The sanitizer build's leak check also covers the C allocations.)
#include "InstrumentChannel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

namespace
{
long allocationsMade = 0;
long failingAllocation = -1;  // the number of the allocation to fail, counted from 0; -1 none
long liveAllocations = 0;

void* allocate (std::size_t size, std::size_t alignment)
{
    if (failingAllocation >= 0 && allocationsMade++ == failingAllocation)
        throw std::bad_alloc();
    if (failingAllocation < 0)
        ++allocationsMade;
    size = size == 0 ? 1 : size;
    void* p = alignment <= alignof (std::max_align_t)
                  ? std::malloc (size)
                  : std::aligned_alloc (alignment, (size + alignment - 1) / alignment * alignment);
    if (p == nullptr)
        throw std::bad_alloc();
    ++liveAllocations;
    return p;
}

void release (void* p) noexcept
{
    if (p == nullptr)
        return;
    --liveAllocations;
    std::free (p);
}
} // namespace

void* operator new (std::size_t size) { return allocate (size, alignof (std::max_align_t)); }
void* operator new[] (std::size_t size) { return allocate (size, alignof (std::max_align_t)); }
void* operator new (std::size_t size, std::align_val_t a) { return allocate (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocate (size, (std::size_t) a); }
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }

TEST (InstrumentChannelConstruction, AFailedAllocationLeavesNothingBehind)
{
    allocationsMade = 0;
    const long liveBefore = liveAllocations;
    {
        std::unique_ptr<InstrumentChannel> channel (new InstrumentChannel (nullptr, nullptr, 44100.0f));
    }
    const long allocations = allocationsMade;
    ASSERT_GT (allocations, InstrumentChannel::voiceCount);  // the channel, its lanes and voices, the pool
    ASSERT_EQ (liveAllocations, liveBefore);

    int failures = 0, leaks = 0;
    for (long k = 0; k < allocations; ++k)
    {
        bool threw = false;
        const long live = liveAllocations;
        allocationsMade = 0;
        failingAllocation = k;
        try
        {
            std::unique_ptr<InstrumentChannel> channel (new InstrumentChannel (nullptr, nullptr, 44100.0f));
        }
        catch (const std::bad_alloc&)
        {
            threw = true;
        }
        failingAllocation = -1;
        failures += threw ? 1 : 0;
        leaks += liveAllocations != live ? 1 : 0;
    }
    EXPECT_EQ (failures, allocations) << "every failed allocation is reported by a throw";
    EXPECT_EQ (leaks, 0) << "constructions that failed and left allocations behind";
}
