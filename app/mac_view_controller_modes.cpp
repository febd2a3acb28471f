#include "app/mac_view_controller.hpp"

namespace spiral {

// Modes whose machinery (auto-exploration, the 30 Hz animation clock, the tuning
// panel and its settings) is not part of this build: the switches keep their state
// and the hooks that would drive that machinery do nothing.

void MacViewController::toggleAuto() {
    state_.modes.autoEnabled = !state_.modes.autoEnabled;
    refreshControlsFromState();
}

void MacViewController::stopPaletteAnimation() { state_.animation.lastAnimationTickTime.reset(); }

void MacViewController::refreshTuningPanelModes(bool /*autoSelect*/) {}

void MacViewController::saveSettings() {}

void MacViewController::updateAdvancedModeDot() {}

void MacViewController::applyAdvancedLayout() {}

void MacViewController::dismissTuningHelp() {}

}  // namespace spiral
