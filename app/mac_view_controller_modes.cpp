#include "app/mac_view_controller.hpp"

namespace spiral {

// The tuning panel and its settings are not part of this build: the hooks that
// would drive them do nothing.

void MacViewController::refreshTuningPanelModes(bool /*autoSelect*/) {}

void MacViewController::saveSettings() {}

void MacViewController::updateAdvancedModeDot() {}

void MacViewController::applyAdvancedLayout() {}

void MacViewController::dismissTuningHelp() {}

}  // namespace spiral
