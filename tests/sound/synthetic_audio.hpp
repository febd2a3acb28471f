#pragma once
// Generated test signals and a plain reference DFT.
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

namespace spiral::test {

inline std::vector<float> sine(double hz, double amplitude, double sampleRate, std::size_t frames, double phase = 0.0) {
    std::vector<float> samples(frames);
    for (std::size_t n = 0; n < frames; ++n) {
        samples[n] = static_cast<float>(
            amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(n) / sampleRate + phase));
    }
    return samples;
}

// Deterministic white noise in ±amplitude (a small LCG, so runs repeat exactly).
inline std::vector<float> noise(double amplitude, std::size_t frames, unsigned seed = 12345) {
    std::vector<float> samples(frames);
    unsigned state = seed;
    for (float& s : samples) {
        state = state * 1664525u + 1013904223u;
        s = static_cast<float>(amplitude * (static_cast<double>(state >> 8) / 8388608.0 - 1.0));
    }
    return samples;
}

// 4·|X[k]|² of the textbook DFT of x·w over `size` points, zero-padded.
inline double referenceMagnitude(const std::vector<float>& x, const float* window, std::size_t size, std::size_t k) {
    std::complex<double> sum = 0.0;
    for (std::size_t n = 0; n < size && n < x.size(); ++n) {
        const double angle = -2.0 * std::numbers::pi * static_cast<double>(k * n) / static_cast<double>(size);
        sum += static_cast<double>(x[n] * window[n]) * std::polar(1.0, angle);
    }
    return 4.0 * std::norm(sum);
}

}  // namespace spiral::test
