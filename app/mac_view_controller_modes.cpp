// Advanced mode, the tuning panel and the persisted settings: the controller's named
// operations, carried by its TuningPanelHost component.
#include "app/components/tuning_panel_host.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"

namespace spiral {

void MacViewController::buildTuningPanel() { tuningHost_->build(*root_); }

void MacViewController::loadSettings() { tuningHost_->loadSettings(); }

// The hooks other concerns call are also reached while the controller is torn down,
// after the component has gone.
void MacViewController::saveSettings() {
    if (tuningHost_) tuningHost_->saveSettings();
}

void MacViewController::updateAdvancedModeDot() {
    if (tuningHost_) tuningHost_->updateAdvancedModeDot();
}

void MacViewController::applyAdvancedLayout() {
    if (tuningHost_) tuningHost_->applyAdvancedLayout();
}

void MacViewController::refreshTuningPanelModes(bool autoSelect) {
    if (tuningHost_) tuningHost_->refreshTuningPanelModes(autoSelect);
}

void MacViewController::dismissTuningHelp() {
    if (tuningHost_) tuningHost_->hideTuningHelp();
}

bool MacViewController::isTuningHelpShown() const { return tuningHost_ && tuningHost_->isTuningHelpShown(); }

}  // namespace spiral
