#pragma once
// Bookmarks as a component of the window controller: the store, the share sheet and the
// actions, the full-window browser and its explanations page. It is the actions' host:
// it reads the explorer from `controller.state()` and sends every refresh back through
// the controller's named operations, which delegate here.
#include <memory>
#include <optional>
#include <string>

#include <QPointer>
#include <QString>

#include "bookmarks/ui/bookmark_host.hpp"
#include "bookmarks/bookmark_library.hpp"

class QWidget;

namespace spiral {

class AlertPresenter;
class BookmarkActions;
class BookmarksBrowser;
class BookmarksExplanationsOverlay;
class LinkShareSheet;
class MacViewController;
class Scheduler;

class BookmarksFeature final : public BookmarkHost {
public:
    // `folder` holds the store file (empty: the application's data folder). `shareSheet`
    // offers links (null: a dialog over the window, made in build()).
    BookmarksFeature(MacViewController& controller, AlertPresenter& alerts, const QString& folder,
                     LinkShareSheet* shareSheet);
    ~BookmarksFeature() override;
    BookmarksFeature(const BookmarksFeature&) = delete;
    BookmarksFeature& operator=(const BookmarksFeature&) = delete;

    // The browser, then the explanations page above it, both over `root`, hidden.
    void build(QWidget& root, Scheduler& scheduler);

    BookmarkLibrary& library() { return library_; }
    BookmarkActions& actions() { return *actions_; }
    // Null until build().
    BookmarksBrowser* browser() const;
    BookmarksExplanationsOverlay* explanations() const;

    // Reads both lists into the controller's caches and shows them in the browser.
    void loadLists();
    // The browser's current mark and status line follow the state.
    void showCurrentInBrowser();
    void updateBrowserStatus();

    // BookmarkHost
    ExplorerLook explorerLook() const override;
    std::optional<std::string> currentBookmarkName() const override;
    void setCurrentBookmarkName(std::optional<std::string> name) override;
    void reloadBookmarks() override;
    void refreshControlsFromState() override;

private:
    MacViewController& controller_;
    BookmarkLibrary library_;
    std::unique_ptr<LinkShareSheet> ownShareSheet_;  // when none was given
    LinkShareSheet* shareSheet_ = nullptr;
    std::unique_ptr<BookmarkActions> actions_;
    QPointer<BookmarksBrowser> browser_;                    // lives with the root view
    QPointer<BookmarksExplanationsOverlay> explanations_;  // lives with the root view
};

}  // namespace spiral
