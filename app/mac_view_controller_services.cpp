/*
 * Passes bookmarks and palettes on to the parts that apply them; one that comes in from outside
 * goes through a prompt first.
 */
#include "app/components/bookmarks_feature.hpp"
#include "app/mac_view_controller.hpp"
#include "bookmarks/ui/bookmark_actions.hpp"
#include "bookmarks/bookmark_lists.hpp"
#include "engine/relief.hpp"

namespace spiral {

void MacViewController::applyBookmark(const Bookmark& bookmark) { applyBookmark(bookmark, BookmarkOrigin::stored); }

void MacViewController::promptAddIncomingBookmark(const Bookmark& bookmark) {
    bookmarks_->actions().promptAddIncomingBookmark(bookmark);
}

void MacViewController::applyPalette(const std::string& name, const ColorTable& colors) {
    // Holds the reports of both changes below together until the function returns.
    const Explorer::Batch batch(explorer_);
    if (state_.modes.autoEnabled) toggleAuto();
    explorer_.applyPalette(name, colors);
}

}  // namespace spiral
