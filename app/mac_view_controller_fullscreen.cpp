// Full screen: the controller's named operations, carried by its FullScreenMode component,
// and the two browser tags, which belong to the palette and bookmark features.
#include "explorer/command_table.hpp"
#include "app/components/full_screen_mode.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"

namespace spiral {

FullScreenChrome* MacViewController::fullScreenChrome() const { return fullScreen_->chrome(); }

void MacViewController::buildFullScreenChrome() {
    FullScreenChrome& chrome = fullScreen_->build(*root_);
    bindCommand(chrome.fullScreenPaletteTag->onTap, CommandId::showPaletteBrowser);
    bindCommand(chrome.fullScreenBookmarksTag->onTap, CommandId::showBookmarksBrowser);
    // Each switch of the panel does exactly what its bar twin does.
    wireModeToggles(chrome.fullScreenModeToggles);
}

void MacViewController::handleHideChromeTagTap() { fullScreen_->toggle(); }

void MacViewController::showFullScreenOverlaysTemporarily() { fullScreen_->showOverlaysTemporarily(); }

void MacViewController::fadeOutFullScreenOverlays() { fullScreen_->fadeOutOverlays(); }

void MacViewController::handleFullScreenHover() { fullScreen_->hover(); }

void MacViewController::handleFullScreenSwapTap() { fullScreen_->swap(); }

void MacViewController::handleFullScreenPaletteTap() { showPaletteBrowser(); }

void MacViewController::handleFullScreenBookmarksTap() { showBookmarksBrowser(); }

}  // namespace spiral
