#pragma once
// The online libraries as the window controller holds them: one object for the life of the
// application that owns the network client, knows both library folders (read once, at
// construction) and opens the two screens over the window. It never owns a screen; a screen
// deletes itself when closed, and its batches carry on through this object's client.
//
// The stores, the alert presenter and this object must outlive each other in that order
// (declare the stores before it), since a batch stores into them after its screen has gone.
#include <functional>
#include <memory>

#include <QPointer>

#include "online/library_locations.hpp"
#include "online/online_library_client.hpp"

class QWidget;

namespace spiral {

class AlertPresenter;
class BookmarkLibrary;
class OnlineBookmarkLibraryViewController;
class OnlineLibraryScreen;
class OnlinePaletteLibraryViewController;
class PaletteLibrary;

class OnlineLibraries {
public:
    OnlineLibraries(OnlineLibraryLocations locations, OnlineLibraryLimits limits = {});
    ~OnlineLibraries();

    const OnlineLibraryLocations& locations() const { return locations_; }
    OnlineLibraryClient& client() { return *client_; }

    // Opens a new screen over `root` (covering it), with the "‹ BACK" button, and starts its
    // manifest request. `reload` runs once after a closing that follows at least one import,
    // and once more when a batch that outlived the screen has stored something.
    OnlineBookmarkLibraryViewController* presentBookmarkLibrary(QWidget* root, BookmarkLibrary& store,
                                                                AlertPresenter& alerts, std::function<void()> reload);
    OnlinePaletteLibraryViewController* presentPaletteLibrary(QWidget* root, PaletteLibrary& store,
                                                              AlertPresenter& alerts, std::function<void()> reload);

    // The screen that is open, if any (for the key commands and tests).
    OnlineLibraryScreen* openScreen() const { return open_; }

private:
    OnlineLibraryLocations locations_;
    std::unique_ptr<OnlineLibraryClient> client_;
    QPointer<OnlineLibraryScreen> open_;
};

}  // namespace spiral
