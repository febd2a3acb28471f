#pragma once
// The user's operations on bookmarks: save the current location, share as a link,
// duplicate, rename, delete, and keep a bookmark that arrived by link. Each asks
// through the alert presenter (asynchronous: the method returns once the prompt is
// up and the work happens in its handler), calls the store, and after a change that
// succeeded updates the host's current bookmark name and reloads its lists.
// Handlers hold this object weakly, so a prompt answered after it is gone does
// nothing; the bookmark a prompt acts on is captured by value.
#include <optional>
#include <string>

#include <QObject>
#include <QString>

#include "bookmarks/bookmark.hpp"
#include "bookmarks/bookmark_library.hpp"

class QWidget;

namespace spiral {

class AlertPresenter;
class BookmarkHost;
class LinkShareSheet;

class BookmarkActions final : public QObject {
    Q_OBJECT
public:
    // All four outlive this object (the controller owns them together).
    BookmarkActions(BookmarkHost& host, BookmarkLibrary& library, AlertPresenter& alerts, LinkShareSheet& shareSheet,
                    QObject* parent = nullptr);

    void promptSaveCurrentBookmark();
    void shareBookmark(const Bookmark& bookmark, QWidget* sourceView = nullptr);
    void promptDuplicateBookmark(const Bookmark& bookmark);
    void promptRenameBookmark(const Bookmark& bookmark);
    void promptDeleteBookmark(const Bookmark& bookmark);
    // After a link's bookmark has been applied: offers to keep it under a free name.
    void promptAddIncomingBookmark(const Bookmark& bookmark);

    // The confirming steps, also callable directly.
    void saveCurrentBookmark(const QString& typedName);
    void duplicateBookmark(const Bookmark& bookmark, const QString& typedName);
    void renameBookmark(const Bookmark& bookmark, const QString& typedName);
    void deleteBookmark(const Bookmark& bookmark);
    void addIncomingBookmark(const Bookmark& bookmark, const std::string& uniqueName);

    void showAlert(const QString& title, const QString& message);

private:
    void reportStoreFailure(const QString& title, StoreFailure failure, const std::string& name);

    BookmarkHost& host_;
    BookmarkLibrary& library_;
    AlertPresenter& alerts_;
    LinkShareSheet& shareSheet_;
};

// Names inside messages stand between typographic quotes.
QString quotedName(const std::string& name);

}  // namespace spiral
