// One 2048-frame buffer through the whole per-buffer analysis (RMS, window, FFT,
// bands, pitch, adaptation), as the capture thread runs it. Counter buffers_per_s;
// real time needs 48000 / 2048 = 23.4 buffers per second at 48 kHz.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "sound/sound_analysis.hpp"

namespace spiral {
namespace {

void BM_SoundAnalysis(benchmark::State& state) {
    constexpr double rate = 48000.0;
    // A voice-like mix, so the pitch search and all bands see energy.
    std::vector<float> buffer(2048);
    for (std::size_t n = 0; n < buffer.size(); ++n) {
        const double t = static_cast<double>(n) / rate;
        buffer[n] = static_cast<float>(0.4 * std::sin(2.0 * std::numbers::pi * 220.0 * t) +
                                       0.1 * std::sin(2.0 * std::numbers::pi * 3300.0 * t) +
                                       0.2 * std::sin(2.0 * std::numbers::pi * 90.0 * t));
    }
    SoundAnalysis analysis;
    for (auto _ : state) {
        auto metrics = analysis.process(buffer.data(), buffer.size(), rate);
        benchmark::DoNotOptimize(metrics);
    }
    state.counters["buffers_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_SoundAnalysis);

}  // namespace
}  // namespace spiral
