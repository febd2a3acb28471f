// Bookmarks: applying one, the two lists, the browser with its explanations page, and the
// actions. The store, the actions and the pages belong to the BookmarksFeature component.
#include <QWidget>

#include "explorer/command_table.hpp"
#include "app/components/bookmarks_feature.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/components/palette_animation_clock.hpp"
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
            paletteClock_->stop();
        }
        clearSelectionOnView();
        // Whatever the bookmark was saved with and whatever consent was given before, its
        // view opens with Sound off: only the user switches the microphone on.
        setSoundEnabled(false);
        explorer_.applyBookmark(b);
    }
    // A link can arrive while the browser is open: its status line follows too.
    bookmarks_->updateBrowserStatus();
    return true;
}

void MacViewController::buildBookmarksBrowser() {
    if (!root_ || bookmarks_->browser()) return;
    bookmarks_->build(*root_, services_.scheduler);
    // Both pages die with the root view, before this controller.
    BookmarksBrowser& browser = *bookmarks_->browser();
    // Clicks are told from double clicks on the window's clock, so tests can hold time still.
    browser.setClock(&services_.clock);
    browser.onApply = [this](const Bookmark& b) { applyBookmark(b); };
    BookmarkActions& actions = bookmarks_->actions();
    browser.onShare = [&actions, &browser](const Bookmark& b, const QRect&) { actions.shareBookmark(b, &browser); };
    browser.onDuplicate = [&actions](const Bookmark& b) { actions.promptDuplicateBookmark(b); };
    browser.onRename = [&actions](const Bookmark& b) { actions.promptRenameBookmark(b); };
    browser.onDelete = [&actions](const Bookmark& b) { actions.promptDeleteBookmark(b); };
    browser.onSaveCurrent = [&actions] { actions.promptSaveCurrentBookmark(); };
    browser.onClose = [this] { bookmarks_->hideBrowser(); };
    bindCommand(browser.onlineButton()->onTap, CommandId::presentOnlineBookmarkLibrary);
    bookmarks_->explanations()->onClose = [this] { bookmarks_->hideExplanations(); };
}

BookmarksFeature& MacViewController::bookmarks() const { return *bookmarks_; }

}  // namespace spiral
