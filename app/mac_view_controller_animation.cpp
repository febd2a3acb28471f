// The palette clock and the actions behind the palette and effect switches.
#include <chrono>

#include "explorer/animation_math.hpp"
#include "app/components/sound_reactive_mode.hpp"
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
    const Explorer::Batch batch(explorer_);
    const bool wasOn = state_.coloring.animateColorsEnabled;
    explorer_.setAnimateColors(!wasOn);
    if (wasOn) {
        stopPaletteAnimation();
    } else {
        // Colour animation and sound mode share the one clock and never run together.
        if (state_.modes.soundEnabled) setSoundEnabled(false);
        startPaletteAnimation();
    }
}

void MacViewController::toggleEffect(Effect effect) { explorer_.setEffect(effect, !explorer_.effect(effect)); }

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
            soundMode_->applyFrame(dt);
        } else {
            explorer_.setCycleOffset(advancedPhase(state_.coloring.cycleOffset, dt, animation.animationSpeed));
        }
    }
    animation.lastAnimationTickTime = now;
}

}  // namespace spiral
