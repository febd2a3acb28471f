#pragma once
// The four values that survive a relaunch, moved between the controller and a QSettings store.
#include <memory>
#include <optional>

#include "engine/shading.hpp"
#include "tuning/sound_tuning.hpp"

class QSettings;

namespace spiral {

inline constexpr const char* kAdvancedModeKey = "spiralmonger.advancedMode";
inline constexpr const char* kAnimationSpeedKey = "spiralmonger.animationSpeed";
inline constexpr const char* kShadingTuningKey = "spiralmonger.shadingTuning";
inline constexpr const char* kSoundTuningKey = "spiralmonger.soundTuning";
inline constexpr double kMinAnimationSpeed = 0.02;
inline constexpr double kMaxAnimationSpeed = 1.0;

// What the controller writes: always all four together.
struct PersistedSettings {
    bool isAdvancedMode = false;
    double animationSpeed = 0.12;
    ShadingTuning tuning;
    SoundTuning soundTuning;
};

// What a store yielded. An empty field means "keep the start value": the key was absent
// or its value unusable (wrong type, out of range, not finite, undecodable JSON).
struct LoadedSettings {
    bool isAdvancedMode = false;
    std::optional<double> animationSpeed;
    std::optional<ShadingTuning> tuning;
    std::optional<SoundTuning> soundTuning;
};

// Reads all four keys before anything is written back; never throws, never writes.
LoadedSettings loadSettings(const QSettings& store);
// Writes all four keys. A tuning that cannot be encoded (a non-finite field) leaves its
// key as it was; the other keys are still written.
void saveSettings(QSettings& store, const PersistedSettings& settings);

}  // namespace spiral

namespace spiral {
// The user's own store: organisation and application "Spiralmonger".
std::unique_ptr<QSettings> openUserSettings();
}  // namespace spiral
