#include "widgets/controls/bracket_controls.hpp"
#include "app/explanations_overlay.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"

namespace spiral {

void MacViewController::buildExplanationsOverlay() {
    if (!root_ || explanationsOverlay_) return;
    // Over the whole window: render area, sidebar and bar.
    explanationsOverlay_ = new ExplanationsOverlay(services_.scheduler, root_);
    explanationsOverlay_->closeButton()->onTap = [this] { hideExplanationsOverlay(); };
}

ExplanationsOverlay* MacViewController::explanationsOverlayView() const { return explanationsOverlay_; }

bool MacViewController::isExplanationsOverlayVisible() const {
    return explanationsOverlay_ && explanationsOverlay_->isOpen();
}

void MacViewController::showExplanationsOverlay() {
    if (!explanationsOverlay_) return;
    if (state_.modes.autoEnabled) toggleAuto();
    explanationsOverlay_->fadeIn();
    // The keyboard stays with the window, so Escape reaches the window's commands.
    root_->setFocus(Qt::OtherFocusReason);
}

void MacViewController::hideExplanationsOverlay() {
    if (explanationsOverlay_) explanationsOverlay_->fadeOut();
}

}  // namespace spiral
