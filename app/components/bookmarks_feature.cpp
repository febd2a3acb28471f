/*
 * Connects the bookmark store, the actions on it and two full-window pages to the explorer's
 * state. The constructor makes what works without a window; build() adds the pages later, so the
 * methods that use a page check for it first. Lists travel from the library into the state's
 * caches and from there to the browser, and the current name lives only in the state. Showing or
 * hiding a page ends by updating the Escape command.
 */
#include "app/components/bookmarks_feature.hpp"

#include "app/main_layout.hpp"
#include "bookmarks/ui/bookmark_actions.hpp"
#include "bookmarks/bookmark_lists.hpp"
#include "bookmarks/ui/share_link_dialog.hpp"
#include "bookmarks/ui/bookmark_texts.hpp"
#include "bookmarks/ui/bookmarks_browser.hpp"
#include "bookmarks/ui/bookmarks_explanations_overlay.hpp"

namespace spiral {

BookmarksFeature::BookmarksFeature(BookmarksServices window, AlertPresenter& alerts, const QString& folder,
                                   LinkShareSheet* shareSheet)
    : window_(std::move(window)),
      library_(folder.isEmpty() ? BookmarkLibrary::defaultFolder() : folder),
      shareSheet_(shareSheet) {
    if (shareSheet_ == nullptr) {
        ownShareSheet_ = std::make_unique<DialogLinkShareSheet>();
        shareSheet_ = ownShareSheet_.get();
    }
    // Made last because it is given references to this host, the library and the share sheet. It
    // is also declared after the members it uses, so it is destroyed before them.
    actions_ = std::make_unique<BookmarkActions>(*this, library_, alerts, *shareSheet_);
}

BookmarksFeature::~BookmarksFeature() = default;

BookmarksBrowser* BookmarksFeature::browser() const { return browser_; }

BookmarksExplanationsOverlay* BookmarksFeature::explanations() const { return explanations_; }

void BookmarksFeature::build(QWidget& root, Scheduler& scheduler) {
    if (browser_) return;
    // The cast holds because the constructor puts nothing but a DialogLinkShareSheet into
    // ownShareSheet_; a sheet passed in by the caller is left alone.
    if (ownShareSheet_) static_cast<DialogLinkShareSheet&>(*ownShareSheet_).setParentWidget(&root);
    browser_ = new BookmarksBrowser(scheduler, &root);
    explanations_ = new BookmarksExplanationsOverlay(scheduler, &root);
}

void BookmarksFeature::showBrowser() {
    if (!browser_) return;
    // toggleAuto flips the mode, so it is called only while auto is on; an unconditional call
    // would start exploring when it was off.
    if (window_.state.modes.autoEnabled) window_.toggleAuto();
    reloadBookmarks();
    // The browser takes the keyboard (arrows, Return, Delete); Escape stays a window command.
    browser_->fadeIn();
    window_.updateEscapeCommand();
}

void BookmarksFeature::hideBrowser() {
    if (browser_) browser_->fadeOut();
    // Returns the keyboard that the browser took in showBrowser.
    if (window_.root) window_.root->setFocus(Qt::OtherFocusReason);
    window_.updateEscapeCommand();
}

void BookmarksFeature::showExplanations() {
    if (!explanations_) return;
    if (window_.state.modes.autoEnabled) window_.toggleAuto();
    // Puts the page back on top of its siblings, whichever of them was raised since build().
    explanations_->raise();
    explanations_->fadeIn();
    if (window_.root) window_.root->setFocus(Qt::OtherFocusReason);
    window_.updateEscapeCommand();
}

void BookmarksFeature::hideExplanations() {
    if (explanations_) explanations_->fadeOut();
    window_.updateEscapeCommand();
}

void BookmarksFeature::loadLists() {
    BookmarkLists lists = loadBookmarkLists(library_);
    NameState& names = window_.state.names;
    names.userBookmarksCache = std::move(lists.user);
    names.builtInBookmarksCache = std::move(lists.builtIn);
    // The caches are filled even before build(), so the state has the lists while no browser
    // exists.
    if (!browser_) return;
    browser_->setBookmarks(names.userBookmarksCache, names.builtInBookmarksCache,
                           bookmarksStoreProblemText(lists.userState, library_.filePath()));
    showCurrentInBrowser();
}

void BookmarksFeature::showCurrentInBrowser() {
    if (browser_) browser_->setCurrentName(window_.state.names.currentBookmarkName);
}

void BookmarksFeature::updateBrowserStatus() {
    if (!browser_) return;
    const Viewport& v = window_.state.nav.current;
    browser_->updateStatus(window_.state.names.currentBookmarkName, v.xmin, v.xmax);
}

// Gathers the view bounds, colouring and sound switch from three parts of the state. A field added
// to ExplorerLook has to be filled here as well, or the actions see its default.
ExplorerLook BookmarksFeature::explorerLook() const {
    const ExplorerState& s = window_.state;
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
    return window_.state.names.currentBookmarkName;
}

// Changes the state only; the browser's mark and the status lines follow at the next refresh, such
// as reloadBookmarks.
void BookmarksFeature::setCurrentBookmarkName(std::optional<std::string> name) {
    window_.state.names.currentBookmarkName = std::move(name);
}

void BookmarksFeature::reloadBookmarks() {
    loadLists();
    updateBrowserStatus();
    window_.updateBookmarksStatusLabel();
}

void BookmarksFeature::refreshControlsFromState() { window_.refreshControlsFromState(); }

}  // namespace spiral
