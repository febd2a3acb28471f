#pragma once
// One tick of sound-reactive mode: the latest analysis eases four picture values
// toward targets derived from it. Pure, Qt-free; the controller copies the result
// into its own sound state and recolours.
#include "sound/sound_metrics.hpp"
#include "tuning/sound_tuning.hpp"

namespace spiral {

struct SoundOutputs {
    double soundVolumeDisplacement = 0.0;  // palette phase from loudness, cycles
    double soundHueAnchorShift = 0.0;      // palette phase from pitch, cycles
    double soundGlowIntensity = 1.0;       // glow gain from treble, 1 neutral
    double soundReliefDramaBoost = 0.0;    // added to the relief drama from bass

    friend bool operator==(const SoundOutputs&, const SoundOutputs&) = default;
};

struct SoundMappingConstants {
    static constexpr double soundSpinAttackRate = 7.0;   // per second, loudness rising
    static constexpr double soundSpinReleaseRate = 2.2;  // per second, loudness falling
    static constexpr double vocalPitchLower = 80.0;      // hertz, maps to 0
    static constexpr double vocalPitchUpper = 1000.0;    // hertz, maps to 1
    static constexpr double soundHueSmoothingRate = 4.0;
    static constexpr double soundGlowExponent = 1.6;
    static constexpr double soundGlowSmoothingRate = 6.0;
    static constexpr double soundReliefSmoothingRate = 8.0;
};

// Where a pitch sits between 80 Hz (0) and 1000 Hz (1) on a log scale; clamped.
double pitchPosition(double pitchHz);

// The fraction of the way an eased value moves in one tick, 0…1, so no tick
// overshoots its target and a negative or non-finite rate freezes the value.
double easingFraction(double rate, double response, double dt);

// The outputs after one tick of `dt` seconds (at most 0.25 in practice).
// Every output stays finite: a gain from `sensitivity` is held to 0…1 and an
// output that would stop being finite keeps its previous value.
SoundOutputs stepSoundOutputs(const SoundOutputs& current, const SoundMetrics& metrics,
                              const SoundTuning& tuning, double dt);

// Whether a picture coloured with `painted` would look different coloured with `now`:
// some output has moved far enough to change a colour byte somewhere (bounds in
// sound_mapping.cpp). Smaller moves are left to add up, so silence costs no recolour.
bool soundOutputsMovedVisibly(const SoundOutputs& painted, const SoundOutputs& now);

}  // namespace spiral
