// The filter's coefficients against the bilinear formula with the library tangent, up to a cutoff
// just below half the rate.
#include "ResonantLowPass.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (ResonantLowPass, CoefficientsMatchTheTangentFormAndStayStableUpToHalfTheRate)
{
    struct Case { double rate, cutoff; };
    // From a low cutoff at a high rate to 15000 Hz just above 30000 Hz, where pi fc / fs nears pi / 2.
    for (const Case& k : { Case { 96000.0, 60.0 }, Case { 44100.0, 1000.0 }, Case { 44100.0, 15000.0 },
                           Case { 30000.0, 13500.0 }, Case { 32000.0, 15000.0 }, Case { 31000.0, 15000.0 },
                           Case { 30001.0, 15000.0 } })
    {
        for (double damping : { 0.04, 1.0, 2.97 })
        {
            const double c = 1.0 / std::tan (3.14159265358979323846 * k.cutoff / k.rate);
            const double a0 = 1.0 / (1.0 + damping * c + c * c);
            const double b1 = 2.0 * (1.0 - c * c) * a0;
            const double b2 = (1.0 - damping * c + c * c) * a0;
            double fa0, fb1, fb2;
            ResonantLowPass::coefficientsFor (3.14159265358979323846 / k.rate, k.cutoff, damping, fa0, fb1, fb2);
            EXPECT_NEAR (fa0, a0, 2e-12) << k.cutoff << " Hz at " << k.rate << " Hz, damping " << damping;
            EXPECT_NEAR (fb1, b1, 2e-12) << k.cutoff << " Hz at " << k.rate << " Hz, damping " << damping;
            EXPECT_NEAR (fb2, b2, 2e-12) << k.cutoff << " Hz at " << k.rate << " Hz, damping " << damping;
            // Both poles inside the unit circle.
            EXPECT_LT (std::fabs (fb2), 1.0);
            EXPECT_LT (std::fabs (fb1), 1.0 + fb2);
        }
    }
}
