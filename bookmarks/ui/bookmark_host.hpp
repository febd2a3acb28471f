#pragma once
// What the bookmark actions need of the window controller: a read of the explorer
// state, the current bookmark name, and the two refreshes that follow a change.
#include <optional>
#include <string>

#include "bookmarks/bookmark_lists.hpp"

namespace spiral {

class BookmarkHost {
public:
    virtual ~BookmarkHost() = default;
    // Bounds, live palette with its frequency and phase, switches, raw light, sound
    // switch and tuning as they are now.
    virtual ExplorerLook explorerLook() const = 0;
    virtual std::optional<std::string> currentBookmarkName() const = 0;
    virtual void setCurrentBookmarkName(std::optional<std::string> name) = 0;
    // Re-reads both bookmark lists and refreshes the views that show them.
    virtual void reloadBookmarks() = 0;
    virtual void refreshControlsFromState() = 0;
};

}  // namespace spiral
