#include "app/components/bookmarks_feature.hpp"

#include "app/mac_view_controller.hpp"
#include "bookmarks/ui/bookmark_actions.hpp"
#include "bookmarks/bookmark_lists.hpp"
#include "bookmarks/ui/share_link_dialog.hpp"
#include "bookmarks/ui/bookmark_texts.hpp"
#include "bookmarks/ui/bookmarks_browser.hpp"
#include "bookmarks/ui/bookmarks_explanations_overlay.hpp"

namespace spiral {

BookmarksFeature::BookmarksFeature(MacViewController& controller, AlertPresenter& alerts, const QString& folder,
                                   LinkShareSheet* shareSheet)
    : controller_(controller),
      library_(folder.isEmpty() ? BookmarkLibrary::defaultFolder() : folder),
      shareSheet_(shareSheet) {
    if (shareSheet_ == nullptr) {
        ownShareSheet_ = std::make_unique<DialogLinkShareSheet>();
        shareSheet_ = ownShareSheet_.get();
    }
    actions_ = std::make_unique<BookmarkActions>(*this, library_, alerts, *shareSheet_);
}

BookmarksFeature::~BookmarksFeature() = default;

BookmarksBrowser* BookmarksFeature::browser() const { return browser_; }

BookmarksExplanationsOverlay* BookmarksFeature::explanations() const { return explanations_; }

void BookmarksFeature::build(QWidget& root, Scheduler& scheduler) {
    if (browser_) return;
    if (ownShareSheet_) static_cast<DialogLinkShareSheet&>(*ownShareSheet_).setParentWidget(&root);
    browser_ = new BookmarksBrowser(scheduler, &root);
    explanations_ = new BookmarksExplanationsOverlay(scheduler, &root);
}

void BookmarksFeature::loadLists() {
    BookmarkLists lists = loadBookmarkLists(library_);
    NameState& names = controller_.state().names;
    names.userBookmarksCache = std::move(lists.user);
    names.builtInBookmarksCache = std::move(lists.builtIn);
    if (!browser_) return;
    browser_->setBookmarks(names.userBookmarksCache, names.builtInBookmarksCache,
                           bookmarksStoreProblemText(lists.userState, library_.filePath()));
    showCurrentInBrowser();
}

void BookmarksFeature::showCurrentInBrowser() {
    if (browser_) browser_->setCurrentName(controller_.state().names.currentBookmarkName);
}

void BookmarksFeature::updateBrowserStatus() {
    if (!browser_) return;
    const Viewport& v = controller_.state().nav.current;
    browser_->updateStatus(controller_.state().names.currentBookmarkName, v.xmin, v.xmax);
}

ExplorerLook BookmarksFeature::explorerLook() const {
    const ExplorerState& s = controller_.state();
    ExplorerLook look;
    look.xmin = s.nav.current.xmin;
    look.xmax = s.nav.current.xmax;
    look.ymin = s.nav.current.ymin;
    look.ymax = s.nav.current.ymax;
    look.colorTable = s.coloring.colorTable;
    look.frequency = s.coloring.frequency;
    look.cycleOffset = s.coloring.cycleOffset;
    look.effects = s.coloring.effects;
    look.reliefLightRawX = s.coloring.reliefLightRawX;
    look.reliefLightRawY = s.coloring.reliefLightRawY;
    look.soundEnabled = s.modes.soundEnabled;
    look.tuning = s.coloring.tuning;
    return look;
}

std::optional<std::string> BookmarksFeature::currentBookmarkName() const {
    return controller_.state().names.currentBookmarkName;
}

void BookmarksFeature::setCurrentBookmarkName(std::optional<std::string> name) {
    controller_.state().names.currentBookmarkName = std::move(name);
}

void BookmarksFeature::reloadBookmarks() { controller_.reloadBookmarks(); }

void BookmarksFeature::refreshControlsFromState() { controller_.refreshControlsFromState(); }

}  // namespace spiral
