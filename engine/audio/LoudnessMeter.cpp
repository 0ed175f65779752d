/*
 * Weighs a sound's energy through chains of second-order filters. The builder functions work out
 * coefficients for the given sample rate, and the Section that carries them also remembers its
 * last two inputs and outputs. That is why every measurement builds a fresh chain and feeds it the
 * samples in order. The loudness reading squares the weighted signal and looks for its strongest
 * window, while the two share readings compare filtered with unfiltered energy over the whole
 * sound.
 */
#include "engine/audio/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace Engine {

namespace {

// The formula takes the leading feedback coefficient as 1, which is why the builders divide by a0.
// With the defaults, the input passes through unchanged.
struct Section {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double Process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The ear's weighting, drawn from its analogue shape so it holds at any sample rate:
// a +4 dB shelf over the treble, then a gentle cut of the deep bass.
Section TrebleShelf(double sampleRate) {
    const double k = std::tan(std::numbers::pi * 1681.974450955533 / sampleRate);
    const double q = 0.7071752369554196;
    // The gain is 1 in the deep bass and vh = 10^(4/20), about 1.585, at the top; vb, close to the
    // square root of vh, shapes the slope between.
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    Section s;
    s.b0 = (vh + vb * k / q + k * k) / a0;
    s.b1 = 2.0 * (k * k - vh) / a0;
    s.b2 = (vh - vb * k / q + k * k) / a0;
    s.a1 = 2.0 * (k * k - 1.0) / a0;
    s.a2 = (1.0 - k / q + k * k) / a0;
    return s;
}

Section BassCut(double sampleRate) {
    const double k = std::tan(std::numbers::pi * 38.13547087602444 / sampleRate);
    const double q = 0.5003270373238773;
    const double a0 = 1.0 + k / q + k * k;
    Section s;
    // These sum to 0, so a constant offset is removed. They stay undivided by a0, which leaves the
    // top a gain of a0, about 1.005 at 48 kHz.
    s.b0 = 1.0;
    s.b1 = -2.0;
    s.b2 = 1.0;
    s.a1 = 2.0 * (k * k - 1.0) / a0;
    s.a2 = (1.0 - k / q + k * k) / a0;
    return s;
}

// A Butterworth low-pass section (the cookbook's form, bilinear with prewarping).
Section LowPass(double cutoff, double q, double sampleRate) {
    const double w = 2.0 * std::numbers::pi * cutoff / sampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    Section s;
    s.b0 = (1.0 - std::cos(w)) / 2.0 / a0;
    s.b1 = (1.0 - std::cos(w)) / a0;
    s.b2 = s.b0;
    s.a1 = -2.0 * std::cos(w) / a0;
    s.a2 = (1.0 - alpha) / a0;
    return s;
}

Section HighPass(double cutoff, double q, double sampleRate) {
    const double w = 2.0 * std::numbers::pi * cutoff / sampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    Section s;
    // Mirrors the low-pass with 1 + cos(w) and a negative middle term: the gain is 0 at zero
    // frequency and 1 at half the sample rate.
    s.b0 = (1.0 + std::cos(w)) / 2.0 / a0;
    s.b1 = -(1.0 + std::cos(w)) / a0;
    s.b2 = s.b0;
    s.a1 = -2.0 * std::cos(w) / a0;
    s.a2 = (1.0 - alpha) / a0;
    return s;
}

// The two sections of a fourth-order Butterworth filter.
constexpr double kButterworthQ1 = 0.5411961;
constexpr double kButterworthQ2 = 1.3065630;

}  // namespace

double LoudnessMeter::LoudestMomentary(std::span<const float> samples, int sampleRate, double windowSeconds) {
    if (samples.empty() || sampleRate <= 0) return -std::numeric_limits<double>::infinity();
    Section shelf = TrebleShelf(sampleRate), cut = BassCut(sampleRate);
    // Running sums of the weighted power, so every window costs two look-ups.
    std::vector<double> sum(samples.size() + 1, 0.0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double y = cut.Process(shelf.Process(samples[i]));
        sum[i + 1] = sum[i] + y * y;
    }
    const auto window = std::max<std::size_t>(1, static_cast<std::size_t>(windowSeconds * sampleRate));
    const auto hop = std::max<std::size_t>(1, static_cast<std::size_t>(0.01 * sampleRate));
    // A sound shorter than a window counts as padded with silence.
    double loudest = 0.0;
    // Ends at the first window that touches the last sample. At 48 kHz, 5000 samples give windows
    // 0-4800 and 480-5000; the second holds 4520 samples but is still divided by 4800.
    for (std::size_t start = 0;; start += hop) {
        const std::size_t end = std::min(start + window, samples.size());
        loudest = std::max(loudest, (sum[end] - sum[start]) / static_cast<double>(window));
        if (end == samples.size()) break;
    }
    if (loudest <= 0.0) return -std::numeric_limits<double>::infinity();
    // A sine of peak 1 has a mean power of 0.5, or -3.01 dB; near 1 kHz the weighting adds about
    // 0.69 dB, which the offset takes back.
    return -0.691 + 10.0 * std::log10(loudest);
}

double LoudnessMeter::ShareOfEnergyBelow(std::span<const float> samples, int sampleRate, double frequency) {
    Section first = LowPass(frequency, kButterworthQ1, sampleRate);
    Section second = LowPass(frequency, kButterworthQ2, sampleRate);
    double total = 0.0, low = 0.0;
    for (float sample : samples) {
        const double y = second.Process(first.Process(sample));
        total += static_cast<double>(sample) * sample;
        low += y * y;
    }
    // The cap keeps rounding from lifting the share above 1, and silence never reaches the
    // division.
    return total > 0.0 ? std::min(low / total, 1.0) : 0.0;
}

double LoudnessMeter::ShareOfEnergyBetween(std::span<const float> samples, int sampleRate, double low, double high) {
    Section filters[] = {HighPass(low, kButterworthQ1, sampleRate), HighPass(low, kButterworthQ2, sampleRate),
                         LowPass(high, kButterworthQ1, sampleRate), LowPass(high, kButterworthQ2, sampleRate)};
    double total = 0.0, band = 0.0;
    for (float sample : samples) {
        double y = sample;
        // By reference, because a copied filter would lose its history after each sample.
        for (auto& filter : filters) y = filter.Process(y);
        total += static_cast<double>(sample) * sample;
        band += y * y;
    }
    return total > 0.0 ? std::min(band / total, 1.0) : 0.0;
}

}  // namespace Engine
