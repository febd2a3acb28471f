#include "app/components/full_screen_mode.hpp"

#include <chrono>

#include <QVBoxLayout>

#include "widgets/controls/corner_ticks_view.hpp"
#include "app/julia_view.hpp"
#include "app/layout_math.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"
#include "app/mandelbrot_view.hpp"
#include "platform/scheduler.hpp"

namespace spiral {

namespace {

constexpr std::chrono::milliseconds kOverlaysShowDuration{200};
constexpr std::chrono::milliseconds kOverlaysShownFor{2500};
constexpr std::chrono::milliseconds kOverlaysFadeOutDuration{400};

}  // namespace

FullScreenMode::FullScreenMode(MacViewController& controller, Scheduler& scheduler)
    : controller_(controller), scheduler_(scheduler) {}

FullScreenChrome& FullScreenMode::build(MainLayout& root) {
    chrome_ = new FullScreenChrome(&root, root.renderArea, scheduler_);
    FullScreenChrome& chrome = *chrome_;
    // The overlays die with the root view, which the controller deletes itself.
    MacViewController* controller = &controller_;
    chrome.hideChromeTag->onTap = [controller] { controller->handleHideChromeTagTap(); };
    chrome.fullScreenSwapTag->onTap = [controller] { controller->handleFullScreenSwapTap(); };
    chrome.onPointerMoved = [controller] { controller->handleFullScreenHover(); };
    chrome.onPlaced = [this](const QRect&) { placeJulia(); };
    return chrome;
}

void FullScreenMode::toggle() {
    if (!chrome_) return;
    ModeState& modes = controller_.state().modes;
    modes.isChromeHidden = !modes.isChromeHidden;
    if (modes.isChromeHidden) {
        enter();
    } else {
        exit();
    }
    chrome_->setChromeHiddenText(modes.isChromeHidden);
    controller_.applyAdvancedLayout();
}

void FullScreenMode::enter() {
    controller_.rootView()->setFullScreenLayout(true);
    // Shown at opacity 0; the show below fades them in.
    for (GlassPanel* overlay : chrome_->fullScreenOnlyOverlays()) overlay->show();
    showOverlaysTemporarily();
}

void FullScreenMode::exit() {
    ExplorerState& state = controller_.state();
    FullScreenChrome& chrome = *chrome_;
    if (state.modes.isShowingJuliaFullscreen) {
        state.modes.isShowingJuliaFullscreen = false;
        chrome.setSwapText(false);
        restoreJuliaToSidebar();
    }
    controller_.cancelAutoDissolve();
    controller_.rootView()->setFullScreenLayout(false);
    scheduler_.cancel(state.timers.fullScreenSwapFadeTimer);
    state.timers.fullScreenSwapFadeTimer = 0;
    // Setting an opacity stops the fade that may still run, so none lands afterwards.
    for (GlassPanel* overlay : chrome.fullScreenOnlyOverlays()) {
        overlay->fader().setOpacity(0.0);
        overlay->hide();
    }
    chrome.hideChromeTag->fader().setOpacity(1.0);
}

void FullScreenMode::showOverlaysTemporarily() {
    if (!chrome_) return;
    ExplorerState& state = controller_.state();
    scheduler_.cancel(state.timers.fullScreenSwapFadeTimer);
    for (GlassPanel* overlay : chrome_->overlays()) {
        OpacityFader& fader = overlay->fader();
        // Pointer movements come in floods: an overlay already at rest at 1 stays as it is.
        if (fader.opacity() >= 1.0 && !fader.isFading()) continue;
        fader.fadeTo(1.0, kOverlaysShowDuration);
    }
    state.timers.fullScreenSwapFadeTimer =
        scheduler_.schedule(kOverlaysShownFor, [controller = QPointer<MacViewController>(&controller_)] {
            if (!controller) return;
            controller->state().timers.fullScreenSwapFadeTimer = 0;
            controller->fadeOutFullScreenOverlays();
        });
}

void FullScreenMode::fadeOutOverlays() {
    if (!chrome_) return;
    // They stay unhidden, so the next pointer movement brings them back.
    for (GlassPanel* overlay : chrome_->overlays()) overlay->fader().fadeTo(0.0, kOverlaysFadeOutDuration);
}

void FullScreenMode::hover() {
    if (controller_.state().modes.isChromeHidden) showOverlaysTemporarily();
}

void FullScreenMode::swap() {
    ExplorerState& state = controller_.state();
    // The swap tag exists only in full screen.
    if (!chrome_ || !state.modes.isChromeHidden) return;
    ModeState& modes = state.modes;
    modes.isShowingJuliaFullscreen = !modes.isShowingJuliaFullscreen;
    if (modes.isShowingJuliaFullscreen) {
        // Auto-exploration pauses while the Julia view is up.
        scheduler_.cancel(state.timers.autoTimer);
        state.timers.autoTimer = 0;
        controller_.cancelAutoDissolve();
        showJulia();
    } else {
        restoreJuliaToSidebar();
    }
    chrome_->setSwapText(modes.isShowingJuliaFullscreen);
    showOverlaysTemporarily();
}

void FullScreenMode::showJulia() {
    MainLayout& root = *controller_.rootView();
    JuliaView* julia = controller_.juliaView();
    controller_.mandelbrotView()->hide();
    root.viewportTicks->hide();
    // Its corner ticks are its own child and come along.
    root.juliaStack->removeWidget(julia);
    julia->setParent(&root);
    julia->setMinimumSize(0, 0);
    julia->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Above the render area, below all six overlays.
    julia->stackUnder(chrome_->bottomOverlay());
    julia->show();
    root.juliaTicks->show();
    // The new size reaches the layout pass, which renders the Julia picture again.
    placeJulia();
}

void FullScreenMode::placeJulia() {
    MainLayout* root = controller_.rootView();
    JuliaView* julia = controller_.juliaView();
    if (!controller_.state().modes.isShowingJuliaFullscreen || julia == nullptr || root == nullptr ||
        julia->parentWidget() != root) {
        return;
    }
    julia->setGeometry(layout::letterbox(root->renderAreaRect()));
}

void FullScreenMode::restoreJuliaToSidebar() {
    MainLayout& root = *controller_.rootView();
    JuliaView* julia = controller_.juliaView();
    controller_.mandelbrotView()->show();
    root.viewportTicks->show();
    julia->setParent(root.juliaSidebarPanel);
    julia->setFixedSize(layout::juliaSidebarWidth, layout::juliaSidebarHeight);
    root.juliaStack->insertWidget(1, julia, 0, Qt::AlignLeft);
    julia->show();
    root.juliaTicks->show();
    if (controller_.state().modes.autoEnabled) controller_.scheduleAutoStep();
}

}  // namespace spiral
