// Auto-exploration: some seconds after each finished render, zoom into a point near
// the boundary of the set, and start over at the default view when the zoom gets
// too deep. In full screen each step cross-fades through a frozen copy of the old
// picture.
#include <chrono>

#include "app/auto_dissolve_overlay.hpp"
#include "app/auto_explore.hpp"
#include "app/controls/bracket_controls.hpp"
#include "app/full_screen_chrome.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"
#include "app/mandelbrot_view.hpp"

namespace spiral {

namespace {

// Waits before a step, from the end of the last render. Full screen lingers longer.
constexpr std::chrono::milliseconds kAutoStepWindowed{7000};
constexpr std::chrono::milliseconds kAutoStepFullScreen{10000};
const auto kAutoDissolveDuration = std::chrono::duration_cast<std::chrono::milliseconds>(
    std::chrono::duration<double>(ExplorerConstants::autoDissolveDuration));

void show(BracketToggleControl* toggle, bool on) {
    if (toggle == nullptr) return;
    toggle->isOn = on;
    toggle->updateAppearance();
}

// The box on the view goes without a selection callback: it would switch auto off.
void clearSelectionSilently(MandelbrotView& view) {
    if (view.selection().isSelectionShown()) view.selection().clearSelection(false);
}

}  // namespace

void MacViewController::toggleAuto() {
    ModeState& modes = state_.modes;
    const bool wasOn = modes.autoEnabled;
    modes.autoEnabled = !wasOn;
    if (wasOn) {
        services_.scheduler.cancel(state_.timers.autoTimer);
        state_.timers.autoTimer = 0;
        cancelAutoDissolve();
    } else {
        state_.nav.currentOutgoingSelection.reset();
        clearSelectionSilently(*mandelbrotView_);
        // The first step comes after the interval, never at once.
        armAutoStep();
    }
    if (root_) show(root_->modeToggle(ToggleSlot::autoExplore), modes.autoEnabled);
    if (fullScreenChrome_) show(fullScreenChrome_->fullScreenModeToggle(ToggleSlot::autoExplore), modes.autoEnabled);
}

void MacViewController::armAutoStep() {
    services_.scheduler.cancel(state_.timers.autoTimer);
    const auto interval = state_.modes.isChromeHidden ? kAutoStepFullScreen : kAutoStepWindowed;
    state_.timers.autoTimer = services_.scheduler.schedule(interval, [controller = QPointer<MacViewController>(this)] {
        if (controller) controller->autoTimerFired();
    });
}

void MacViewController::scheduleAutoStep() {
    if (state_.modes.autoEnabled && !state_.modes.isShowingJuliaFullscreen) armAutoStep();
}

void MacViewController::autoTimerFired() {
    state_.timers.autoTimer = 0;
    autoStep();
}

void MacViewController::autoStep() {
    // The return from the Julia view arms the next step.
    if (state_.modes.isShowingJuliaFullscreen) return;
    if (state_.render.isRendering) {
        armAutoStep();
        return;
    }
    MandelbrotView& view = *mandelbrotView_;
    NavigationState& nav = state_.nav;
    const std::optional<Viewport> next = autoStepTarget(view.buffers().pixelData(), view.bufferWidth(),
                                                        view.bufferHeight(), lastMaxIteration(), nav.current,
                                                        services_.random);
    if (!next) {
        armAutoStep();
        return;
    }
    pushZoomHistory(ZoomBounds{nav.current, std::nullopt});
    nav.zoomForwardHistory.clear();
    nav.currentOutgoingSelection.reset();
    state_.names.currentBookmarkName.reset();
    clearSelectionSilently(view);
    // Too deep a zoom starts over at the default view; Back still returns to the deep one.
    nav.current = *next;
    installAutoDissolveOverlay();
    // The render's finish arms the next step.
    render();
}

void MacViewController::installAutoDissolveOverlay() {
    cancelAutoDissolve();
    // In the windowed layout the new picture simply replaces the old one row by row.
    if (!state_.modes.isChromeHidden || mandelbrotView_->bufferWidth() <= 0 || lastImage_.isNull()) return;
    // The kept image reads the live buffer, which the render overwrites.
    QImage copy = lastImage_.copy();
    if (copy.isNull()) return;
    autoDissolveOverlay_ = new AutoDissolveOverlay(std::move(copy), mandelbrotView_, services_.scheduler);
}

void MacViewController::fadeAutoDissolve() {
    if (!autoDissolveOverlay_) return;
    QPointer<AutoDissolveOverlay> overlay = autoDissolveOverlay_;
    overlay->fadeOut(kAutoDissolveDuration, [controller = QPointer<MacViewController>(this), overlay] {
        if (controller) controller->removeAutoDissolveOverlay(overlay);
    });
}

void MacViewController::removeAutoDissolveOverlay(QPointer<AutoDissolveOverlay> overlay) {
    if (overlay) {
        overlay->hide();
        overlay->deleteLater();
    }
    // An overlay of a later step stays.
    if (autoDissolveOverlay_.data() == overlay.data()) autoDissolveOverlay_ = nullptr;
}

void MacViewController::cancelAutoDissolve() {
    if (autoDissolveOverlay_) {
        autoDissolveOverlay_->stopFade();
        autoDissolveOverlay_->hide();
        autoDissolveOverlay_->deleteLater();
    }
    autoDissolveOverlay_ = nullptr;
}

AutoDissolveOverlay* MacViewController::autoDissolveOverlay() const { return autoDissolveOverlay_; }

}  // namespace spiral
