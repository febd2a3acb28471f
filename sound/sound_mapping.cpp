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

}  // namespace spiral
