#pragma once
// A full-window page of cards: below the header, a body 18 px under the hairline and 24 in from
// the sides holding an optional note (shown while the user has no cards of their own) and the
// card grid. A click or Return on a card applies it; the click that completes a double click
// asks to close, since the first one has applied the card already.
#include "widgets/controls/full_window_page.hpp"
#include "widgets/grid/card_grid_view.hpp"

class QAbstractItemDelegate;
class QAbstractItemModel;
class QLabel;
class QModelIndex;

namespace spiral {

class CardBrowserPage : public FullWindowPage {
    Q_OBJECT
public:
    CardGridView* grid() const { return grid_; }
    QLabel* mineNoteLabel() const { return mineNote_; }

    // Time for telling a double click from two clicks; not owned, null = steady clock.
    void setClock(const TimeSource* clock);

protected:
    CardBrowserPage(Scheduler& scheduler, QWidget* parent);

    // The body under the header, filling the rest of the page.
    QVBoxLayout* addBody();
    // The note, then a gap of `gapBelow` px that drops out with it.
    void addMineNote(QVBoxLayout* body, const QString& text, const QString& objectName, int gapBelow);
    void setMineNoteShown(bool shown);
    // The note's words; a warning stands out in the accent colour.
    void setMineNoteText(const QString& text, bool warning);
    // The grid, filling the rest of the body; it takes the keyboard when the page opens.
    void addGrid(QVBoxLayout* body, const QString& objectName, const GridLayoutPolicy& policy,
                 QAbstractItemModel* model, QAbstractItemDelegate* delegate, CardGridView::HeaderPainter header);

    // A click or Return on a card.
    virtual void applyCard(const QModelIndex& index) = 0;

private:
    CardGridView* grid_ = nullptr;
    QLabel* mineNote_ = nullptr;
    QWidget* noteGap_ = nullptr;
};

}  // namespace spiral
