#pragma once

#include <cstdint>

// The channel's white-noise source: a seeded xorshift64* generator, one draw per voice per frame.
// Deterministic, lock-free and cheap; the voices share it in their render order.
class NoiseGenerator
{
public:
    static constexpr uint64_t defaultSeed = 0x5EED5151C0FFEE01ull;

    explicit NoiseGenerator (uint64_t seed = defaultSeed) { reseed (seed); }

    void reseed (uint64_t seed) { state = seed != 0 ? seed : defaultSeed; }

    uint32_t nextInteger()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return (uint32_t) ((state * 0x2545F4914F6CDD1Dull) >> 32);
    }

    // Uniform over [-1, 1) in steps of 1/32000: (r mod 64000) / 32000 - 1. The quotient is formed
    // as a double product rounded once to float, which gives the float division's result for
    // every one of the 64000 numerators (checked exhaustively) without a division.
    static float noiseOf (uint32_t r) { return (float) ((double) (r % 64000u) * (1.0 / 32000.0)) - 1.0f; }

private:
    uint64_t state = defaultSeed;
};
