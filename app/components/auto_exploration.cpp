#include "app/components/auto_exploration.hpp"

#include <chrono>

#include "app/auto_dissolve_overlay.hpp"
#include "explorer/auto_explore.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/full_screen_chrome.hpp"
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

AutoExploration::AutoExploration(AutoExplorationServices services) : window_(std::move(services)) {}

AutoExploration::~AutoExploration() {
    window_.scheduler.cancel(window_.state.timers.autoTimer);
    window_.state.timers.autoTimer = 0;
}

void AutoExploration::toggle() {
    ExplorerState& state = window_.state;
    ModeState& modes = state.modes;
    const bool wasOn = modes.autoEnabled;
    modes.autoEnabled = !wasOn;
    if (wasOn) {
        window_.scheduler.cancel(state.timers.autoTimer);
        state.timers.autoTimer = 0;
        cancelDissolve();
    } else {
        state.nav.currentOutgoingSelection.reset();
        if (MandelbrotView* view = window_.mandelbrotView.data()) clearSelectionSilently(*view);
        // The first step comes after the interval, never at once.
        arm();
    }
    if (MainLayout* root = window_.root.data()) show(root->modeToggle(ToggleSlot::autoExplore), modes.autoEnabled);
    if (FullScreenChrome* chrome = window_.fullScreenChrome()) {
        show(chrome->fullScreenModeToggle(ToggleSlot::autoExplore), modes.autoEnabled);
    }
}

void AutoExploration::arm() {
    ExplorerState& state = window_.state;
    window_.scheduler.cancel(state.timers.autoTimer);
    const auto interval = state.modes.isChromeHidden ? kAutoStepFullScreen : kAutoStepWindowed;
    state.timers.autoTimer = window_.scheduler.schedule(interval, [this, owner = QPointer<QObject>(&window_.owner)] {
        if (owner) timerFired();
    });
}

void AutoExploration::scheduleStep() {
    const ModeState& modes = window_.state.modes;
    if (modes.autoEnabled && !modes.isShowingJuliaFullscreen) arm();
}

void AutoExploration::timerFired() {
    window_.state.timers.autoTimer = 0;
    step();
}

void AutoExploration::step() {
    ExplorerState& state = window_.state;
    // The return from the Julia view arms the next step.
    if (state.modes.isShowingJuliaFullscreen) return;
    if (state.render.isRendering) {
        arm();
        return;
    }
    MandelbrotView& view = *window_.mandelbrotView.data();
    NavigationState& nav = state.nav;
    const MandelbrotPicture& picture = window_.mandelbrotPicture;
    const std::optional<Viewport> next = autoStepTarget(picture.buffers().pixelData(), picture.bufferWidth(),
                                                        picture.bufferHeight(), window_.lastMaxIteration(),
                                                        nav.current, window_.random);
    if (!next) {
        arm();
        return;
    }
    window_.pushZoomHistory(ZoomBounds{nav.current, std::nullopt});
    nav.zoomForwardHistory.clear();
    nav.currentOutgoingSelection.reset();
    state.names.currentBookmarkName.reset();
    clearSelectionSilently(view);
    // Too deep a zoom starts over at the default view; Back still returns to the deep one.
    nav.current = *next;
    installDissolveOverlay();
    // The render's finish arms the next step.
    window_.render();
}

void AutoExploration::installDissolveOverlay() {
    cancelDissolve();
    MandelbrotView* view = window_.mandelbrotView.data();
    const QImage& last = window_.lastImage;
    // In the windowed layout the new picture simply replaces the old one row by row.
    if (!window_.state.modes.isChromeHidden || view == nullptr || window_.mandelbrotPicture.bufferWidth() <= 0 ||
        last.isNull()) {
        return;
    }
    // The kept image reads the live buffer, which the render overwrites.
    QImage copy = last.copy();
    if (copy.isNull()) return;
    overlay_ = new AutoDissolveOverlay(std::move(copy), view, window_.scheduler);
}

void AutoExploration::fadeDissolve() {
    if (!overlay_) return;
    QPointer<AutoDissolveOverlay> overlay = overlay_;
    overlay->fadeOut(kAutoDissolveDuration, [this, owner = QPointer<QObject>(&window_.owner), overlay] {
        if (owner) removeDissolveOverlay(overlay);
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
