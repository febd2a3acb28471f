/*
 * Moves the view by a drawn box, by the zoom history or by a reset. The Explorer makes the move,
 * and the controller then adjusts the selection box on the picture if the step was taken. Actions
 * started on the picture itself pass through dismissAndStop first.
 */
#include "app/mac_view_controller.hpp"
#include "app/mandelbrot_view.hpp"
#include "engine/mandelbrot_picture.hpp"
#include "platform/alert_presenter.hpp"

namespace spiral {

void MacViewController::zoomTo(const RectF& pixels) {
    MandelbrotView& view = *mandelbrotView_;
    // The box is measured against the picture buffer's size, not the widget's. Unless the check
    // comes back accepted, the view stays as it is.
    const ZoomTarget target =
        zoomTarget(state_.nav.current, PixelRect{pixels.x, pixels.y, pixels.width, pixels.height},
                   picture_->bufferWidth(), picture_->bufferHeight(), ExplorerConstants::initialWidth);
    switch (target.check) {
    case ZoomCheck::ignored:
        return;
    case ZoomCheck::limitReached:
        showZoomLimitAlert();
        return;
    case ZoomCheck::accepted:
        break;
    }
    // The box still on the view is the one this zoom came from.
    const SelectionModel& selection = view.selection();
    // Anchor and box travel as fractions, so they do not depend on the picture's pixel size.
    explorer_.leaveFor(target.viewport, ZoomSelection{selection.pinchAnchorFraction.x,
                                                      selection.pinchAnchorFraction.y, selection.pinchBoxFraction});
}

void MacViewController::showZoomLimitAlert() {
    services_.alerts.present(okAlert(QString(),
        QStringLiteral("You have reached the current limits of the zoom - it is as if you had zoomed 10 thousand "
                       "times inside an atom!")));
}

// The step renders at once; the box of the new view shows after.
void MacViewController::zoomBack() {
    if (explorer_.stepBack()) restoreOutgoingSelectionOnView();
}

void MacViewController::zoomForward() {
    if (explorer_.stepForward()) restoreOutgoingSelectionOnView();
}

void MacViewController::resetView() {
    // The box goes before the render starts.
    const Explorer::Batch batch(explorer_);
    // The batch lasts until the function returns, so the box is cleared inside it. A narrower
    // scope would end it too early.
    if (explorer_.resetView()) clearSelectionOnView();
}

// Without the qualifier the name would find this member, which hides the free function.
void MacViewController::pushZoomHistory(ZoomBounds entry) { spiral::pushZoomHistory(state_.nav.zoomHistory, entry); }

void MacViewController::restoreOutgoingSelectionOnView() {
    const std::optional<ZoomSelection>& box = state_.nav.currentOutgoingSelection;
    if (!box) {
        // A view stored without a box must not keep showing the previous view's.
        clearSelectionOnView();
        return;
    }
    mandelbrotView_->selection().restoreSelection(PointF{box->anchorX, box->anchorY}, box->box);
}

void MacViewController::clearSelectionOnView() { mandelbrotView_->selection().clearSelection(true); }

void MacViewController::dismissAndStop() {
    dismissTuningHelp();
    // toggleAuto flips the mode, so calling it unchecked could start auto mode instead of stopping
    // it.
    if (state_.modes.autoEnabled) toggleAuto();
}

void MacViewController::runViewHistoryAction(void (MacViewController::*action)()) {
    dismissAndStop();
    (this->*action)();
}

}  // namespace spiral
