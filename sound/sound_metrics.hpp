#pragma once
// One buffer's analysis as the picture follows it. The stopped state is the
// default-constructed record.
#include <optional>

namespace spiral {

struct SoundMetrics {
    double rms = 0.0;               // loudness, smoothed and normalised, 0…1
    std::optional<double> pitchHz;  // a multiple of the bin width; none without a clear peak
    double trebleEnergy = 0.0;      // 2–8 kHz band, normalised, 0…1
    double bassEnergy = 0.0;        // 60–250 Hz band, normalised, 0…1

    friend bool operator==(const SoundMetrics&, const SoundMetrics&) = default;
};

}  // namespace spiral
