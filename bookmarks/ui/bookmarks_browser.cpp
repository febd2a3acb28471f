/*
 * Assembles the browser page and turns gestures on its cards into calls of the owner's callbacks.
 * The lists enter through setBookmarks and live in the grid model, while setCurrentName moves the
 * mark and updateStatus the status line; neither does the other's work, so a change of location
 * needs both. Card actions look the bookmark up by index and copy it before calling out, because
 * the owner's reaction may reload the lists.
 */
#include "bookmarks/ui/bookmarks_browser.hpp"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/palette_colors.hpp"
#include "widgets/grid/card_grid_view.hpp"
#include "bookmarks/ui/bookmark_card.hpp"
#include "bookmarks/ui/bookmark_grid_model.hpp"
#include "bookmarks/ui/bookmark_texts.hpp"

namespace spiral {

namespace {

// The body's sides, px; a long status is cut to fit between them.
constexpr int bodySide = 24;

}  // namespace

BookmarksBrowser::BookmarksBrowser(Scheduler& scheduler, QWidget* parent) : CardBrowserPage(scheduler, parent) {
    setObjectName(QStringLiteral("bookmarksBrowser"));
    buildHeader();

    QVBoxLayout* body = addBody();
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("bookmarksBrowserStatus"));
    statusLabel_->setFont(chromeFont(10.5));
    // Names are free text, so any markup in one is shown as typed.
    statusLabel_->setTextFormat(Qt::PlainText);
    // Ignoring the width hint keeps a long status from widening the page; showStatus cuts the text
    // to fit instead.
    statusLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setTextColor(statusLabel_, chromeWhite(0.5));
    body->addWidget(statusLabel_);
    body->addSpacing(14);
    addMineNote(body, bookmarksMineNoteText(), QStringLiteral("bookmarksBrowserMineNote"), 10);

    model_ = new BookmarkGridModel(this);
    delegate_ = new BookmarkCardDelegate(this);
    addGrid(body, QStringLiteral("bookmarksBrowserGrid"), browserGridPolicy(), model_, delegate_,
            [](QPainter& painter, const QRect& rect, const QModelIndex& section) {
                paintBookmarkSectionHeader(painter, rect, section.data(Qt::DisplayRole).toString());
            });
    connect(grid(), &CardGridView::deleteRequested, this, [this](const QModelIndex& index) {
        const Bookmark* bookmark = model_->bookmarkAt(index);
        // The signal carries just an index, so ownership is checked here; the menu leaves Delete
        // out for built-in cards instead.
        if (bookmark == nullptr || !model_->isMine(index) || !onDelete) return;
        const Bookmark copy = *bookmark;
        onDelete(copy);
    });
    connect(grid(), &CardGridView::contextMenuRequested, this,
            [this](const QModelIndex& index, const QPoint& pos) { showMenu(index, pos); });

    // A valid state until the owner supplies data: an empty "Built-in" section, the hint visible,
    // and a status of "Unsaved Location" at zoom 1. The model has to exist by now.
    setBookmarks({}, {});
    updateStatus(std::nullopt, -2.5, 1.5);
}

BookmarksBrowser::~BookmarksBrowser() = default;

void BookmarksBrowser::buildHeader() {
    saveButton_ = makeHeaderButton(QStringLiteral("SAVE CURRENT LOCATION…"), chromeWhite(0.42));
    onlineButton_ = makeHeaderButton(QStringLiteral("ONLINE LIBRARY…"), chromeWhite(0.42));
    closeButton_ = makeHeaderButton(QStringLiteral("CLOSE  ESC"), accentAmber());
    // The lambdas read the callback members at the tap, so the owner may install or replace them
    // after construction.
    saveButton_->onTap = [this] { invokeOptionalCallback(onSaveCurrent); };
    onlineButton_->onTap = [this] { invokeOptionalCallback(onOnlineLibrary); };
    closeButton_->onTap = [this] { requestClose(); };
    addHeader(QStringLiteral("BOOKMARKS"), {saveButton_, onlineButton_, closeButton_},
              QStringLiteral("bookmarksBrowserHeader"));
}

void BookmarksBrowser::setBookmarks(const std::vector<Bookmark>& user, const std::vector<Bookmark>& builtIn,
                                    const QString& storeProblem) {
    model_->setSections(bookmarkSections(user, builtIn));
    const bool problem = !storeProblem.isEmpty();
    setMineNoteText(problem ? storeProblem : bookmarksMineNoteText(), problem);
    // A store problem is shown even when the user list isn't empty, since it also means that
    // saving won't work.
    setMineNoteShown(user.empty() || problem);
}

void BookmarksBrowser::setCurrentName(const std::optional<std::string>& name) { model_->setCurrentName(name); }

void BookmarksBrowser::updateStatus(const std::optional<std::string>& currentName, double xmin, double xmax) {
    statusText_ = bookmarksBrowserStatusText(currentName, xmin, xmax);
    showStatus();
}

void BookmarksBrowser::showStatus() {
    // A long name is cut with an ellipsis rather than past the window's edge.
    const int width = std::max(0, this->width() - 2 * bodySide);
    // Cutting the middle spares the leading words and the zoom at the end. A page 800 px wide
    // leaves 752 px; the tooltip has the full text.
    statusLabel_->setText(statusLabel_->fontMetrics().elidedText(statusText_, Qt::ElideMiddle, width));
    statusLabel_->setToolTip(statusText_);
}

void BookmarksBrowser::applyCard(const QModelIndex& index) {
    const Bookmark* bookmark = model_->bookmarkAt(index);
    if (bookmark == nullptr || !onApply) return;
    // The owner reloads the lists while applying; keep a copy of our own.
    const Bookmark copy = *bookmark;
    // The function is copied too, so it stays alive if the owner replaces onApply during the call.
    std::function<void(const Bookmark&)> apply = onApply;
    apply(copy);
}

std::unique_ptr<QMenu> BookmarksBrowser::makeBookmarkMenu(const QModelIndex& index) {
    const Bookmark* bookmark = model_->bookmarkAt(index);
    if (bookmark == nullptr) return nullptr;
    const Bookmark copy = *bookmark;
    const bool mine = model_->isMine(index);
    // A QModelIndex must not be kept across a model reset, so the menu remembers plain numbers and
    // Share… builds a fresh index when triggered.
    const int section = index.parent().row();
    const int row = index.row();
    auto menu = std::make_unique<QMenu>(QString::fromStdString(copy.name), this);
    // Turns null when the browser is destroyed, which makes an action triggered later do nothing.
    QPointer<BookmarksBrowser> self(this);
    menu->addAction(QStringLiteral("Share…"), [self, copy, section, row] {
        if (!self || !self->onShare) return;
        // Only from a card still on screen: the link dialog points at it.
        const QModelIndex card = self->model_->cardIndex(section, row);
        if (!self->isOpen() || !self->grid()->isIndexVisible(card)) return;
        const QRect local = self->grid()->visualRect(card);
        // visualRect is in viewport coordinates, while onShare takes a global rectangle.
        const QRect anchor(self->grid()->viewport()->mapToGlobal(local.topLeft()), local.size());
        auto share = self->onShare;
        share(copy, anchor);
    });
    // The hook is a pointer to member, so each action looks up the callback installed at the
    // moment it is triggered, not the one present when the menu was built. The menu itself is
    // captured by reference, which is fine only because `add` is not used beyond this function.
    auto add = [&menu, self, copy](const QString& title, std::function<void(const Bookmark&)> BookmarksBrowser::*hook) {
        return menu->addAction(title, [self, copy, hook] {
            if (!self || !((*self).*hook)) return;
            auto callback = (*self).*hook;
            callback(copy);
        });
    };
    add(QStringLiteral("Duplicate…"), &BookmarksBrowser::onDuplicate);
    if (mine) {
        add(QStringLiteral("Rename…"), &BookmarksBrowser::onRename);
        menu->addSeparator();
        QAction* remove = add(QStringLiteral("Delete"), &BookmarksBrowser::onDelete);
        // Menus have no destructive style of their own; the owner's prompt confirms it.
        remove->setProperty("destructive", true);
    }
    return menu;
}

void BookmarksBrowser::showMenu(const QModelIndex& index, const QPoint& globalPos) {
    // popup() returns at once, so a unique_ptr held here would destroy the menu while it is
    // showing. After release() the menu deletes itself on closing, or goes with the browser, its
    // parent.
    QMenu* menu = makeBookmarkMenu(index).release();
    if (menu == nullptr) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void BookmarksBrowser::resizeEvent(QResizeEvent* event) {
    FullWindowPage::resizeEvent(event);
    // The cut depends on the width. statusText_ keeps the whole string, so widening the window
    // brings the name back.
    showStatus();
}

}  // namespace spiral
