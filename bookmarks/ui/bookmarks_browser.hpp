#pragma once
// The full-window bookmarks browser: a black page over the whole window with a header
// ("BOOKMARKS", "SAVE CURRENT LOCATION…", "ONLINE LIBRARY…", "CLOSE  ESC"), a status line naming
// the current location, a hint while the user has no bookmarks, and the card grid in the sections
// "Mine" (only when not empty) and "Built-in". Built once, hidden; fades in and out.
//
// It changes nothing itself: every action goes to a callback the owner installs. A click on a
// card (or Return) calls `onApply`; the click that completes a double click applies nothing more
// and asks to close, so a double click applies exactly once. The context menu offers Share…,
// Duplicate… and, for the user's own cards, Rename… and Delete; Delete on the keyboard asks too.
// The close button, Escape and a double click call `onClose` (or fade out when none is set).
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/controls/card_browser_page.hpp"
#include "widgets/opacity_fader.hpp"
#include "bookmarks/bookmark.hpp"

class QLabel;
class QMenu;
class QModelIndex;

namespace spiral {

class BookmarkCardDelegate;
class BookmarkGridModel;
class CardGridView;
class Scheduler;
class TextLinkButton;
class TimeSource;

class BookmarksBrowser : public CardBrowserPage {
    Q_OBJECT
public:
    // Covers `parent` (and follows its size); starts hidden and fully transparent.
    BookmarksBrowser(Scheduler& scheduler, QWidget* parent);
    ~BookmarksBrowser() override;

    // Rebuilds the sections from the two lists (in their order) and shows or hides the hint.
    // A `storeProblem` (the store's file could not be read) stands in place of the hint.
    void setBookmarks(const std::vector<Bookmark>& user, const std::vector<Bookmark>& builtIn,
                      const QString& storeProblem = QString());
    // Marks the cards of that name.
    void setCurrentName(const std::optional<std::string>& name);
    // "CURRENTLY VIEWING: …" for the current bookmark and viewport.
    void updateStatus(const std::optional<std::string>& currentName, double xmin, double xmax);

    bool isOpen() const { return !isHidden(); }

    // setClock() and grid() come with the page.

    // The card menu, or null for an index that is not a card. Actions act on a copy of the
    // bookmark and do nothing once the browser is gone.
    std::unique_ptr<QMenu> makeBookmarkMenu(const QModelIndex& index);

    // Installed by the owner; unset ones do nothing.
    std::function<void(const Bookmark&)> onApply;
    std::function<void(const Bookmark&, const QRect& globalAnchor)> onShare;
    std::function<void(const Bookmark&)> onDuplicate;
    std::function<void(const Bookmark&)> onRename;
    std::function<void(const Bookmark&)> onDelete;
    std::function<void()> onSaveCurrent;
    std::function<void()> onOnlineLibrary;
    // `onClose` comes with the page.

    BookmarkGridModel* model() const { return model_; }
    QLabel* statusLabel() const { return statusLabel_; }
    QString statusText() const { return statusText_; }
    TextLinkButton* saveButton() const { return saveButton_; }
    TextLinkButton* onlineButton() const { return onlineButton_; }
    TextLinkButton* closeButton() const { return closeButton_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildHeader();
    void applyCard(const QModelIndex& index) override;
    void showMenu(const QModelIndex& index, const QPoint& globalPos);
    void showStatus();

    BookmarkGridModel* model_ = nullptr;
    BookmarkCardDelegate* delegate_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    TextLinkButton* saveButton_ = nullptr;
    TextLinkButton* onlineButton_ = nullptr;
    TextLinkButton* closeButton_ = nullptr;
    QString statusText_;
};

}  // namespace spiral
