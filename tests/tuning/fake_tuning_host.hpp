/*
 * Gives tests a tuning host whose state is plain public fields. Getters read a field, setters
 * overwrite it, and the request methods do no work beyond adding to a counter, so a test can tell
 * which follow-up steps one call set off. Nothing resets the counters, so a test needs a new host
 * or an earlier count to compare with.
 */
#pragma once
// A host that records what the tuning table asks of it.
#include <algorithm>
#include <cmath>

#include "engine/shading.hpp"
#include "tuning/sound_tuning.hpp"
#include "tuning/tuning_host.hpp"

namespace spiral {

class FakeTuningHost : public TuningHost {
public:
    double frequency_ = 2.0;
    double cycleOffset_ = 0.0;
    double animationSpeed_ = 0.12;
    bool animating = false;
    // Indexed by the integer value of TuningEffect, so those values have to stay within 0 to 4.
    bool effects[5] = {false, false, false, false, false};
    ShadingTuning tuning;
    SoundTuning sound;
    // The start point (-0.5, -0.5) lies at 225 degrees, which is the DIRECTION default.
    double lightX = -0.5;
    double lightY = -0.5;

    int recolorRequests = 0;
    int reliefRelights = 0;
    int saves = 0;
    int dotUpdates = 0;
    int shadingCopies = 0;
    int speedSets = 0;
    int lightSets = 0;

    double frequency() const override { return frequency_; }
    void setFrequency(double v) override { frequency_ = v; }
    double cycleOffset() const override { return cycleOffset_; }
    void setCycleOffset(double v) override { cycleOffset_ = v; }
    double animationSpeed() const override { return animationSpeed_; }
    void setAnimationSpeed(double v) override {
        animationSpeed_ = v;
        ++speedSets;
    }
    bool animateColorsEnabled() const override { return animating; }
    bool isEffectOn(TuningEffect effect) const override { return effects[static_cast<int>(effect)]; }
    const ShadingTuning& shadingTuning() const override { return tuning; }
    void setShadingTuning(const ShadingTuning& t) override {
        tuning = t;
        ++shadingCopies;
    }
    const SoundTuning& soundTuning() const override { return sound; }
    void setSoundTuning(const SoundTuning& t) override { sound = t; }
    double reliefLightRawX() const override { return lightX; }
    double reliefLightRawY() const override { return lightY; }
    // Each axis is clamped on its own after the polar conversion, so the stored radius can be
    // shorter than the one asked for: 180 degrees at radius 1.2 leaves x at -0.85.
    void setReliefLight(double angleDegrees, double radius) override {
        const double a = angleDegrees * 3.14159265358979323846 / 180.0;
        lightX = std::clamp(radius * std::cos(a), -0.85, 0.85);
        lightY = std::clamp(radius * std::sin(a), -0.85, 0.85);
        ++lightSets;
    }
    void applyReliefLightLive() override { ++reliefRelights; }
    void scheduleRecolor() override { ++recolorRequests; }
    void saveSettings() override { ++saves; }
    void updateAdvancedModeDot() override { ++dotUpdates; }
};

}  // namespace spiral
