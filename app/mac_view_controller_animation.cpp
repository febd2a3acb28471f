// The Animate switch's action; the clock it runs is PaletteAnimationClock.
#include "app/components/palette_animation_clock.hpp"
#include "app/mac_view_controller.hpp"

namespace spiral {

void MacViewController::toggleAnimateColors() {
    const Explorer::Batch batch(explorer_);
    const bool wasOn = state_.coloring.animateColorsEnabled;
    explorer_.setAnimateColors(!wasOn);
    if (wasOn) {
        paletteClock_->stop();
    } else {
        // Colour animation and sound mode share the one clock and never run together.
        if (state_.modes.soundEnabled) setSoundEnabled(false);
        paletteClock_->start();
    }
}

}  // namespace spiral
