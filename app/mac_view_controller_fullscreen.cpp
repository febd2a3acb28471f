// Full screen: a layout of the window in which the render area takes everything and six
// small overlays float over the picture, shown on entering, on every pointer movement
// and after each swap, and faded out 2.5 s later. Within it the Julia view can take the
// Mandelbrot view's place.
#include <chrono>
#include <utility>

#include <QVBoxLayout>

#include "app/controls/bracket_controls.hpp"
#include "app/controls/corner_ticks_view.hpp"
#include "app/command_table.hpp"
#include "app/full_screen_chrome.hpp"
#include "app/julia_view.hpp"
#include "app/layout_math.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"
#include "app/mandelbrot_view.hpp"

namespace spiral {

namespace {

constexpr std::chrono::milliseconds kOverlaysShowDuration{200};
constexpr std::chrono::milliseconds kOverlaysShownFor{2500};
constexpr std::chrono::milliseconds kOverlaysFadeOutDuration{400};

}  // namespace

FullScreenChrome* MacViewController::fullScreenChrome() const { return fullScreenChrome_; }

void MacViewController::buildFullScreenChrome() {
    fullScreenChrome_ = new FullScreenChrome(root_, root_->renderArea, services_.scheduler);
    FullScreenChrome& chrome = *fullScreenChrome_;
    // The overlays die with the root view, which the controller deletes itself.
    chrome.hideChromeTag->onTap = [this] { handleHideChromeTagTap(); };
    chrome.fullScreenSwapTag->onTap = [this] { handleFullScreenSwapTap(); };
    bindCommand(chrome.fullScreenPaletteTag, chrome.fullScreenPaletteTag->onTap, CommandId::showPaletteBrowser);
    bindCommand(chrome.fullScreenBookmarksTag, chrome.fullScreenBookmarksTag->onTap, CommandId::showBookmarksBrowser);
    chrome.onPointerMoved = [this] { handleFullScreenHover(); };
    chrome.onPlaced = [this](const QRect&) { placeJuliaFullScreen(); };
    // Each switch of the panel does exactly what its bar twin does.
    wireModeToggles(chrome.fullScreenModeToggles);
}

void MacViewController::handleHideChromeTagTap() {
    if (!fullScreenChrome_) return;
    ModeState& modes = state_.modes;
    modes.isChromeHidden = !modes.isChromeHidden;
    if (modes.isChromeHidden) {
        enterFullScreen();
    } else {
        exitFullScreen();
    }
    fullScreenChrome_->setChromeHiddenText(modes.isChromeHidden);
    applyAdvancedLayout();
}

void MacViewController::enterFullScreen() {
    root_->setFullScreenLayout(true);
    // Shown at opacity 0; the show below fades them in.
    for (GlassPanel* overlay : fullScreenChrome_->fullScreenOnlyOverlays()) overlay->show();
    showFullScreenOverlaysTemporarily();
}

void MacViewController::exitFullScreen() {
    FullScreenChrome& chrome = *fullScreenChrome_;
    if (state_.modes.isShowingJuliaFullscreen) {
        state_.modes.isShowingJuliaFullscreen = false;
        chrome.setSwapText(false);
        restoreJuliaToSidebar();
    }
    cancelAutoDissolve();
    root_->setFullScreenLayout(false);
    services_.scheduler.cancel(state_.timers.fullScreenSwapFadeTimer);
    state_.timers.fullScreenSwapFadeTimer = 0;
    // Setting an opacity stops the fade that may still run, so none lands afterwards.
    for (GlassPanel* overlay : chrome.fullScreenOnlyOverlays()) {
        overlay->fader().setOpacity(0.0);
        overlay->hide();
    }
    chrome.hideChromeTag->fader().setOpacity(1.0);
}

void MacViewController::showFullScreenOverlaysTemporarily() {
    if (!fullScreenChrome_) return;
    services_.scheduler.cancel(state_.timers.fullScreenSwapFadeTimer);
    for (GlassPanel* overlay : fullScreenChrome_->overlays()) {
        OpacityFader& fader = overlay->fader();
        // Pointer movements come in floods: an overlay already at rest at 1 stays as it is.
        if (fader.opacity() >= 1.0 && !fader.isFading()) continue;
        fader.fadeTo(1.0, kOverlaysShowDuration);
    }
    state_.timers.fullScreenSwapFadeTimer =
        services_.scheduler.schedule(kOverlaysShownFor, [controller = QPointer<MacViewController>(this)] {
            if (!controller) return;
            controller->state_.timers.fullScreenSwapFadeTimer = 0;
            controller->fadeOutFullScreenOverlays();
        });
}

void MacViewController::fadeOutFullScreenOverlays() {
    if (!fullScreenChrome_) return;
    // They stay unhidden, so the next pointer movement brings them back.
    for (GlassPanel* overlay : fullScreenChrome_->overlays()) overlay->fader().fadeTo(0.0, kOverlaysFadeOutDuration);
}

void MacViewController::handleFullScreenHover() {
    if (state_.modes.isChromeHidden) showFullScreenOverlaysTemporarily();
}

void MacViewController::handleFullScreenSwapTap() {
    // The swap tag exists only in full screen.
    if (!fullScreenChrome_ || !state_.modes.isChromeHidden) return;
    ModeState& modes = state_.modes;
    modes.isShowingJuliaFullscreen = !modes.isShowingJuliaFullscreen;
    if (modes.isShowingJuliaFullscreen) {
        // Auto-exploration pauses while the Julia view is up.
        services_.scheduler.cancel(state_.timers.autoTimer);
        state_.timers.autoTimer = 0;
        cancelAutoDissolve();
        showJuliaFullScreen();
    } else {
        restoreJuliaToSidebar();
    }
    fullScreenChrome_->setSwapText(modes.isShowingJuliaFullscreen);
    showFullScreenOverlaysTemporarily();
}

void MacViewController::showJuliaFullScreen() {
    MainLayout& chrome = *root_;
    mandelbrotView_->hide();
    chrome.viewportTicks->hide();
    // Its corner ticks are its own child and come along.
    chrome.juliaStack->removeWidget(juliaView_);
    juliaView_->setParent(root_);
    juliaView_->setMinimumSize(0, 0);
    juliaView_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Above the render area, below all six overlays.
    juliaView_->stackUnder(fullScreenChrome_->bottomOverlay());
    juliaView_->show();
    chrome.juliaTicks->show();
    // The new size reaches the layout pass, which renders the Julia picture again.
    placeJuliaFullScreen();
}

void MacViewController::placeJuliaFullScreen() {
    if (!state_.modes.isShowingJuliaFullscreen || !juliaView_ || juliaView_->parentWidget() != root_.data()) return;
    juliaView_->setGeometry(layout::letterbox(root_->renderAreaRect()));
}

void MacViewController::restoreJuliaToSidebar() {
    MainLayout& chrome = *root_;
    mandelbrotView_->show();
    chrome.viewportTicks->show();
    juliaView_->setParent(chrome.juliaSidebarPanel);
    juliaView_->setFixedSize(layout::juliaSidebarWidth, layout::juliaSidebarHeight);
    chrome.juliaStack->insertWidget(1, juliaView_, 0, Qt::AlignLeft);
    juliaView_->show();
    chrome.juliaTicks->show();
    if (state_.modes.autoEnabled) scheduleAutoStep();
}

void MacViewController::handleFullScreenPaletteTap() { showPaletteBrowser(); }

void MacViewController::handleFullScreenBookmarksTap() {
    if (state_.modes.autoEnabled) toggleAuto();
    reloadBookmarks();
    // The keys go to the window; the bookmarks browser that fades in here comes with
    // the bookmark features.
    if (root_) root_->setFocus(Qt::OtherFocusReason);
}

void MacViewController::reloadBookmarks() {
    // No bookmark store in this build: the caches stay as they are.
}

}  // namespace spiral
