// Auto-exploration: the controller's named operations, carried by its AutoExploration
// component.
#include "app/components/auto_exploration.hpp"
#include "app/mac_view_controller.hpp"

namespace spiral {

void MacViewController::toggleAuto() { autoExploration_->toggle(); }

void MacViewController::scheduleAutoStep() { autoExploration_->scheduleStep(); }

void MacViewController::autoTimerFired() { autoExploration_->timerFired(); }

void MacViewController::autoStep() { autoExploration_->step(); }

void MacViewController::installAutoDissolveOverlay() { autoExploration_->installDissolveOverlay(); }

void MacViewController::fadeAutoDissolve() { autoExploration_->fadeDissolve(); }

void MacViewController::removeAutoDissolveOverlay(QPointer<AutoDissolveOverlay> overlay) {
    autoExploration_->removeDissolveOverlay(std::move(overlay));
}

void MacViewController::cancelAutoDissolve() { autoExploration_->cancelDissolve(); }

AutoDissolveOverlay* MacViewController::autoDissolveOverlay() const { return autoExploration_->dissolveOverlay(); }

}  // namespace spiral
