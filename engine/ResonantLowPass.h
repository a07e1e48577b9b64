#pragma once

// Two-pole resonant low-pass (bilinear transform) whose cutoff glides towards a per-frame target.
// Coefficients and history are double precision: at low cutoffs single precision audibly moves
// the gain.
struct ResonantLowPass
{
    static constexpr double lowestCutoff = 60.0;
    static constexpr double highestCutoff = 15000.0;
    // Keeps the cutoff clear of half the sample rate at low host rates, where the formula stops
    // being a stable low-pass.
    static constexpr double highestCutoffPerRate = 0.45;

    float smoothingDivisor = 100.0f;
    double smoothedCutoff = -1.0;  // negative: no cutoff yet, the next target is taken at once
    double damping = 1.0;
    double sampleRate = 44100.0;
    double a0 = 0.0, a1 = 0.0, a2 = 0.0, b1 = 0.0, b2 = 0.0;
    double c = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    void setSampleRate (double rate);
    // History cleared, cutoff forgotten (the next frame takes its target directly).
    void restart();
    // Upper bound of the cutoff at this sample rate.
    double cutoffCeiling() const;
    double clampCutoff (double target) const;
    // One frame: glide towards the target, recompute the coefficients, filter one sample.
    float process (double target, double newDamping, float x);

    // cot (x) for 0 < x < pi/2 to about 1e-12, in place of 1 / tan (x).
    static double cotangent (double x);

private:
    double coefficientCutoff = -1.0;
    double coefficientDamping = -1.0;
};
