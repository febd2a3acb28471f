#pragma once
// A scrolling grid of cards in titled sections, shared by every card browser of the window.
//
// Model: a QAbstractItemModel of two levels. Its top-level rows are the sections (DisplayRole is
// the section title); the children of a section are its cards. The view lays the cards out with a
// GridLayoutPolicy, reflows on every resize and paints only what is on screen, so thousands of
// cards scroll smoothly. Cards are painted by the QAbstractItemDelegate the owner supplies;
// headers by a header painter (the default writes the title in capitals).
//
// Input, reported as signals (the view itself changes nothing but its cursor and scroll):
// a click emits `clicked` at once; a second click on the same card within the double-click
// interval emits `doubleClicked` (never a second `clicked`); a click in a gap breaks it. Arrow
// keys, Home and End move the keyboard cursor; Return and Enter emit `activated`, Delete and
// Backspace `deleteRequested`; a right click, the menu key or Shift+F10 emits
// `contextMenuRequested`.
// Other keys (Escape) go on to the parent.
#include <QAbstractScrollArea>
#include <QModelIndex>
#include <QPointer>
#include <QRectF>

#include <chrono>
#include <functional>
#include <vector>

#include "widgets/grid/click_arbiter.hpp"
#include "widgets/grid/grid_layout_policy.hpp"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
class QPainter;

namespace spiral {

class CardGridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Paints one section header into `rect` (view content coordinates, already translated).
    using HeaderPainter = std::function<void(QPainter&, const QRect& rect, const QModelIndex& section)>;

    explicit CardGridView(QWidget* parent = nullptr);
    ~CardGridView() override;

    // Neither is owned; both must outlive their use here (parent them to the view).
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const { return model_; }
    void setItemDelegate(QAbstractItemDelegate* delegate);
    QAbstractItemDelegate* itemDelegate() const { return delegate_; }
    void setHeaderPainter(HeaderPainter painter);
    void setLayoutPolicy(GridLayoutPolicy policy);
    const GridLayoutPolicy& layoutPolicy() const { return policy_; }
    // Time for telling double clicks from two single ones; not owned, null = steady clock.
    void setClock(const TimeSource* clock);
    void setDoubleClickInterval(std::chrono::milliseconds interval);

    // The card under a point of the viewport, or invalid in a gap or over a header.
    QModelIndex indexAt(const QPoint& viewportPos) const;
    // A card's rectangle in viewport coordinates (invalid for an unknown index).
    QRect visualRect(const QModelIndex& index) const;
    // A section header's rectangle in viewport coordinates.
    QRect headerRect(int section) const;
    // Whether any part of the card is inside the visible viewport.
    bool isIndexVisible(const QModelIndex& index) const;
    void scrollTo(const QModelIndex& index);

    // The keyboard cursor: a card, or invalid when there are no cards.
    QModelIndex currentIndex() const;
    void setCurrentIndex(const QModelIndex& index);

    CardGridLayout cardLayout() const { return cards_; }
    int contentHeight() const { return contentHeight_; }
    // Cards painted by the last paint (for measuring, not for behaviour).
    int lastPaintedCount() const { return lastPainted_; }

signals:
    void clicked(const QModelIndex& index);
    void doubleClicked(const QModelIndex& index);
    void activated(const QModelIndex& index);
    void deleteRequested(const QModelIndex& index);
    void contextMenuRequested(const QModelIndex& index, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Section {
        double top = 0;         // header top, content px
        double cardsTop = 0;    // first row top
        double bottom = 0;      // below the last row and the section spacing
        int count = 0;
    };

    void relayout();
    void connectModel();
    QRectF cardRectF(int section, int row) const;  // content coordinates
    CardPosition positionAt(const QPoint& viewportPos) const;
    QModelIndex indexFor(CardPosition position) const;
    CardPosition positionOf(const QModelIndex& index) const;
    void moveCursor(int key);
    void setCursor(CardPosition position, bool fromKeyboard);
    void pressAt(QMouseEvent* event);
    int scrollY() const;

    QPointer<QAbstractItemModel> model_;
    QPointer<QAbstractItemDelegate> delegate_;
    std::vector<QMetaObject::Connection> modelConnections_;
    HeaderPainter headerPainter_;
    GridLayoutPolicy policy_;
    CardGridLayout cards_;
    std::vector<Section> sections_;
    int contentHeight_ = 0;
    ClickArbiter arbiter_;
    CardPosition pressed_;
    CardPosition hovered_;
    CardPosition cursor_;
    bool swallowRelease_ = false;
    bool cursorShown_ = false;  // drawn only after keyboard navigation
    int lastPainted_ = 0;
};

}  // namespace spiral
