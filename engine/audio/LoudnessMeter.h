#pragma once

#include <span>

namespace Engine {

// Measures a mono sound as a listener hears it: loudness weighted for the ear (a high
// shelf above ~1.7 kHz and a high-pass below ~40 Hz, on the LUFS scale) and how much of its
// energy sits low, where a phone's speaker gives nothing.
class LoudnessMeter {
public:
    // The loudest 100 ms of the sound (windows every 10 ms), in LUFS as one channel;
    // -inf for silence. A 997 Hz sine of peak 1 reads -3.0.
    static double LoudestMomentary(std::span<const float> samples, int sampleRate, double windowSeconds = 0.1);
    // The share (0..1) of the sound's energy below `frequency`, measured through a
    // fourth-order low-pass there; 0 for silence.
    static double ShareOfEnergyBelow(std::span<const float> samples, int sampleRate, double frequency);
};

}  // namespace Engine
