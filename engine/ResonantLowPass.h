#pragma once

// Two-pole resonant low-pass (bilinear transform) whose cutoff glides towards a per-frame target.
// Coefficients and history are double precision: at low cutoffs single precision audibly moves
// the gain. A voice keeps one's settings; its cutoff, coefficients and history live in the
// voice's lane, and these are the steps the lane loop runs, branch-free so that it can run them
// for many filters side by side.
struct ResonantLowPass
{
    static constexpr double lowestCutoff = 60.0;
    static constexpr double highestCutoff = 15000.0;
    // At host rates up to this one, 15000 Hz reaches half the rate, where the formula stops being
    // a stable low-pass; there the cutoff is kept to a share of the rate instead.
    static constexpr double highestRateWithLoweredCeiling = 30000.0;
    static constexpr double highestCutoffPerRate = 0.45;
    static constexpr double lowestDamping = 0.04;

    float smoothingDivisor = 100.0f;
    double sampleRate = 44100.0;

    void setSampleRate (double rate);
    // Upper bound of the cutoff at this sample rate.
    double cutoffCeiling() const { return ceiling; }
    static double ceilingAt (double rate)
    {
        return rate <= highestRateWithLoweredCeiling ? rate * highestCutoffPerRate : highestCutoff;
    }
    double getPiOverRate() const { return piOverRate; }
    // The share of the remaining distance the cutoff moves per frame, 1 / smoothing divisor.
    double getGlidePerFrame() const { return 1.0 / (double) smoothingDivisor; }

    // Damping raised to its floor (a damping that is not a number too).
    static float floorDamping (float damping) { return damping > (float) lowestDamping ? damping : (float) lowestDamping; }

    // The target kept to [60 Hz, ceiling]; below 60 Hz (or not a number) the lower bound, which
    // the ceiling caps at low rates.
    static double clampCutoff (double target, double ceiling)
    {
        const double lowest = lowestCutoff < ceiling ? lowestCutoff : ceiling;
        const double bounded = target > ceiling ? ceiling : target;
        return target >= lowestCutoff ? bounded : lowest;
    }

    // The smoothed cutoff one frame on: the target at once when there is no cutoff yet (negative),
    // else the glided value, the given share of the way there. In two halves, so that a loop over
    // many filters forms the glided value for every lane and then selects without branching.
    static double glided (double smoothed, double target, double glidePerFrame)
    {
        return smoothed + (target - smoothed) * glidePerFrame;
    }
    static double glide (double smoothed, double target, double glidedValue) { return smoothed < 0.0 ? target : glidedValue; }

    // The bilinear low-pass with c = cot (pi fc / fs): a0 = 1 / (1 + d c + c^2), b1 = 2 (1 - c^2) a0,
    // b2 = (1 - d c + c^2) a0. Written with c = co / s, so that one division serves all three.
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

    // One sample through the filter (a1 = 2 a0, a2 = a0); the output is kept as a float.
    static float tick (double a0, double b1, double b2, double in, double& x1, double& x2, double& y1, double& y2)
    {
        const double y = a0 * in + (2.0 * a0) * x1 + a0 * x2 - b1 * y1 - b2 * y2;
        x2 = x1;
        x1 = in;
        y2 = y1;
        const float out = (float) y;
        y1 = out;
        return out;
    }

    // tan (x) = x P (x^2) / Q (x^2) for 0 <= x < pi / 2 (the [9/8] Pade form of tan's continued
    // fraction); gives numerator and denominator so that callers divide once. Its cotangent Q / (x P)
    // is within 3e-13 of cot (x) over the whole range, the coefficients within 2e-12, up to a cutoff
    // of 15000 Hz just above 30000 Hz, where x nears pi / 2.
    static void tangentRatio (double x, double& numerator, double& denominator)
    {
        const double q = x * x;
        numerator = x * (34459425.0 + q * (-4729725.0 + q * (135135.0 + q * (-990.0 + q))));
        denominator = 34459425.0 + q * (-16216200.0 + q * (945945.0 + q * (-13860.0 + q * 45.0)));
    }

private:
    double ceiling = highestCutoff;
    double piOverRate = 3.14159265358979323846 / 44100.0;
};
