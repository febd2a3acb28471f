/*
 * Turns a block of samples into loudness, pitch, treble and bass. process() measures the level,
 * windows and transforms the samples, averages the magnitudes over frequency bands, then scales
 * each level between a floor and a peak that follow the sound. Those floors, peaks and the
 * smoothed level carry over between calls, so results depend on earlier blocks until reset()
 * restores the starting values.
 */
#include "sound/sound_analysis.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spiral {
namespace {

constexpr std::size_t lastBin = RealFft::bins - 1;

double normalised(double value, double floor, double peak) {
    // With floor 0.1 and peak 0.5, a value of 0.3 gives 0.2 / 0.4 = 0.5. The lower limit on the
    // divisor avoids dividing by zero when the peak is not above the floor.
    return std::min(std::max(value - floor, 0.0) / std::max(peak - floor, 0.0001), 1.0);
}

// trunc(hz / binHz) as a bin index, never negative; huge quotients saturate.
std::size_t binAt(double hz, double binHz) {
    const double bin = std::trunc(hz / binHz);
    // Written as a negation so that NaN also ends up at bin 0.
    if (!(bin > 0.0)) return 0;
    if (bin >= static_cast<double>(RealFft::bins)) return RealFft::bins;
    return static_cast<std::size_t>(bin);
}

}  // namespace

SoundAnalysis::SoundAnalysis() {
    // The normalised Hann window: 0.8165 ≈ √(2/3), so its mean square is 1.
    for (std::size_t n = 0; n < fftSize; ++n) {
        const double phase = 2.0 * std::numbers::pi * static_cast<double>(n) / static_cast<double>(fftSize);
        window_[n] = static_cast<float>(0.8165 * (1.0 - std::cos(phase)));
    }
}

void SoundAnalysis::reset() {
    rmsPeak_ = initialRmsPeak;
    bassPeak_ = initialBassPeak;
    treblePeak_ = initialTreblePeak;
    rmsFloor_ = initialRmsFloor;
    bassFloor_ = initialBassFloor;
    trebleFloor_ = initialTrebleFloor;
    smoothedRms_ = 0.0;
}

double SoundAnalysis::bandEnergy(FrequencyBand band, double binHz, const std::array<float, RealFft::bins>& magnitudes) {
    const std::size_t lo = binAt(band.lower, binHz);
    const std::size_t hi = std::min(binAt(band.upper, binHz), lastBin);
    // A band wholly above the spectrum has lo at 1024 and hi cut to 1023, so it counts as silent.
    if (hi < lo) return 0.0;
    float sum = 0.0f;  // single precision in index order, as the thresholds expect
    for (std::size_t k = lo; k <= hi; ++k) sum += magnitudes[k];
    return static_cast<double>(sum) / static_cast<double>(hi - lo + 1);
}

std::optional<double> SoundAnalysis::detectPitch(double binHz, double vocal,
                                                 const std::array<float, RealFft::bins>& magnitudes) {
    // Starts at bin 1 at the lowest, because element 0 mixes DC with Nyquist and is no pitch.
    const std::size_t lowBin = std::max<std::size_t>(1, binAt(vocalRange.lower, binHz));
    const std::size_t highBin = std::min(binAt(vocalRange.upper, binHz), lastBin);
    if (highBin <= lowBin) return std::nullopt;
    std::size_t best = lowBin;
    for (std::size_t k = lowBin + 1; k <= highBin; ++k) {
        if (magnitudes[k] > magnitudes[best]) best = k;
    }
    // The strongest bin must stand well above the band's average, and the small constant keeps
    // silence from yielding a pitch.
    if (!(static_cast<double>(magnitudes[best]) > 3.0 * vocal + 0.00005)) return std::nullopt;
    // Pitch comes in whole bins: at 44100 Hz a bin is about 21.5 Hz wide, so bin 10 gives about
    // 215 Hz.
    return static_cast<double>(best) * binHz;
}

std::optional<SoundMetrics> SoundAnalysis::process(const float* samples, std::size_t frames, double sampleRate) {
    if (!samples || frames == 0 || !std::isfinite(sampleRate) || !(sampleRate > 0.0)) return std::nullopt;
    // The whole block is checked before any state changes, since one NaN would stay in the running
    // averages for good.
    for (std::size_t n = 0; n < frames; ++n) {
        if (!std::isfinite(samples[n])) return std::nullopt;
    }

    double sumSquares = 0.0;
    for (std::size_t n = 0; n < frames; ++n) {
        const double x = std::clamp(static_cast<double>(samples[n]), -1.0, 1.0);
        sumSquares += x * x;
    }
    const double rms = std::sqrt(sumSquares / static_cast<double>(frames));

    float* input = fft_.input();
    // Loudness above covers all frames, but only the first fftSize of them are transformed.
    const std::size_t transformed = std::min(frames, fftSize);
    for (std::size_t n = 0; n < transformed; ++n) input[n] = std::clamp(samples[n], -1.0f, 1.0f) * window_[n];
    // Clears what a longer earlier block left in the shared input buffer.
    std::fill(input + transformed, input + fftSize, 0.0f);
    fft_.transform();
    const auto& mags = fft_.magnitudes();

    const double binHz = sampleRate / static_cast<double>(fftSize);
    const double bass = bandEnergy(bassRange, binHz, mags);
    const double treble = bandEnergy(trebleRange, binHz, mags);
    const double vocal = bandEnergy(vocalRange, binHz, mags);
    const std::optional<double> pitch = detectPitch(binHz, vocal, mags);

    smoothedRms_ += (rms - smoothedRms_) * rmsSmoothingFactor;
    // A peak jumps up at once to a louder value and otherwise shrinks by the decay factor, while
    // the floors below move a fraction of the way each block.
    rmsPeak_ = std::max(rmsPeak_ * peakDecay, smoothedRms_);
    bassPeak_ = std::max(bassPeak_ * peakDecay, bass);
    treblePeak_ = std::max(treblePeak_ * peakDecay, treble);
    rmsFloor_ += (smoothedRms_ - rmsFloor_) * floorAdaptRate;
    bassFloor_ += (bass - bassFloor_) * floorAdaptRate;
    trebleFloor_ += (treble - trebleFloor_) * floorAdaptRate;

    // The values are given by position, with treble before bass.
    return SoundMetrics{
        normalised(smoothedRms_, rmsFloor_, rmsPeak_),
        pitch,
        normalised(treble, trebleFloor_, treblePeak_),
        normalised(bass, bassFloor_, bassPeak_),
    };
}

}  // namespace spiral
