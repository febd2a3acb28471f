#include "app/components/full_screen_mode.hpp"

#include <chrono>

#include <QVBoxLayout>

#include "widgets/controls/corner_ticks_view.hpp"
#include "app/julia_view.hpp"
#include "app/layout_math.hpp"
#include "app/main_layout.hpp"
#include "app/mandelbrot_view.hpp"
#include "platform/scheduler.hpp"

namespace spiral {

namespace {

constexpr std::chrono::milliseconds kOverlaysShowDuration{200};
constexpr std::chrono::milliseconds kOverlaysShownFor{2500};
constexpr std::chrono::milliseconds kOverlaysFadeOutDuration{400};

}  // namespace

FullScreenMode::FullScreenMode(FullScreenServices services) : window_(std::move(services)) {}

FullScreenChrome& FullScreenMode::build(MainLayout& root) {
    chrome_ = new FullScreenChrome(&root, root.renderArea, window_.scheduler);
    FullScreenChrome& chrome = *chrome_;
    // The overlays die with the root view, which the controller deletes before this.
    chrome.hideChromeTag->onTap = [this] { toggle(); };
    chrome.fullScreenSwapTag->onTap = [this] { swap(); };
    chrome.onPointerMoved = [this] { hover(); };
    chrome.onPlaced = [this](const QRect&) { placeJulia(); };
    return chrome;
}

void FullScreenMode::toggle() {
    if (!chrome_) return;
    ModeState& modes = window_.state.modes;
    modes.isChromeHidden = !modes.isChromeHidden;
    if (modes.isChromeHidden) {
        enter();
    } else {
        exit();
    }
    chrome_->setChromeHiddenText(modes.isChromeHidden);
    window_.applyAdvancedLayout();
}

void FullScreenMode::enter() {
    window_.root.data()->setFullScreenLayout(true);
    // Shown at opacity 0; the show below fades them in.
    for (GlassPanel* overlay : chrome_->fullScreenOnlyOverlays()) overlay->show();
    showOverlaysTemporarily();
}

void FullScreenMode::exit() {
    ExplorerState& state = window_.state;
    FullScreenChrome& chrome = *chrome_;
    if (state.modes.isShowingJuliaFullscreen) {
        state.modes.isShowingJuliaFullscreen = false;
        chrome.setSwapText(false);
        restoreJuliaToSidebar();
    }
    window_.cancelAutoDissolve();
    window_.root.data()->setFullScreenLayout(false);
    window_.scheduler.cancel(state.timers.fullScreenSwapFadeTimer);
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
    ExplorerState& state = window_.state;
    window_.scheduler.cancel(state.timers.fullScreenSwapFadeTimer);
    for (GlassPanel* overlay : chrome_->overlays()) {
        OpacityFader& fader = overlay->fader();
        // Pointer movements come in floods: an overlay already at rest at 1 stays as it is.
        if (fader.opacity() >= 1.0 && !fader.isFading()) continue;
        fader.fadeTo(1.0, kOverlaysShowDuration);
    }
    state.timers.fullScreenSwapFadeTimer =
        window_.scheduler.schedule(kOverlaysShownFor, [this, owner = QPointer<QObject>(&window_.owner)] {
            if (!owner) return;
            window_.state.timers.fullScreenSwapFadeTimer = 0;
            fadeOutOverlays();
        });
}

void FullScreenMode::fadeOutOverlays() {
    if (!chrome_) return;
    // They stay unhidden, so the next pointer movement brings them back.
    for (GlassPanel* overlay : chrome_->overlays()) overlay->fader().fadeTo(0.0, kOverlaysFadeOutDuration);
}

void FullScreenMode::hover() {
    if (window_.state.modes.isChromeHidden) showOverlaysTemporarily();
}

void FullScreenMode::swap() {
    ExplorerState& state = window_.state;
    // The swap tag exists only in full screen.
    if (!chrome_ || !state.modes.isChromeHidden) return;
    ModeState& modes = state.modes;
    modes.isShowingJuliaFullscreen = !modes.isShowingJuliaFullscreen;
    if (modes.isShowingJuliaFullscreen) {
        // Auto-exploration pauses while the Julia view is up.
        window_.scheduler.cancel(state.timers.autoTimer);
        state.timers.autoTimer = 0;
        window_.cancelAutoDissolve();
        showJulia();
    } else {
        restoreJuliaToSidebar();
    }
    chrome_->setSwapText(modes.isShowingJuliaFullscreen);
    showOverlaysTemporarily();
}

void FullScreenMode::showJulia() {
    MainLayout& root = *window_.root.data();
    JuliaView* julia = window_.juliaView.data();
    window_.mandelbrotView.data()->hide();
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
    MainLayout* root = window_.root.data();
    JuliaView* julia = window_.juliaView.data();
    if (!window_.state.modes.isShowingJuliaFullscreen || julia == nullptr || root == nullptr ||
        julia->parentWidget() != root) {
        return;
    }
    julia->setGeometry(layout::letterbox(root->renderAreaRect()));
}

void FullScreenMode::restoreJuliaToSidebar() {
    MainLayout& root = *window_.root.data();
    JuliaView* julia = window_.juliaView.data();
    window_.mandelbrotView.data()->show();
    root.viewportTicks->show();
    julia->setParent(root.juliaSidebarPanel);
    julia->setFixedSize(layout::juliaSidebarWidth, layout::juliaSidebarHeight);
    root.juliaStack->insertWidget(1, julia, 0, Qt::AlignLeft);
    julia->show();
    root.juliaTicks->show();
    if (window_.state.modes.autoEnabled) window_.scheduleAutoStep();
}

}  // namespace spiral
