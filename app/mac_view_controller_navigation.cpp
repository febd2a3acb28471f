#include "app/mac_view_controller.hpp"
#include "app/mandelbrot_view.hpp"
#include "engine/mandelbrot_picture.hpp"
#include "platform/alert_presenter.hpp"

namespace spiral {

void MacViewController::zoomTo(const RectF& pixels) {
    MandelbrotView& view = *mandelbrotView_;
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
    leaveFor(state_.nav, target.viewport,
             ZoomSelection{selection.pinchAnchorFraction.x, selection.pinchAnchorFraction.y,
                           selection.pinchBoxFraction});
    state_.names.currentBookmarkName.reset();
    render();
}

void MacViewController::showZoomLimitAlert() {
    services_.alerts.present(okAlert(QString(),
        QStringLiteral("You have reached the current limits of the zoom - it is as if you had zoomed 10 thousand "
                       "times inside an atom!")));
}

void MacViewController::zoomBack() {
    if (!stepBack(state_.nav)) return;
    state_.names.currentBookmarkName.reset();
    render();
    restoreOutgoingSelectionOnView();
}

void MacViewController::zoomForward() {
    if (!stepForward(state_.nav)) return;
    state_.names.currentBookmarkName.reset();
    render();
    restoreOutgoingSelectionOnView();
}

void MacViewController::resetView() {
    if (isDefaultViewport(state_.nav.current)) return;
    leaveFor(state_.nav, Viewport{}, state_.nav.currentOutgoingSelection);
    state_.names.currentBookmarkName.reset();
    clearSelectionOnView();
    render();
}

void MacViewController::pushZoomHistory(ZoomBounds entry) { spiral::pushZoomHistory(state_.nav.zoomHistory, entry); }

void MacViewController::restoreOutgoingSelectionOnView() {
    const std::optional<ZoomSelection>& box = state_.nav.currentOutgoingSelection;
    if (!box) {
        clearSelectionOnView();
        return;
    }
    mandelbrotView_->selection().restoreSelection(PointF{box->anchorX, box->anchorY}, box->box);
}

void MacViewController::clearSelectionOnView() { mandelbrotView_->selection().clearSelection(true); }

void MacViewController::dismissAndStop() {
    dismissTuningHelp();
    if (state_.modes.autoEnabled) toggleAuto();
}

void MacViewController::runViewHistoryAction(void (MacViewController::*action)()) {
    dismissAndStop();
    (this->*action)();
}

}  // namespace spiral
