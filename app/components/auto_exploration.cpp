#include "app/components/auto_exploration.hpp"

#include <chrono>

#include "app/auto_dissolve_overlay.hpp"
#include "app/auto_explore.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/full_screen_chrome.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"
#include "app/mandelbrot_view.hpp"
#include "engine/mandelbrot_picture.hpp"
#include "platform/scheduler.hpp"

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

AutoExploration::AutoExploration(MacViewController& controller, Scheduler& scheduler, const RandomSource& random)
    : controller_(controller), scheduler_(scheduler), random_(random) {}

AutoExploration::~AutoExploration() {
    scheduler_.cancel(controller_.state().timers.autoTimer);
    controller_.state().timers.autoTimer = 0;
}

void AutoExploration::toggle() {
    ExplorerState& state = controller_.state();
    ModeState& modes = state.modes;
    const bool wasOn = modes.autoEnabled;
    modes.autoEnabled = !wasOn;
    if (wasOn) {
        scheduler_.cancel(state.timers.autoTimer);
        state.timers.autoTimer = 0;
        cancelDissolve();
    } else {
        state.nav.currentOutgoingSelection.reset();
        if (MandelbrotView* view = controller_.mandelbrotView()) clearSelectionSilently(*view);
        // The first step comes after the interval, never at once.
        arm();
    }
    if (MainLayout* root = controller_.rootView()) show(root->modeToggle(ToggleSlot::autoExplore), modes.autoEnabled);
    if (FullScreenChrome* chrome = controller_.fullScreenChrome()) {
        show(chrome->fullScreenModeToggle(ToggleSlot::autoExplore), modes.autoEnabled);
    }
}

void AutoExploration::arm() {
    ExplorerState& state = controller_.state();
    scheduler_.cancel(state.timers.autoTimer);
    const auto interval = state.modes.isChromeHidden ? kAutoStepFullScreen : kAutoStepWindowed;
    state.timers.autoTimer = scheduler_.schedule(interval, [controller = QPointer<MacViewController>(&controller_)] {
        if (controller) controller->autoTimerFired();
    });
}

void AutoExploration::scheduleStep() {
    const ModeState& modes = controller_.state().modes;
    if (modes.autoEnabled && !modes.isShowingJuliaFullscreen) arm();
}

void AutoExploration::timerFired() {
    controller_.state().timers.autoTimer = 0;
    step();
}

void AutoExploration::step() {
    ExplorerState& state = controller_.state();
    // The return from the Julia view arms the next step.
    if (state.modes.isShowingJuliaFullscreen) return;
    if (state.render.isRendering) {
        arm();
        return;
    }
    MandelbrotView& view = *controller_.mandelbrotView();
    NavigationState& nav = state.nav;
    const MandelbrotPicture& picture = controller_.mandelbrotPicture();
    const std::optional<Viewport> next = autoStepTarget(picture.buffers().pixelData(), picture.bufferWidth(),
                                                        picture.bufferHeight(), controller_.lastMaxIteration(),
                                                        nav.current, random_);
    if (!next) {
        arm();
        return;
    }
    controller_.pushZoomHistory(ZoomBounds{nav.current, std::nullopt});
    nav.zoomForwardHistory.clear();
    nav.currentOutgoingSelection.reset();
    state.names.currentBookmarkName.reset();
    clearSelectionSilently(view);
    // Too deep a zoom starts over at the default view; Back still returns to the deep one.
    nav.current = *next;
    installDissolveOverlay();
    // The render's finish arms the next step.
    controller_.render();
}

void AutoExploration::installDissolveOverlay() {
    cancelDissolve();
    MandelbrotView* view = controller_.mandelbrotView();
    const QImage& last = controller_.lastImage();
    // In the windowed layout the new picture simply replaces the old one row by row.
    if (!controller_.state().modes.isChromeHidden || view == nullptr || controller_.mandelbrotPicture().bufferWidth() <= 0 ||
        last.isNull()) {
        return;
    }
    // The kept image reads the live buffer, which the render overwrites.
    QImage copy = last.copy();
    if (copy.isNull()) return;
    overlay_ = new AutoDissolveOverlay(std::move(copy), view, scheduler_);
}

void AutoExploration::fadeDissolve() {
    if (!overlay_) return;
    QPointer<AutoDissolveOverlay> overlay = overlay_;
    overlay->fadeOut(kAutoDissolveDuration, [controller = QPointer<MacViewController>(&controller_), overlay] {
        if (controller) controller->removeAutoDissolveOverlay(overlay);
    });
}

void AutoExploration::removeDissolveOverlay(QPointer<AutoDissolveOverlay> overlay) {
    if (overlay) {
        overlay->hide();
        overlay->deleteLater();
    }
    // An overlay of a later step stays.
    if (overlay_.data() == overlay.data()) overlay_ = nullptr;
}

void AutoExploration::cancelDissolve() {
    if (overlay_) {
        overlay_->stopFade();
        overlay_->hide();
        overlay_->deleteLater();
    }
    overlay_ = nullptr;
}

}  // namespace spiral
