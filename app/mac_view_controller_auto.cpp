// Auto-exploration: the controller's named operations, carried by its AutoExploration
// component.
#include "app/components/auto_exploration.hpp"
#include "app/mac_view_controller.hpp"

namespace spiral {

void MacViewController::toggleAuto() { autoExploration_->toggle(); }

AutoExploration& MacViewController::autoExploration() const { return *autoExploration_; }

}  // namespace spiral
