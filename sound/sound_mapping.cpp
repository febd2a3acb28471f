#include "sound/sound_mapping.hpp"

#include <algorithm>
#include <cmath>

namespace spiral {
namespace {

using C = SoundMappingConstants;

// An analyser value times the sensitivity, held to 0…1; non-finite counts as 0.
double gained(double value, double sensitivity) {
    const double v = value * sensitivity;
    if (!std::isfinite(v)) return 0.0;
    return std::clamp(v, 0.0, 1.0);
}

double eased(double value, double target, double k) {
    const double next = value + (target - value) * k;
    return std::isfinite(next) ? next : value;
}

}  // namespace

double pitchPosition(double pitchHz) {
    if (!(pitchHz > C::vocalPitchLower)) return 0.0;
    return std::log(std::min(pitchHz, C::vocalPitchUpper) / C::vocalPitchLower) /
           std::log(C::vocalPitchUpper / C::vocalPitchLower);
}

double easingFraction(double rate, double response, double dt) {
    const double k = rate * response * dt;
    if (!(k > 0.0)) return 0.0;  // also NaN
    return std::min(k, 1.0);
}

SoundOutputs stepSoundOutputs(const SoundOutputs& current, const SoundMetrics& metrics,
                              const SoundTuning& tuning, double dt) {
    SoundOutputs next = current;

    const double loudnessTarget = gained(metrics.rms, tuning.sensitivity) * tuning.spin;
    const double loudnessRate = loudnessTarget > current.soundVolumeDisplacement ? C::soundSpinAttackRate
                                                                                 : C::soundSpinReleaseRate;
    next.soundVolumeDisplacement = eased(current.soundVolumeDisplacement, loudnessTarget,
                                         easingFraction(loudnessRate, tuning.response, dt));

    // Without a pitch the hue holds where the last voice left it.
    if (metrics.pitchHz && std::isfinite(*metrics.pitchHz)) {
        const double target = pitchPosition(*metrics.pitchHz) * tuning.hue;
        next.soundHueAnchorShift = eased(current.soundHueAnchorShift, target,
                                         easingFraction(C::soundHueSmoothingRate, tuning.response, dt));
    }

    const double treble = gained(metrics.trebleEnergy, tuning.sensitivity);
    const double glowTarget = 1.0 + tuning.glowBoost * std::pow(treble, C::soundGlowExponent);
    next.soundGlowIntensity = eased(current.soundGlowIntensity, glowTarget,
                                    easingFraction(C::soundGlowSmoothingRate, tuning.response, dt));

    const double reliefTarget = gained(metrics.bassEnergy, tuning.sensitivity) * tuning.shockwave;
    next.soundReliefDramaBoost = eased(current.soundReliefDramaBoost, reliefTarget,
                                       easingFraction(C::soundReliefSmoothingRate, tuning.response, dt));
    return next;
}

namespace {

// The smallest move of each output that can change a colour byte, from the steepest
// colouring the app can be set to: half a byte step (0.5 / 255) over the output's
// steepest effect on a colour (0...1).
//  - phase: a 256-entry palette whose neighbours differ by a full channel (random
//    palettes) moves 256 per cycle; the relief pass scales a colour by at most 2.2
//    (lit 1 plus half the highest shine, 1.2): 0.5 / 255 / 563 = 3.5e-6 cycles.
//  - glow gain: glow strength at most 2, glow colour at most 1, relief 2.2:
//    0.5 / 255 / 4.4 = 4.5e-4.
//  - relief drama: the highlight (a 16th power of the lit normal, shine up to 2.4)
//    changes about 100 times as fast as the drama: 0.5 / 255 / 100 = 2e-5.
// Each bound is rounded down once more for safety.
constexpr double kVisiblePhase = 2e-6;
constexpr double kVisibleGlowGain = 2e-4;
constexpr double kVisibleDrama = 1e-5;

bool moved(double painted, double now, double visible) {
    // A value that is no longer (or not yet) finite has changed in any case.
    return !(std::fabs(now - painted) < visible);
}

}  // namespace

bool soundOutputsMovedVisibly(const SoundOutputs& painted, const SoundOutputs& now) {
    // Loudness and pitch both turn the palette: only their sum reaches the colours.
    const double paintedPhase = painted.soundVolumeDisplacement + painted.soundHueAnchorShift;
    const double nowPhase = now.soundVolumeDisplacement + now.soundHueAnchorShift;
    return moved(paintedPhase, nowPhase, kVisiblePhase) ||
           moved(painted.soundGlowIntensity, now.soundGlowIntensity, kVisibleGlowGain) ||
           moved(painted.soundReliefDramaBoost, now.soundReliefDramaBoost, kVisibleDrama);
}

}  // namespace spiral
