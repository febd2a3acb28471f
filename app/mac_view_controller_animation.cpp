// The palette clock and the actions behind the palette and effect switches.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "explorer/animation_math.hpp"
#include "app/mac_view_controller.hpp"
#include "platform/clock.hpp"

namespace spiral {

namespace {

double uptimeSeconds(const TimeSource& clock) {
    return std::chrono::duration<double>(clock.now().time_since_epoch()).count();
}

// The scheduler counts whole milliseconds: 33 ms; every tick measures its real dt.
const auto kTickInterval =
    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(kAnimationTickSeconds));

}  // namespace

void MacViewController::toggleAnimateColors() {
    ColoringState& coloring = state_.coloring;
    const bool wasOn = coloring.animateColorsEnabled;
    coloring.animateColorsEnabled = !wasOn;
    if (wasOn) {
        stopPaletteAnimation();
    } else {
        // Colour animation and sound mode share the one clock and never run together.
        if (state_.modes.soundEnabled) setSoundEnabled(false);
        startPaletteAnimation();
    }
    refreshControlsFromState();
}

void MacViewController::newRandomPalette() { regeneratePalette(); }

void MacViewController::toggleShadingFlag(Effect effect) {
    bool& on = state_.coloring.effects[effect];
    on = !on;
    // The effects apply to the records kept from the last render.
    recolor();
    refreshControlsFromState();
}

void MacViewController::toggleDistanceEstimation() { toggleShadingFlag(Effect::distanceEstimation); }

void MacViewController::toggleGlow() { toggleShadingFlag(Effect::glow); }

void MacViewController::toggleOrbitTraps() { toggleShadingFlag(Effect::orbitTraps); }

void MacViewController::toggle3DRelief() { toggleShadingFlag(Effect::relief); }

void MacViewController::resetViewAction() { resetView(); }

void MacViewController::zoomBackAction() { zoomBack(); }

void MacViewController::zoomForwardAction() { zoomForward(); }

void MacViewController::toggleAutoAction() {
    toggleAuto();
    refreshControlsFromState();
}

void MacViewController::startPaletteAnimation() {
    if (isPaletteAnimationRunning()) return;
    state_.animation.lastAnimationTickTime.reset();
    state_.timers.animationTimer = services_.scheduler.schedule(
        kTickInterval,
        [controller = QPointer<MacViewController>(this)] {
            if (controller) controller->paletteAnimationTick();
        },
        /*repeating=*/true);
}

void MacViewController::stopPaletteAnimation() {
    if (state_.timers.animationTimer != 0) services_.scheduler.cancel(state_.timers.animationTimer);
    state_.timers.animationTimer = 0;
    state_.animation.lastAnimationTickTime.reset();
}

bool MacViewController::isPaletteAnimationRunning() const { return state_.timers.animationTimer != 0; }

void MacViewController::paletteAnimationTick() {
    const double now = uptimeSeconds(services_.clock);
    AnimationState& animation = state_.animation;
    // While a render is in flight the phase stands still; the skipped time is not made up.
    if (!state_.render.isRendering && animation.lastAnimationTickTime) {
        const double dt = cappedTickSeconds(now, *animation.lastAnimationTickTime);
        if (state_.modes.soundEnabled) {
            applySoundFrame(dt);
        } else {
            ColoringState& coloring = state_.coloring;
            coloring.cycleOffset = advancedPhase(coloring.cycleOffset, dt, animation.animationSpeed);
            recolor();
        }
    }
    animation.lastAnimationTickTime = now;
}

void MacViewController::setAnimationSpeed(double cyclesPerSecond) {
    if (std::isnan(cyclesPerSecond)) return;
    const ClosedRange& range = ExplorerConstants::animationSpeedRange;
    state_.animation.animationSpeed = std::clamp(cyclesPerSecond, range.lower, range.upper);
    saveSettings();
    updateAdvancedModeDot();
}

}  // namespace spiral
