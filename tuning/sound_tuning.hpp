#pragma once
// How strongly the microphone drives the picture: six plain numbers, copied by value.
// The sliders of the SOUND tab edit it; the sound mapping reads it on every tick.
#include <optional>
#include <string>

namespace spiral {

struct SoundTuning {
    double sensitivity = 1.0;  // gain on loudness before the mapping
    double spin = 0.12;        // palette phase per unit of loudness
    double hue = 1.0;          // how far voice pitch shifts the palette
    double glowBoost = 2.5;    // how much treble flares the glow
    double shockwave = 0.6;    // how much bass deepens the relief
    double response = 1.0;     // speed of every smoothing

    friend bool operator==(const SoundTuning&, const SoundTuning&) = default;
};

// JSON text with all six keys, or nothing when a field is not finite (JSON has no NaN).
std::optional<std::string> encodeSoundTuningJson(const SoundTuning& tuning);
// Needs all six keys as finite numbers (integers accepted, extra keys ignored).
std::optional<SoundTuning> decodeSoundTuningJson(const std::string& text);

}  // namespace spiral
