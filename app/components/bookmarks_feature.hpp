#pragma once
// Bookmarks as a component of the window controller: the store, the share sheet and the
// actions, the full-window browser and its explanations page. It is the actions' host:
// it reads and names the explorer's state and sends the window's refreshes through the
// few operations the controller hands it (BookmarksServices).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QPointer>
#include <QString>

#include "bookmarks/ui/bookmark_host.hpp"
#include "bookmarks/bookmark_library.hpp"
#include "explorer/explorer_state.hpp"

class QWidget;

namespace spiral {

class AlertPresenter;
class BookmarkActions;
class BookmarksBrowser;
class BookmarksExplanationsOverlay;
class LinkShareSheet;
class MainLayout;
class Scheduler;

// What the bookmark pages need from the window. `root` is the window's own pointer (null
// until built), which takes the keyboard back from a page.
struct BookmarksServices {
    ExplorerState& state;
    const QPointer<MainLayout>& root;
    std::function<void()> toggleAuto;
    std::function<void()> refreshControlsFromState;
    // The sidebar panel's "current bookmark over the zoom" line.
    std::function<void()> updateBookmarksStatusLabel;
    // Which Escape command is in effect follows the open pages.
    std::function<void()> updateEscapeCommand;
};

class BookmarksFeature final : public BookmarkHost {
public:
    // `folder` holds the store file (empty: the application's data folder). `shareSheet`
    // offers links (null: a dialog over the window, made in build()).
    BookmarksFeature(BookmarksServices window, AlertPresenter& alerts, const QString& folder,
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

    // Auto-exploration off, the lists reloaded, the browser fades in with the keyboard.
    void showBrowser();
    void hideBrowser();
    // Auto-exploration off, the page fades in over the browser; the keyboard stays with the window.
    void showExplanations();
    void hideExplanations();

    // Reads both lists into the state's caches and shows them in the browser.
    void loadLists();
    // The browser's current mark and its "CURRENTLY VIEWING" line follow the state.
    void showCurrentInBrowser();
    void updateBrowserStatus();

    // BookmarkHost
    ExplorerLook explorerLook() const override;
    std::optional<std::string> currentBookmarkName() const override;
    void setCurrentBookmarkName(std::optional<std::string> name) override;
    // The lists, the browser's status line and the sidebar's status.
    void reloadBookmarks() override;
    void refreshControlsFromState() override;

private:
    BookmarksServices window_;
    BookmarkLibrary library_;
    std::unique_ptr<LinkShareSheet> ownShareSheet_;  // when none was given
    LinkShareSheet* shareSheet_ = nullptr;
    std::unique_ptr<BookmarkActions> actions_;
    QPointer<BookmarksBrowser> browser_;                    // lives with the root view
    QPointer<BookmarksExplanationsOverlay> explanations_;  // lives with the root view
};

}  // namespace spiral
