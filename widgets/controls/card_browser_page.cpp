/*
 * Assembles a card page from parts that a subclass adds in order: the body layout, optionally the
 * note, then the grid. The note and its gap are shown and hidden as a pair, and the note's setters
 * do nothing on a page without one. Grid signals are routed to the subclass's applyCard or to a
 * close request.
 */
#include "widgets/controls/card_browser_page.hpp"

#include <QLabel>
#include <QVBoxLayout>

#include "widgets/controls/palette_colors.hpp"

namespace spiral {

namespace {

// The body starts 18 px below the hairline, 24 in from the sides.
constexpr int bodyTop = 18;
constexpr int bodySide = 24;

}  // namespace

CardBrowserPage::CardBrowserPage(Scheduler& scheduler, QWidget* parent) : FullWindowPage(&scheduler, parent) {}

// Needs addGrid to have run, since grid_ is null until then.
void CardBrowserPage::setClock(const TimeSource* clock) { grid_->setClock(clock); }

QVBoxLayout* CardBrowserPage::addBody() {
    auto* body = new QVBoxLayout;
    body->setContentsMargins(bodySide, bodyTop, bodySide, 0);
    body->setSpacing(0);
    // The stretch of 1 gives the body the height left over in the page layout.
    pageLayout()->addLayout(body, 1);
    return body;
}

void CardBrowserPage::addMineNote(QVBoxLayout* body, const QString& text, const QString& objectName, int gapBelow) {
    mineNote_ = new QLabel(this);
    mineNote_->setObjectName(objectName);
    mineNote_->setFont(chromeFont(10.5));
    // Characters that look like markup are shown as typed.
    mineNote_->setTextFormat(Qt::PlainText);
    mineNote_->setWordWrap(true);
    body->addWidget(mineNote_);
    // Must follow the assignment of mineNote_, because setMineNoteText returns early while it is
    // null.
    setMineNoteText(text, false);
    // A widget and not layout spacing, because a hidden widget gives up its room while fixed
    // spacing would stay.
    noteGap_ = new QWidget(this);
    noteGap_->setFixedHeight(gapBelow);
    body->addWidget(noteGap_);
}

void CardBrowserPage::setMineNoteShown(bool shown) {
    if (mineNote_ != nullptr) mineNote_->setVisible(shown);
    if (noteGap_ != nullptr) noteGap_->setVisible(shown);
}

void CardBrowserPage::setMineNoteText(const QString& text, bool warning) {
    if (mineNote_ == nullptr) return;
    mineNote_->setText(text);
    setTextColor(mineNote_, warning ? accentAmber() : chromeWhite(0.42));
}

void CardBrowserPage::addGrid(QVBoxLayout* body, const QString& objectName, const GridLayoutPolicy& policy,
                              QAbstractItemModel* model, QAbstractItemDelegate* delegate,
                              CardGridView::HeaderPainter header) {
    grid_ = new CardGridView(this);
    grid_->setObjectName(objectName);
    grid_->setLayoutPolicy(policy);
    grid_->setModel(model);
    grid_->setItemDelegate(delegate);
    grid_->setHeaderPainter(std::move(header));
    body->addWidget(grid_, 1);
    setFocusTarget(grid_);

    connect(grid_, &CardGridView::clicked, this, [this](const QModelIndex& index) { applyCard(index); });
    connect(grid_, &CardGridView::activated, this, [this](const QModelIndex& index) { applyCard(index); });
    // The first click of the pair has applied this card already.
    connect(grid_, &CardGridView::doubleClicked, this, [this](const QModelIndex&) { requestClose(); });
}

}  // namespace spiral
