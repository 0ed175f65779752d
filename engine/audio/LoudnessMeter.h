#pragma once

#include <span>

namespace Engine {

// Measures a mono sound as a listener hears it: loudness weighted for the ear (a high
// shelf above ~1.7 kHz and a high-pass below ~40 Hz, on the LUFS scale), how much of its
// energy sits low, where a phone's speaker gives nothing, and how much in a band (the
// 1-5 kHz presence that makes a sound bright).
class LoudnessMeter {
public:
    // The loudest 100 ms of the sound (windows every 10 ms), in LUFS as one channel;
    // -inf for silence. A 997 Hz sine of peak 1 reads -3.0.
    static double LoudestMomentary(std::span<const float> samples, int sampleRate, double windowSeconds = 0.1);
    // The share (0..1) of the sound's energy below `frequency`, measured through a
    // fourth-order low-pass there; 0 for silence.
    static double ShareOfEnergyBelow(std::span<const float> samples, int sampleRate, double frequency);
    // The share (0..1) of the sound's energy between `low` and `high` (a fourth-order
    // high-pass at `low`, then a fourth-order low-pass at `high`); 0 for silence.
    static double ShareOfEnergyBetween(std::span<const float> samples, int sampleRate, double low, double high);
};

}  // namespace Engine
