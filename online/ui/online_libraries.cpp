/*
 * Opens the online screens one at a time over a shared client. Opening one first closes the screen
 * already open, then builds, shows and remembers the new one. The caller's reload is wrapped so
 * that it can take the import counts the screens report.
 */
#include "online/ui/online_libraries.hpp"

#include "online/ui/online_bookmark_library_view_controller.hpp"
#include "online/ui/online_palette_library_view_controller.hpp"

namespace spiral {

namespace {

// The presenter's callback: reloads only after a visit that imported something.
std::function<void(int)> reloadAfterImports(std::function<void()> reload) {
    // A closing reports its total even when it is 0, so the test on total is what spares the
    // caller a needless reload.
    return [reload = std::move(reload)](int total) {
        if (total > 0 && reload) reload();
    };
}

}  // namespace

OnlineLibraries::OnlineLibraries(OnlineLibraryLocations locations, OnlineLibraryLimits limits)
    : locations_(std::move(locations)), client_(std::make_unique<OnlineLibraryClient>(limits)) {}

OnlineLibraries::~OnlineLibraries() {
    // A screen still open refers to the client; it goes first (its batches end with the client).
    delete open_.data();
}

OnlineBookmarkLibraryViewController* OnlineLibraries::presentBookmarkLibrary(QWidget* root, BookmarkLibrary& store,
                                                                             AlertPresenter& alerts,
                                                                             std::function<void()> reload) {
    // Closing comes first because it hands the keyboard back at once; the new screen's present()
    // then remembers that widget, not one inside the old screen. The old screen is still sliding
    // away when this returns.
    if (open_) open_->handleClose();
    auto* screen = new OnlineBookmarkLibraryViewController(*client_, store, alerts, locations_.bookmarks,
                                                           reloadAfterImports(std::move(reload)), root);
    screen->installBackButton();
    screen->present();
    // A QPointer, so it becomes null by itself once the screen is deleted.
    open_ = screen;
    return screen;
}

OnlinePaletteLibraryViewController* OnlineLibraries::presentPaletteLibrary(QWidget* root, PaletteLibrary& store,
                                                                           AlertPresenter& alerts,
                                                                           std::function<void()> reload) {
    if (open_) open_->handleClose();
    auto* screen = new OnlinePaletteLibraryViewController(*client_, store, alerts, locations_.palettes,
                                                          reloadAfterImports(std::move(reload)), root);
    screen->installBackButton();
    screen->present();
    open_ = screen;
    return screen;
}

}  // namespace spiral
