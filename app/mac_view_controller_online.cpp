// The online bookmark and palette libraries in the window. OnlineLibraries owns the network
// client for the life of the controller and opens the screens; the operations here stop
// auto-exploration, hand it the matching store and say what to reload afterwards.
#include <QPointer>

#include "explorer/command_table.hpp"
#include "app/components/bookmarks_feature.hpp"
#include "app/components/palette_feature.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"
#include "online/ui/online_libraries.hpp"
#include "online/ui/online_library_screen.hpp"
#include "palettes/ui/palette_browser.hpp"

namespace spiral {

void MacViewController::presentOnlineBookmarkLibrary() {
    if (!root_) return;
    if (state_.modes.autoEnabled) toggleAuto();
    // The browser beneath is still open when the screen closes: reloading refreshes it too.
    onlineLibraries_->presentBookmarkLibrary(root_, bookmarks_->library(), services_.alerts,
                                             [self = QPointer(this)] {
                                                 if (self) self->bookmarks_->reloadBookmarks();
                                             });
    updateEscapeCommand();
}

void MacViewController::presentOnlinePaletteLibrary() {
    if (!root_) return;
    if (state_.modes.autoEnabled) toggleAuto();
    onlineLibraries_->presentPaletteLibrary(root_, palettes_->library(), services_.alerts, [self = QPointer(this)] {
        if (!self) return;
        self->palettes_->reloadCaches();
        self->refreshControlsFromState();
    });
    updateEscapeCommand();
}

bool MacViewController::isOnlineLibraryScreenOpen() const {
    const OnlineLibraryScreen* screen = onlineLibraries_->openScreen();
    return screen != nullptr && !screen->isClosing();
}

void MacViewController::hideOnlineLibraryScreen() {
    if (OnlineLibraryScreen* screen = onlineLibraries_->openScreen()) screen->handleClose();
    updateEscapeCommand();
}

void MacViewController::bindOnlineLibraryButtons() {
    if (PaletteBrowser* browser = palettes_->browser()) {
        bindCommand(browser->onlineButton()->onTap, CommandId::presentOnlinePaletteLibrary);
    }
}

}  // namespace spiral
