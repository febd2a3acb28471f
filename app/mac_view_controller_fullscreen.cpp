// Full screen: its overlays, carried by the FullScreenMode component, with the two browser
// tags, which belong to the palette and bookmark features, and the switch twins.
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

FullScreenMode& MacViewController::fullScreen() const { return *fullScreen_; }

}  // namespace spiral
