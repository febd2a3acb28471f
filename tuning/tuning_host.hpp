#pragma once
// What the tuning table and panel need of the window controller. The controller
// implements it and owns the panel, so the host outlives every closure that holds it.
namespace spiral {

struct ShadingTuning;
struct SoundTuning;

enum class TuningEffect { distanceEstimation, glow, traps, relief, sound };

class TuningHost {
public:
    virtual ~TuningHost() = default;

    virtual double frequency() const = 0;
    virtual void setFrequency(double frequency) = 0;  // no recolour; the table schedules one
    virtual double cycleOffset() const = 0;
    virtual void setCycleOffset(double phase) = 0;    // likewise
    virtual double animationSpeed() const = 0;
    // Saves the settings and updates the amber dot itself; nothing is redrawn.
    virtual void setAnimationSpeed(double cyclesPerSecond) = 0;
    virtual bool animateColorsEnabled() const = 0;
    virtual bool isEffectOn(TuningEffect effect) const = 0;

    virtual const ShadingTuning& shadingTuning() const = 0;
    // Writes the explorer's one tuning; the next recolour, render or relief pass reads it.
    virtual void setShadingTuning(const ShadingTuning& tuning) = 0;
    virtual const SoundTuning& soundTuning() const = 0;
    virtual void setSoundTuning(const SoundTuning& tuning) = 0;

    virtual double reliefLightRawX() const = 0;
    virtual double reliefLightRawY() const = 0;
    // Clamps each axis to +-0.85, derives the light and re-lights the relief live.
    virtual void setReliefLight(double angleDegrees, double radius) = 0;
    // Re-lights from the cached elevation; nothing while relief is off, deferred while rendering.
    virtual void applyReliefLightLive() = 0;

    // One recolour on the next event-loop turn however often it is asked (RecolorCoalescer).
    virtual void scheduleRecolor() = 0;
    virtual void saveSettings() = 0;
    virtual void updateAdvancedModeDot() = 0;
};

}  // namespace spiral
