#pragma once

// Single-cycle table reader. The table is passed on every call, so switching tables keeps the phase.
class WavetableOscillator
{
public:
    static constexpr int tableSize = 256;

    explicit WavetableOscillator (double sampleRate);

    void setSampleRate (double rate);

    // Advances one output sample at frequency (Hz) and returns the interpolated table value.
    float nextSample (const float* table, double frequency)
    {
        phase += frequency * phaseIncrementPerHertz;
        // wrapPhase, with each case tested only where it can arise.
        if (phase >= tableSize)
        {
            phase -= tableSize;
            if (! (phase < tableSize))
                wrapFar();
        }
        else if (! (phase >= 0.0))
        {
            wrapFar();
        }

        const int i = (int) phase;
        const float frac = (float) (phase - i);
        return (1.0f - frac) * table[i] + frac * table[(i + 1) & (tableSize - 1)];
    }

    double getPhase() const { return phase; }
    void setPhase (double newPhase) { phase = newPhase; wrapPhase(); }
    double getSampleRate() const { return sampleRate; }

private:
    void wrapPhase();
    void wrapFar();

    double sampleRate = 44100.0;
    double phaseIncrementPerHertz = tableSize / 44100.0;
    double phase = 0.0;
};
