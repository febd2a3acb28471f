// Bookmarks: applying one, the two lists, the browser with its explanations page, and the
// actions. The store, the actions and the pages belong to the BookmarksFeature component.
#include <QWidget>

#include "explorer/command_table.hpp"
#include "app/components/bookmarks_feature.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"
#include "explorer/navigation.hpp"
#include "bookmarks/ui/bookmark_actions.hpp"
#include "bookmarks/bookmark_lists.hpp"
#include "bookmarks/ui/bookmarks_browser.hpp"
#include "bookmarks/ui/bookmarks_explanations_overlay.hpp"
#include "platform/alert_presenter.hpp"

namespace spiral {

bool MacViewController::applyBookmark(const Bookmark& bookmark, BookmarkOrigin origin) {
    // Bounds that cannot be shown (a file edited by hand, a made-up link) leave
    // everything as it is, and the user is told why.
    const std::optional<AppliedBookmark> applied = applicationOf(bookmark);
    if (!applied) {
        const ViewRefusal refusal = viewRefusal(bookmark, bookmarkViewProblem(bookmark), origin);
        services_.alerts.present(okAlert(refusal.title, refusal.message));
        return false;
    }
    const AppliedBookmark& b = *applied;
    {
        // One report: the tuning, one save, the switches, then the render.
        const Explorer::Batch batch(explorer_);
        if (state_.modes.autoEnabled) toggleAuto();
        if (state_.coloring.animateColorsEnabled) {
            explorer_.setAnimateColors(false);
            stopPaletteAnimation();
        }
        clearSelectionOnView();
        // Whatever the bookmark was saved with and whatever consent was given before, its
        // view opens with Sound off: only the user switches the microphone on.
        setSoundEnabled(false);
        explorer_.applyLook(PictureLook{Viewport{b.xmin, b.xmax, b.ymin, b.ymax}, b.colorTable, b.frequency,
                                        b.cycleOffset, b.demEnabled, b.glowEnabled, b.trapsEnabled, b.reliefEnabled,
                                        b.reliefLightRawX, b.reliefLightRawY, b.reliefLight, b.tuning},
                            b.name);
    }
    // A link can arrive while the browser is open: its status line follows too.
    updateBookmarksBrowserStatus();
    return true;
}

void MacViewController::reloadBookmarks() {
    bookmarks_->loadLists();
    updateBookmarksBrowserStatus();
    updateBookmarksStatusLabel();
}

void MacViewController::buildBookmarksBrowser() {
    if (!root_ || bookmarks_->browser()) return;
    bookmarks_->build(*root_, services_.scheduler);
    // Both pages die with the root view, before this controller.
    BookmarksBrowser& browser = *bookmarks_->browser();
    // Clicks are told from double clicks on the window's clock, so tests can hold time still.
    browser.setClock(&services_.clock);
    browser.onApply = [this](const Bookmark& b) { applyBookmark(b); };
    browser.onShare = [this](const Bookmark& b, const QRect&) { shareBookmark(b, bookmarks_->browser()); };
    browser.onDuplicate = [this](const Bookmark& b) { promptDuplicateBookmark(b); };
    browser.onRename = [this](const Bookmark& b) { promptRenameBookmark(b); };
    browser.onDelete = [this](const Bookmark& b) { promptDeleteBookmark(b); };
    browser.onSaveCurrent = [this] { promptSaveCurrentBookmark(); };
    browser.onClose = [this] { hideBookmarksBrowser(); };
    bindCommand(browser.onlineButton()->onTap, CommandId::presentOnlineBookmarkLibrary);
    bookmarks_->explanations()->onClose = [this] { hideBookmarksExplanationsOverlay(); };
}

BookmarksBrowser* MacViewController::bookmarksBrowser() const { return bookmarks_->browser(); }

BookmarksExplanationsOverlay* MacViewController::bookmarksExplanationsOverlay() const {
    return bookmarks_->explanations();
}

BookmarkLibrary& MacViewController::bookmarkLibrary() { return bookmarks_->library(); }

void MacViewController::showBookmarksBrowser() {
    BookmarksBrowser* browser = bookmarks_->browser();
    if (!browser) return;
    if (state_.modes.autoEnabled) toggleAuto();
    reloadBookmarks();
    // The browser takes the keyboard (arrows, Return, Delete); Escape stays a window command.
    browser->fadeIn();
    updateEscapeCommand();
}

void MacViewController::hideBookmarksBrowser() {
    if (BookmarksBrowser* browser = bookmarks_->browser()) browser->fadeOut();
    if (root_) root_->setFocus(Qt::OtherFocusReason);
    updateEscapeCommand();
}

void MacViewController::showBookmarksExplanationsOverlay() {
    BookmarksExplanationsOverlay* overlay = bookmarks_->explanations();
    if (!overlay) return;
    if (state_.modes.autoEnabled) toggleAuto();
    overlay->raise();
    overlay->fadeIn();
    if (root_) root_->setFocus(Qt::OtherFocusReason);
    updateEscapeCommand();
}

void MacViewController::hideBookmarksExplanationsOverlay() {
    if (BookmarksExplanationsOverlay* overlay = bookmarks_->explanations()) overlay->fadeOut();
    updateEscapeCommand();
}

void MacViewController::updateBookmarksBrowserStatus() { bookmarks_->updateBrowserStatus(); }

void MacViewController::promptSaveCurrentBookmark() { bookmarks_->actions().promptSaveCurrentBookmark(); }

void MacViewController::shareBookmark(const Bookmark& bookmark, QWidget* anchor) {
    bookmarks_->actions().shareBookmark(bookmark, anchor);
}

void MacViewController::promptDuplicateBookmark(const Bookmark& bookmark) {
    bookmarks_->actions().promptDuplicateBookmark(bookmark);
}

void MacViewController::promptRenameBookmark(const Bookmark& bookmark) {
    bookmarks_->actions().promptRenameBookmark(bookmark);
}

void MacViewController::promptDeleteBookmark(const Bookmark& bookmark) {
    bookmarks_->actions().promptDeleteBookmark(bookmark);
}

}  // namespace spiral
