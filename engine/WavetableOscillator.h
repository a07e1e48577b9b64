#pragma once

// Single-cycle table reader. The table is passed on every call, so switching tables keeps the phase.
// Its steps are also the voices' lane loop's, which runs them for many oscillators side by side.
class WavetableOscillator
{
public:
    static constexpr int tableSize = 256;

    explicit WavetableOscillator (double sampleRate);

    void setSampleRate (double rate);

    // Advances one output sample at frequency (Hz) and returns the interpolated table value.
    float nextSample (const float* table, double frequency)
    {
        double wrapped;
        phase = wrapOnce (phase + frequency * phaseIncrementPerHertz, wrapped);
        if (! inTable (phase))
            phase = wrapFar (phase);
        return read (table, phase);
    }

    // A phase after one step, wrapped by one table length (all a step shorter than the table
    // needs); `wrapped` receives the phase less one length, formed in any case so that a loop
    // over many phases can select without branching.
    static double wrapOnce (double phase, double& wrapped)
    {
        wrapped = phase - tableSize;
        return phase >= tableSize ? wrapped : phase;
    }
    static bool inTable (double phase) { return (phase >= 0.0) & (phase < tableSize); }
    // The wrap for phases one subtraction cannot bring back (huge, negative or not finite): one
    // fmod, and 0 when no meaningful position is left.
    static double wrapFar (double phase);

    // Linear interpolation at a phase in [0, 256), from the last sample round to the first.
    static float read (const float* table, double phase) { return read (table, (int) phase, (float) (phase - (int) phase)); }
    static float read (const float* table, int index, float frac)
    {
        return (1.0f - frac) * table[index] + frac * table[(index + 1) & (tableSize - 1)];
    }

    double getPhase() const { return phase; }
    void setPhase (double newPhase)
    {
        double wrapped;
        phase = wrapOnce (newPhase, wrapped);
        if (! inTable (phase))
            phase = wrapFar (phase);
    }
    double getSampleRate() const { return sampleRate; }

private:
    double sampleRate = 44100.0;
    double phaseIncrementPerHertz = tableSize / 44100.0;
    double phase = 0.0;
};
