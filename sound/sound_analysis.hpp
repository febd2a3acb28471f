#pragma once
// The per-buffer analysis of microphone audio: RMS, a Hann-windowed 2048-point
// real FFT, bass/vocal/treble band energies, a peak-picking pitch, and loudness
// and energies normalised against floors and peaks that adapt to the room.
//
// Qt-free and single-threaded: while capture runs only the capture thread calls
// process(); reset() runs only after that thread has been joined.
#include <array>
#include <cstddef>
#include <optional>

#include "sound/real_fft.hpp"
#include "sound/sound_metrics.hpp"

namespace spiral {

struct FrequencyBand {
    double lower;  // hertz
    double upper;  // hertz
};

class SoundAnalysis {
public:
    static constexpr FrequencyBand vocalRange{80.0, 1000.0};
    static constexpr FrequencyBand bassRange{60.0, 250.0};
    static constexpr FrequencyBand trebleRange{2000.0, 8000.0};
    static constexpr std::size_t fftSize = RealFft::size;
    static constexpr double floorAdaptRate = 0.01;       // per buffer
    static constexpr double rmsSmoothingFactor = 0.35;   // per buffer
    static constexpr double peakDecay = 0.985;           // per buffer

    // Adaptation state at the start of every run.
    static constexpr double initialRmsPeak = 0.02;
    static constexpr double initialBassPeak = 0.001;
    static constexpr double initialTreblePeak = 0.001;
    static constexpr double initialRmsFloor = 0.001;
    static constexpr double initialBassFloor = 0.0002;
    static constexpr double initialTrebleFloor = 0.0002;

    SoundAnalysis();

    // Analyses one buffer of mono samples (full scale ±1) at `sampleRate` hertz and
    // returns what to publish. An empty buffer, a rate that is not a positive
    // finite number, or a buffer holding a non-finite sample is skipped (nullopt,
    // state unchanged) so one bad sample cannot poison the adaptation for the rest
    // of the run. Samples beyond full scale count as full scale.
    std::optional<SoundMetrics> process(const float* samples, std::size_t frames, double sampleRate);

    // Back to the initial peaks, floors and smoothing.
    void reset();

    // Mean squared magnitude over the bins of `band` (both ends inclusive).
    static double bandEnergy(FrequencyBand band, double binHz, const std::array<float, RealFft::bins>& magnitudes);
    // The strongest bin of the vocal band times binHz, when it stands clear of the
    // band's mean `vocal`; ties keep the lower bin.
    static std::optional<double> detectPitch(double binHz, double vocal, const std::array<float, RealFft::bins>& magnitudes);

    const std::array<float, fftSize>& window() const { return window_; }
    // The squared magnitudes of the last processed buffer.
    const std::array<float, RealFft::bins>& magnitudes() const { return fft_.magnitudes(); }
    double smoothedRms() const { return smoothedRms_; }
    double rmsPeak() const { return rmsPeak_; }
    double rmsFloor() const { return rmsFloor_; }

private:
    std::array<float, fftSize> window_{};
    RealFft fft_;
    double rmsPeak_ = initialRmsPeak;
    double bassPeak_ = initialBassPeak;
    double treblePeak_ = initialTreblePeak;
    double rmsFloor_ = initialRmsFloor;
    double bassFloor_ = initialBassFloor;
    double trebleFloor_ = initialTrebleFloor;
    double smoothedRms_ = 0.0;
};

}  // namespace spiral
