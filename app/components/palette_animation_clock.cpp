/*
 * Turns a repeating scheduler timer into steps of measured time for the palette phase or the
 * sound. A nonzero timer id in the explorer's state is what counts as running. start() and stop()
 * both clear the last tick time, so the first tick after a start only records the time and moves
 * nothing.
 */
#include "app/components/palette_animation_clock.hpp"

#include <chrono>
#include <utility>

#include <QPointer>

#include "explorer/animation_math.hpp"
#include "explorer/explorer.hpp"
#include "platform/clock.hpp"

namespace spiral {

namespace {

// Only the difference between two of these values matters, so the clock's starting point has no
// effect.
double uptimeSeconds(const TimeSource& clock) {
    return std::chrono::duration<double>(clock.now().time_since_epoch()).count();
}

// The scheduler counts whole milliseconds: 33 ms; every tick measures its real dt.
const auto kTickInterval =
    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(kAnimationTickSeconds));

}  // namespace

PaletteAnimationClock::PaletteAnimationClock(PaletteAnimationClockServices window) : window_(std::move(window)) {}

void PaletteAnimationClock::start() {
    if (isRunning()) return;
    ExplorerState& state = window_.explorer.state();
    state.animation.lastAnimationTickTime.reset();
    state.timers.animationTimer = window_.scheduler.schedule(
        kTickInterval,
        [this, owner = QPointer<QObject>(&window_.owner)] {
            if (owner) tick();
        },
        /*repeating=*/true);
}

void PaletteAnimationClock::stop() {
    ExplorerState& state = window_.explorer.state();
    // An id of 0 means no timer, so a second stop() cancels nothing.
    if (state.timers.animationTimer != 0) window_.scheduler.cancel(state.timers.animationTimer);
    state.timers.animationTimer = 0;
    state.animation.lastAnimationTickTime.reset();
}

bool PaletteAnimationClock::isRunning() const { return window_.explorer.state().timers.animationTimer != 0; }

void PaletteAnimationClock::tick() {
    const double now = uptimeSeconds(window_.clock);
    ExplorerState& state = window_.explorer.state();
    AnimationState& animation = state.animation;
    // While a render is in flight the phase stands still; the skipped time is not made up.
    if (!state.render.isRendering && animation.lastAnimationTickTime) {
        const double dt = cappedTickSeconds(now, *animation.lastAnimationTickTime);
        if (state.modes.soundEnabled) {
            window_.applySoundFrame(dt);
        } else {
            window_.explorer.setCycleOffset(advancedPhase(state.coloring.cycleOffset, dt, animation.animationSpeed));
        }
    }
    // Noted during a render too: after one of 2 s, the next step covers only the time since the
    // latest tick, about 33 ms, and not the whole wait.
    animation.lastAnimationTickTime = now;
}

}  // namespace spiral
