/*
 * Shows a two-level model as a scrolling grid: top-level rows are sections, and their children are
 * the cards. relayout() turns the model's counts, the policy and the viewport size into section
 * extents in content coordinates. Painting, hit testing and cursor moves read those extents, so a
 * change to any of these inputs must lead back to relayout(). Subtracting scrollY() converts
 * content to viewport coordinates. Mouse releases pass through the arbiter to become clicks or
 * double clicks, and keys move a cursor held as section and row, where a negative section means
 * none.
 */
#include "widgets/grid/card_grid_view.hpp"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "widgets/controls/palette_colors.hpp"

namespace spiral {

namespace {

constexpr int scrollBarWidth = 6;
constexpr int headerTitleBottom = 8;  // px from a header's bottom to its title's baseline box

// The title rests 8 px above the bottom of the rectangle and is cut with an ellipsis where it is
// wider. The caller saves and restores the painter around this call.
void paintDefaultHeader(QPainter& painter, const QRect& rect, const QModelIndex& section) {
    painter.setFont(chromeFont(10.0, 2.0));
    painter.setPen(chromeWhite(0.35));
    const QRect textRect = rect.adjusted(0, 0, 0, -headerTitleBottom);
    const QString title = section.data(Qt::DisplayRole).toString().toUpper();
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(title, Qt::ElideRight, textRect.width()));
}

QRect snapped(const QRectF& r) {
    // Shared edges round the same way, so neighbouring cards never overlap or leave a seam.
    const int left = static_cast<int>(std::lround(r.left()));
    const int top = static_cast<int>(std::lround(r.top()));
    const int right = static_cast<int>(std::lround(r.right()));
    const int bottom = static_cast<int>(std::lround(r.bottom()));
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

}  // namespace

// The arbiter starts with a null clock and the platform's double-click interval and distance;
// setClock() and setDoubleClickInterval() replace the first two.
CardGridView::CardGridView(QWidget* parent)
    : QAbstractScrollArea(parent),
      headerPainter_(paintDefaultHeader),
      policy_(browserGridPolicy()),
      arbiter_(nullptr, std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval()),
               QGuiApplication::styleHints()->mouseDoubleClickDistance()) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without tracking, move events arrive only while a button is held, and cards would not light
    // up under a passing pointer.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground, false);
    QPalette clear = palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    clear.setColor(QPalette::Window, Qt::transparent);
    setPalette(clear);
    verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: %1px; background: transparent; margin: 0; }"
                       "QScrollBar::handle:vertical { background: rgba(255,255,255,70); border-radius: %2px;"
                       " min-height: 24px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(scrollBarWidth)
            .arg(scrollBarWidth / 2));
    verticalScrollBar()->setSingleStep(24);
}

CardGridView::~CardGridView() {
    // The connected lambdas use this view's members, so they are cut while those members still
    // exist; the QObject destructor runs only after they are gone.
    for (const QMetaObject::Connection& c : modelConnections_) disconnect(c);
}

// Cursor, hover and press are plain row numbers that mean nothing in another model, so they are
// dropped along with any half-finished double click. A null model leaves an empty grid.
void CardGridView::setModel(QAbstractItemModel* model) {
    for (const QMetaObject::Connection& c : modelConnections_) disconnect(c);
    modelConnections_.clear();
    model_ = model;
    cursor_ = {};
    hovered_ = {};
    pressed_ = {};
    arbiter_.reset();
    connectModel();
    relayout();
}

void CardGridView::connectModel() {
    if (!model_) return;
    auto relay = [this] { relayout(); };
    auto repaint = [this] { viewport()->update(); };
    QAbstractItemModel* m = model_;
    // Changes to the structure alter row counts and need a new layout. Changed data needs only a
    // repaint, because card sizes come from the policy and not from the content.
    modelConnections_ = {
        connect(m, &QAbstractItemModel::modelReset, this, relay),
        connect(m, &QAbstractItemModel::layoutChanged, this, relay),
        connect(m, &QAbstractItemModel::rowsInserted, this, relay),
        connect(m, &QAbstractItemModel::rowsRemoved, this, relay),
        connect(m, &QAbstractItemModel::rowsMoved, this, relay),
        connect(m, &QAbstractItemModel::dataChanged, this, repaint),
        connect(m, &QObject::destroyed, this, relay),
    };
}

void CardGridView::setItemDelegate(QAbstractItemDelegate* delegate) {
    delegate_ = delegate;
    viewport()->update();
}

// An empty function brings back the default header rather than turning headers off.
void CardGridView::setHeaderPainter(HeaderPainter painter) {
    headerPainter_ = painter ? std::move(painter) : HeaderPainter(paintDefaultHeader);
    viewport()->update();
}

void CardGridView::setLayoutPolicy(GridLayoutPolicy policy) {
    policy_ = std::move(policy);
    relayout();
}

void CardGridView::setClock(const TimeSource* clock) { arbiter_.setClock(clock); }

void CardGridView::setDoubleClickInterval(std::chrono::milliseconds interval) { arbiter_.setInterval(interval); }

int CardGridView::scrollY() const { return verticalScrollBar()->value(); }

// Stacks the sections from top to bottom, with y carrying the end of one into the start of the
// next. Every section keeps its header and trailing spacing even when it has no cards.
void CardGridView::relayout() {
    const double usable = viewport()->width() - policy_.insetLeft - policy_.insetRight;
    cards_ = policy_.cards ? policy_.cards(usable) : CardGridLayout{1, std::max(0.0, usable), 84};
    // Row and column arithmetic here, in cardRectF() and in moveCursor() divides by the column
    // count, so it must never be zero.
    cards_.columns = std::max(1, cards_.columns);
    sections_.clear();
    double y = policy_.insetTop;
    const int sectionCount = model_ ? model_->rowCount() : 0;
    for (int s = 0; s < sectionCount; ++s) {
        Section section;
        section.top = y;
        section.cardsTop = y + policy_.headerHeight;
        section.count = model_->rowCount(model_->index(s, 0));
        // Rounds up: 7 cards in 3 columns give (7 + 2) / 3 = 3 lines. At a card height of 84 and a
        // spacing of 10, that makes 3 * 84 + 2 * 10 = 272 px.
        const int rows = (section.count + cards_.columns - 1) / cards_.columns;
        const double height = rows > 0 ? rows * cards_.cardHeight + (rows - 1) * policy_.rowSpacing : 0.0;
        section.bottom = section.cardsTop + height + policy_.sectionSpacing;
        y = section.bottom;
        sections_.push_back(section);
    }
    contentHeight_ = static_cast<int>(std::ceil(y + policy_.insetBottom));
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    // A smaller range can move the bar, which calls scrollContentsBy() and through it
    // positionAt(), so the sections must be complete by this point. Content shorter than the
    // viewport gives a range of zero.
    bar->setRange(0, std::max(0, contentHeight_ - viewport()->height()));

    // Keep the cursor on a card that still exists.
    if (cursor_.section >= 0) {
        if (cursor_.section >= int(sections_.size()) || sections_[cursor_.section].count == 0) {
            cursor_ = {};
        } else {
            // The cursor keeps its place, not its card: row 9 of a section that shrank to 6 cards
            // becomes row 5.
            cursor_.row = std::min(cursor_.row, sections_[cursor_.section].count - 1);
        }
    }
    // Only the section is checked here; a row past the end gets an invalid index from indexFor().
    if (hovered_.section >= int(sections_.size())) hovered_ = {};
    viewport()->update();
}

QRectF CardGridView::cardRectF(int section, int row) const {
    const Section& s = sections_[section];
    const int col = row % cards_.columns;
    const int line = row / cards_.columns;
    return QRectF(policy_.insetLeft + col * (cards_.cardWidth + policy_.columnSpacing),
                  s.cardsTop + line * (cards_.cardHeight + policy_.rowSpacing), cards_.cardWidth,
                  cards_.cardHeight);
}

// The inverse of cardRectF(). Headers, insets, gaps between cards and the empty end of a last line
// all yield no position.
CardPosition CardGridView::positionAt(const QPoint& viewportPos) const {
    const double x = viewportPos.x() - policy_.insetLeft;
    const double y = viewportPos.y() + scrollY();
    const double rowPitch = cards_.cardHeight + policy_.rowSpacing;
    const double colPitch = cards_.cardWidth + policy_.columnSpacing;
    // A negative x would truncate to column 0, and a pitch of zero would divide by zero below.
    if (x < 0 || rowPitch <= 0 || colPitch <= 0) return {};
    for (int s = 0; s < int(sections_.size()); ++s) {
        const Section& section = sections_[s];
        if (y < section.cardsTop || y >= section.bottom) continue;
        const double dy = y - section.cardsTop;
        const int line = static_cast<int>(dy / rowPitch);
        const int col = static_cast<int>(x / colPitch);
        // The pitch includes the spacing, so the remainder tells card from gap. With cards 100
        // wide and 10 apart, x = 215 falls in column 1 with remainder 105, which is in the gap.
        if (dy - line * rowPitch >= cards_.cardHeight) return {};
        if (col >= cards_.columns || x - col * colPitch >= cards_.cardWidth) return {};
        const int row = line * cards_.columns + col;
        // This catches the free places after the last card as well as the section spacing, which
        // counts as part of the section's extent.
        if (row >= section.count) return {};
        return {s, row};
    }
    return {};
}

// Stored positions pass through here before they reach the model, and one outside the current
// layout becomes an invalid index instead of a wrong card.
QModelIndex CardGridView::indexFor(CardPosition p) const {
    if (!model_ || p.section < 0 || p.section >= int(sections_.size())) return {};
    if (p.row < 0 || p.row >= sections_[p.section].count) return {};
    return model_->index(p.row, 0, model_->index(p.section, 0));
}

// Accepts only cards: an index from another model, or one without a parent and therefore a
// section, yields no position.
CardPosition CardGridView::positionOf(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model_ || !index.parent().isValid()) return {};
    const CardPosition p{index.parent().row(), index.row()};
    return indexFor(p).isValid() ? p : CardPosition{};
}

QModelIndex CardGridView::indexAt(const QPoint& viewportPos) const { return indexFor(positionAt(viewportPos)); }

QRect CardGridView::visualRect(const QModelIndex& index) const {
    const CardPosition p = positionOf(index);
    if (p.section < 0) return {};
    // Rounding comes before the scroll offset, just as in paintEvent(), so this rectangle matches
    // the painted card at every scroll position.
    return snapped(cardRectF(p.section, p.row)).translated(0, -scrollY());
}

QRect CardGridView::headerRect(int section) const {
    if (section < 0 || section >= int(sections_.size())) return {};
    const double usable = viewport()->width() - policy_.insetLeft - policy_.insetRight;
    return snapped(QRectF(policy_.insetLeft, sections_[section].top, usable, policy_.headerHeight))
        .translated(0, -scrollY());
}

bool CardGridView::isIndexVisible(const QModelIndex& index) const {
    const QRect r = visualRect(index);
    return r.isValid() && r.intersects(viewport()->rect()) && isVisible();
}

// Moves no further than needed to show the card plus one row spacing. A card whose top is at -30
// with a spacing of 10 moves the bar back by 40, and the bar limits the value to its range.
void CardGridView::scrollTo(const QModelIndex& index) {
    const QRect r = visualRect(index);
    if (!r.isValid()) return;
    QScrollBar* bar = verticalScrollBar();
    if (r.top() < 0) {
        bar->setValue(bar->value() + r.top() - int(policy_.rowSpacing));
    } else if (r.bottom() > viewport()->height()) {
        bar->setValue(bar->value() + r.bottom() - viewport()->height() + int(policy_.rowSpacing));
    }
}

QModelIndex CardGridView::currentIndex() const { return indexFor(cursor_); }

// An invalid or foreign index clears the cursor. The view does not scroll.
void CardGridView::setCurrentIndex(const QModelIndex& index) { setCursor(positionOf(index), false); }

void CardGridView::setCursor(CardPosition position, bool fromKeyboard) {
    cursor_ = position;
    // The outline appears only after keyboard moves. A click still sets the position, so the next
    // arrow key continues from the clicked card.
    cursorShown_ = fromKeyboard && position.section >= 0;
    if (fromKeyboard) scrollTo(indexFor(position));
    viewport()->update();
}

void CardGridView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    lastPainted_ = 0;
    if (!model_) return;
    const int top = scrollY();
    const int bottom = top + viewport()->height();
    // From here on drawing uses content coordinates, the same ones the sections are stored in.
    painter.translate(0, -top);
    const double usable = viewport()->width() - policy_.insetLeft - policy_.insetRight;
    const double rowPitch = cards_.cardHeight + policy_.rowSpacing;
    for (int s = 0; s < int(sections_.size()); ++s) {
        const Section& section = sections_[s];
        if (section.bottom < top || section.top > bottom) continue;
        const QModelIndex sectionIndex = model_->index(s, 0);
        if (headerPainter_) {
            painter.save();
            headerPainter_(painter,
                           snapped(QRectF(policy_.insetLeft, section.top, usable, policy_.headerHeight)),
                           sectionIndex);
            painter.restore();
        }
        if (!delegate_ || section.count == 0 || rowPitch <= 0) continue;
        // Only lines that meet the viewport are painted. With cardsTop at 100, a scroll of 400 and
        // a pitch of 94, the first is floor(300 / 94) = 3. A section that starts below the top
        // gives a negative number, raised to 0.
        const int firstLine = std::max(0, static_cast<int>(std::floor((top - section.cardsTop) / rowPitch)));
        // When only the header is in view this is negative, so endRow is at most 0 and no card is
        // painted. A plain cast would round towards zero and paint the first line.
        const int lastLine = static_cast<int>(std::floor((bottom - section.cardsTop) / rowPitch));
        const int firstRow = firstLine * cards_.columns;
        const int endRow = std::min(section.count, (lastLine + 1) * cards_.columns);
        for (int row = firstRow; row < endRow; ++row) {
            QStyleOptionViewItem option;
            option.initFrom(this);
            option.rect = snapped(cardRectF(s, row));
            // Replaces the state that initFrom() took from the view itself, so that the view's own
            // focus or hover does not show on every card.
            option.state = QStyle::State_Enabled;
            const CardPosition here{s, row};
            if (here == hovered_) option.state |= QStyle::State_MouseOver;
            const bool focused = cursorShown_ && here == cursor_ && hasFocus();
            if (focused) option.state |= QStyle::State_HasFocus | QStyle::State_Selected;
            // Whatever pen, font or clip the delegate leaves behind must not reach the next card.
            painter.save();
            delegate_->paint(&painter, option, model_->index(row, 0, sectionIndex));
            painter.restore();
            if (focused) {
                // The keyboard cursor, the same on every kind of card.
                painter.save();
                painter.setPen(QPen(accentAmber(), 1.0));
                painter.setBrush(Qt::NoBrush);
                // The half-pixel inset keeps the 1 px outline on the card's own edge pixels.
                painter.drawRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5));
                painter.restore();
            }
            ++lastPainted_;
        }
    }
}

void CardGridView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void CardGridView::scrollContentsBy(int, int) {
    // Scrolling moves the cards under a resting pointer without any mouse move event, so the
    // hovered card is looked up again.
    hovered_ = positionAt(viewport()->mapFromGlobal(QCursor::pos()));
    viewport()->update();
}

void CardGridView::pressAt(QMouseEvent* event) {
    // A new press starts afresh, so a swallow still pending from an earlier double click cannot
    // eat its release.
    swallowRelease_ = false;
    if (event->button() == Qt::LeftButton) pressed_ = positionAt(event->position().toPoint());
    event->accept();
}

void CardGridView::mousePressEvent(QMouseEvent* event) {
    if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
    pressAt(event);
}

// Qt turns the second press of a quick pair into this event. It is a double click only when the
// first click of the pair landed on this same card in time by our clock; otherwise it is a press.
void CardGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const CardPosition here = positionAt(pos);
    // When this is no true pair, the event is handled as a press, so its release can still count
    // as a click.
    if (event->button() != Qt::LeftButton || here.section < 0 || !arbiter_.completesDouble(here, pos.x(), pos.y())) {
        pressAt(event);
        return;
    }
    event->accept();
    // After the reset, a quick third click starts a new pair instead of extending this one.
    arbiter_.reset();
    pressed_ = {};
    swallowRelease_ = true;
    setCursor(here, false);
    emit doubleClicked(indexFor(here));
}

void CardGridView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (swallowRelease_) {
        // The release that ends a double click completes no click of its own.
        swallowRelease_ = false;
        return;
    }
    const QPoint pos = event->position().toPoint();
    const CardPosition here = positionAt(pos);
    const CardPosition pressed = pressed_;
    pressed_ = {};
    // A click needs press and release on the same card. Dragging off it also clears the arbiter,
    // so an earlier click cannot pair up across the broken one.
    if (here.section < 0 || here != pressed) {
        arbiter_.reset();
        return;
    }
    // The arbiter can report a double here too, for a pair that Qt delivered as two ordinary
    // presses.
    const ClickArbiter::Kind kind = arbiter_.click(here, pos.x(), pos.y());
    // The cursor moves before the signals go out, so a slot that asks for currentIndex() gets the
    // clicked card.
    setCursor(here, false);
    const QModelIndex index = indexFor(here);
    if (kind == ClickArbiter::Kind::doubled) {
        emit doubleClicked(index);
    } else {
        emit clicked(index);
    }
}

void CardGridView::mouseMoveEvent(QMouseEvent* event) {
    const CardPosition here = positionAt(event->position().toPoint());
    if (here == hovered_) return;
    // Only the two cards whose hover look changes are repainted.
    const QRect before = visualRect(indexFor(hovered_));
    hovered_ = here;
    if (before.isValid()) viewport()->update(before);
    const QRect after = visualRect(indexFor(here));
    if (after.isValid()) viewport()->update(after);
}

void CardGridView::leaveEvent(QEvent* event) {
    QAbstractScrollArea::leaveEvent(event);
    hovered_ = {};
    viewport()->update();
}

bool CardGridView::viewportEvent(QEvent* event) {
    // The viewport is a widget of its own, and the pointer leaving it is reported here.
    if (event->type() == QEvent::Leave) {
        hovered_ = {};
        viewport()->update();
    } else if (event->type() == QEvent::ToolTip) {
        // A card's tip (its full name, say, when the card cuts it short).
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString tip = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
        if (tip.isEmpty()) {
            // Moving onto a gap or a card without a tip takes down the one still showing.
            QToolTip::hideText();
            event->ignore();
        } else {
            // Passing the card's rectangle makes the tip vanish once the pointer leaves that card.
            QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// Sections without cards are skipped in every direction, and at either end of the grid the cursor
// stays where it is.
void CardGridView::moveCursor(int key) {
    int total = 0;
    for (const Section& s : sections_) total += s.count;
    if (total == 0) return;
    auto firstCard = [this]() -> CardPosition {
        for (int s = 0; s < int(sections_.size()); ++s)
            if (sections_[s].count > 0) return {s, 0};
        return {};
    };
    auto lastCard = [this]() -> CardPosition {
        for (int s = int(sections_.size()) - 1; s >= 0; --s)
            if (sections_[s].count > 0) return {s, sections_[s].count - 1};
        return {};
    };
    CardPosition p = cursor_;
    // Without a cursor, the first key only places one: End on the last card, the others on the
    // first.
    if (p.section < 0) {
        setCursor(key == Qt::Key_End ? lastCard() : firstCard(), true);
        return;
    }
    const int cols = cards_.columns;
    switch (key) {
    case Qt::Key_Home: p = firstCard(); break;
    case Qt::Key_End: p = lastCard(); break;
    case Qt::Key_Right:
        if (p.row + 1 < sections_[p.section].count) {
            ++p.row;
        } else {
            for (int s = p.section + 1; s < int(sections_.size()); ++s)
                if (sections_[s].count > 0) { p = {s, 0}; break; }
        }
        break;
    case Qt::Key_Left:
        if (p.row > 0) {
            --p.row;
        } else {
            for (int s = p.section - 1; s >= 0; --s)
                if (sections_[s].count > 0) { p = {s, sections_[s].count - 1}; break; }
        }
        break;
    case Qt::Key_Down: {
        const int col = p.row % cols;
        // Down keeps the column where it can. With 7 cards in 3 columns, row 5 has no card below
        // it but is not on the last line, so it goes to row 6; from row 6 the cursor enters the
        // next section in column 0.
        if (p.row + cols < sections_[p.section].count) {
            p.row += cols;
        } else if ((p.row / cols) < (sections_[p.section].count - 1) / cols) {
            p.row = sections_[p.section].count - 1;  // onto the shorter last row
        } else {
            for (int s = p.section + 1; s < int(sections_.size()); ++s)
                if (sections_[s].count > 0) { p = {s, std::min(col, sections_[s].count - 1)}; break; }
        }
        break;
    }
    case Qt::Key_Up: {
        const int col = p.row % cols;
        if (p.row >= cols) {
            p.row -= cols;
        } else {
            for (int s = p.section - 1; s >= 0; --s) {
                if (sections_[s].count == 0) continue;
                // Up enters the last line of the section above: 7 cards in 3 columns start it at 6
                // / 3 * 3 = 6, and column 2 is then limited from 8 to 6.
                const int lastLineStart = ((sections_[s].count - 1) / cols) * cols;
                p = {s, std::min(lastLineStart + col, sections_[s].count - 1)};
                break;
            }
        }
        break;
    }
    default: break;
    }
    // This runs even when the position is unchanged, so the outline appears and the card scrolls
    // into view.
    setCursor(p, true);
}

void CardGridView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Keys on the numeric keypad carry their own modifier, which must not make them count as a
    // shortcut.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!plain) break;
        moveCursor(key);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!plain || cursor_.section < 0) break;
        event->accept();
        emit activated(indexFor(cursor_));
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (!plain || cursor_.section < 0) break;
        event->accept();
        emit deleteRequested(indexFor(cursor_));
        return;
    case Qt::Key_F10:
        // Shift+F10 opens the card menu, as the menu key does.
        if (event->modifiers() != Qt::ShiftModifier || cursor_.section < 0) break;
        event->accept();
        // Scrolling comes first, because the menu position is taken from where the card lies in
        // the viewport afterwards.
        scrollTo(indexFor(cursor_));
        emit contextMenuRequested(indexFor(cursor_),
                                  viewport()->mapToGlobal(visualRect(indexFor(cursor_)).center()));
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    default: break;
    }
    // Ignored keys go on to the parent widget, which may have its own use for them, such as
    // Escape.
    event->ignore();
}

void CardGridView::contextMenuEvent(QContextMenuEvent* event) {
    QModelIndex index;
    QPoint global = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // The menu key acts on the cursor's card wherever the pointer is; with no cursor the event
        // is ignored below.
        index = indexFor(cursor_);
        if (index.isValid()) {
            scrollTo(index);
            global = viewport()->mapToGlobal(visualRect(index).center());
        }
    } else {
        index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    }
    if (!index.isValid()) {
        event->ignore();
        return;
    }
    event->accept();
    hovered_ = {};
    viewport()->update();
    emit contextMenuRequested(index, global);
}

}  // namespace spiral
