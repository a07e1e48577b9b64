#pragma once

// Level of a gain in dB; −100 for silence (at or below 0.00001).
float gainToDecibels (float gain);
