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
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    void setSampleRate (double rate);
    // History cleared, cutoff forgotten (the next frame takes its target directly).
    void restart();
    // Upper bound of the cutoff at this sample rate.
    double cutoffCeiling() const { return ceiling; }
    double clampCutoff (double target) const
    {
        if (! (target >= lowestCutoff))  // NaN too
            return lowestCutoff < ceiling ? lowestCutoff : ceiling;
        return target > ceiling ? ceiling : target;
    }
    // One frame: glide towards the target, recompute the coefficients, filter one sample.
    float process (double target, double newDamping, float x)
    {
        glide (target, newDamping);
        refreshCoefficients();
        return tick (x);
    }

    // The three steps of process, for callers that interleave several filters.
    void glide (double target, double newDamping)
    {
        if (smoothedCutoff < 0.0)
            smoothedCutoff = target;
        else if (smoothedCutoff != target)
            smoothedCutoff += (target - smoothedCutoff) * glidePerFrame;
        damping = newDamping;
    }

    void refreshCoefficients()
    {
        // A settled cutoff gives the same coefficients again.
        if (smoothedCutoff != coefficientCutoff || damping != coefficientDamping)
            updateCoefficients();
    }

    float tick (float x)
    {
        const double in = x;
        const double y = a0 * in + a1 * x1 + a2 * x2 - b1 * y1 - b2 * y2;
        x2 = x1;
        x1 = in;
        y2 = y1;
        y1 = (float) y;
        return (float) y;
    }

    // The bilinear low-pass with c = cot (pi fc / fs): a0 = 1 / (1 + d c + c^2), b1 = 2 (1 - c^2) a0,
    // b2 = (1 - d c + c^2) a0. Written with c = co / s, so that one division serves all three.
    // Branch-free, so that a loop over many filters can compute them side by side.
    static void coefficientsFor (double piOverRate, double cutoff, double damping, double& a0, double& b1, double& b2)
    {
        double s, co;
        tangentRatio (piOverRate * cutoff, s, co);
        const double ss = s * s, cc = co * co, dcs = damping * co * s;
        const double inverse = 1.0 / (ss + dcs + cc);
        a0 = ss * inverse;
        b1 = 2.0 * (ss - cc) * inverse;
        b2 = (ss - dcs + cc) * inverse;
    }

    // Installs the coefficients coefficientsFor gave for the current cutoff and damping.
    void setCoefficients (double newA0, double newB1, double newB2)
    {
        coefficientCutoff = smoothedCutoff;
        coefficientDamping = damping;
        a0 = newA0;
        a1 = 2.0 * newA0;
        a2 = newA0;
        b1 = newB1;
        b2 = newB2;
    }

    double getPiOverRate() const { return piOverRate; }
    double getGlidePerFrame() const { return glidePerFrame; }

    // tan (x) = x P (x^2) / Q (x^2) for 0 <= x <= 0.45 pi, to about 2e-13 (the [9/8] Pade form of
    // tan's continued fraction); gives numerator and denominator so that callers divide once.
    static void tangentRatio (double x, double& numerator, double& denominator)
    {
        const double q = x * x;
        numerator = x * (34459425.0 + q * (-4729725.0 + q * (135135.0 + q * (-990.0 + q))));
        denominator = 34459425.0 + q * (-16216200.0 + q * (945945.0 + q * (-13860.0 + q * 45.0)));
    }

private:
    void updateCoefficients()
    {
        double newA0, newB1, newB2;
        coefficientsFor (piOverRate, smoothedCutoff, damping, newA0, newB1, newB2);
        setCoefficients (newA0, newB1, newB2);
    }

    double glidePerFrame = 0.01;
    double ceiling = highestCutoff;
    double piOverRate = 3.14159265358979323846 / 44100.0;
    double coefficientCutoff = -1.0;
    double coefficientDamping = -1.0;
};
