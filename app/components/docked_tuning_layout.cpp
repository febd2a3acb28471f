/*
 * Switches the bottom bar between two arrangements by moving the same four readout cells between
 * the bar's row and a column at its left. enter() and leave() change the layouts and finish with a
 * layout pass of the root; place() sets geometry by hand over what the bar's own layout produced,
 * so it has to run after that layout. active_ links them: both methods set it before their pass,
 * and place() returns an empty rectangle while it is false.
 */
#include "app/components/docked_tuning_layout.hpp"

#include <algorithm>

#include <QBoxLayout>
#include <QPainter>
#include <QSpacerItem>

#include "widgets/controls/hairline_view.hpp"
#include "widgets/controls/hud_stat_view.hpp"
#include "widgets/controls/palette_colors.hpp"
#include "widgets/controls/zoom_history_control.hpp"
#include "app/layout_math.hpp"
#include "app/main_layout.hpp"
#include "tuning/advanced_layout.hpp"

namespace spiral {

namespace {

constexpr int kColumnLeft = 20;
constexpr int kColumnWidth = 120;
constexpr int kColumnSpacing = 4;
// The column ends at 20 + 120 = 140; the 1 px separator covers 149, and 8 px stay free up to the
// stack at 158.
constexpr int kFirstSeparatorX = 149;
constexpr int kStackLeft = 158;
constexpr int kSecondSeparatorGap = 8;
constexpr int kChevronGap = 4;
// Rows of the bar's stack: readout row, hairline, toggle grid, hairline, actions.
constexpr int kGridRow = 2;
constexpr int kStackRows = 5;

class SeparatorView : public QWidget {
public:
    explicit SeparatorView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), chromeWhite(0.14)); }
};

// The cast is unchecked: barOuterStack must carry a QVBoxLayout.
QVBoxLayout* stackLayout(const MainLayout& root) { return static_cast<QVBoxLayout*>(root.barOuterStack->layout()); }

}  // namespace

DockedTuningLayout::DockedTuningLayout(MainLayout& root) : root_(&root) {
    hudColumn_ = new QWidget(root.bottomBar);
    hudColumn_->setObjectName(QStringLiteral("hudColumn"));
    auto* column = new QVBoxLayout(hudColumn_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kColumnSpacing);
    // The stretch stays last, since enter() inserts the cells at 0 to 3 before it, and so packs
    // them to the top.
    column->addStretch(1);
    hudColumn_->hide();
    for (QPointer<QWidget>& separator : separators_) {
        separator = new SeparatorView(root.bottomBar);
        separator->hide();
    }
}

void DockedTuningLayout::enter() {
    if (!root_ || active_) return;
    MainLayout& root = *root_;
    QVBoxLayout* stack = stackLayout(root);
    // With too few rows active_ stays false, so leave() and place() do nothing either.
    if (stack->count() < kStackRows) return;
    active_ = true;
    // The bar keeps its height: the rows below the readout take the room it leaves, all
    // of it in the gap under the toggle grid.
    const double barHeight = dockedBarHeight(root.bottomBar->height());
    auto* column = static_cast<QVBoxLayout*>(hudColumn_->layout());
    int at = 0;
    for (HUDStatView* cell : {root.hudZoomStat, root.hudIterStat, root.hudCenterStat, root.hudRenderStat}) {
        column->insertWidget(at++, cell);
    }
    root.barHUDRow->hide();
    root.barHUDHairline->hide();
    // Drops the cached size hint, so the next line measures without the two widgets just hidden.
    // Three rows with two gaps between them remain, and taking off both spacings leaves the rows'
    // own heights.
    stack->invalidate();
    const double lowerRows = stack->sizeHint().height() - 2.0 * stack->spacing();
    const double extra = dockedGridExtraSpacing(barHeight, lowerRows, stack->spacing());
    // A spacer takes no spacing of its own, so the gap under the grid grows by exactly `extra`.
    gridGap_ = new QSpacerItem(0, static_cast<int>(extra), QSizePolicy::Minimum, QSizePolicy::Fixed);
    stack->insertItem(kGridRow + 1, gridGap_);
    hudColumn_->show();
    for (QWidget* separator : separators_) separator->show();
    root.layoutPass();
}

void DockedTuningLayout::leave() {
    if (!root_ || !active_) return;
    active_ = false;
    MainLayout& root = *root_;
    for (QWidget* separator : separators_) separator->hide();
    if (gridGap_) {
        // removeItem() gives the spacer back without freeing it, so it is deleted here, once the
        // layout has let go of it.
        stackLayout(root)->removeItem(gridGap_);
        delete gridGap_;
        gridGap_ = nullptr;
    }
    auto* row = static_cast<QHBoxLayout*>(root.barHUDRow->layout());
    for (HUDStatView* cell : {root.hudZoomStat, root.hudIterStat, root.hudCenterStat, root.hudRenderStat}) {
        row->addWidget(cell, 0, Qt::AlignTop);
    }
    root.barHUDRow->show();
    root.barHUDHairline->show();
    hudColumn_->hide();
    root.layoutPass();
}

QRect DockedTuningLayout::place() {
    if (!root_ || !active_) return {};
    MainLayout& root = *root_;
    QWidget& bar = *root.bottomBar;
    const int top = layout::barTopInset;
    const int bottom = bar.height() - layout::barBottomInset;

    const int columnHeight = std::max(0, bottom - top);
    hudColumn_->setGeometry(kColumnLeft, top, kColumnWidth, columnHeight);
    const QSize chevron = root.zoomForwardChevron->sizeHint();
    const int columnRight = kColumnLeft + kColumnWidth;
    root.zoomForwardChevron->setGeometry(columnRight - chevron.width(), top - 1, chevron.width(), chevron.height());
    // With chevrons 16 px wide, the forward one spans x 124 to 140 and this one 104 to 120,
    // leaving the gap of 4.
    root.zoomBackChevron->setGeometry(columnRight - 2 * chevron.width() - kChevronGap, top - 1, chevron.width(),
                                      chevron.height());

    // The stack at its natural width, as far as the panel leaves room for it.
    const QSize hint = root.barOuterStack->sizeHint();
    // The outer max keeps the width at 0 when the bar is narrower than the stack's left edge plus
    // the side margin.
    const int stackWidth = std::max(0, std::min(hint.width(), bar.width() - kStackLeft - layout::barSideMargin));
    root.barOuterStack->setGeometry(kStackLeft, top, stackWidth, std::min(hint.height(), columnHeight));
    const int stackRight = kStackLeft + stackWidth;

    const int separatorHeight = columnHeight;
    separators_[0]->setGeometry(kFirstSeparatorX, top, 1, separatorHeight);
    separators_[1]->setGeometry(stackRight + kSecondSeparatorGap, top, 1, separatorHeight);

    // The frame is computed in the bar's own coordinates, rounded outwards to whole pixels, then
    // shifted by the bar's position into its parent's.
    const QRectF inBar = dockedPanelFrame(QRectF(QPointF(0, 0), QSizeF(bar.size())), stackRight);
    return inBar.toAlignedRect().translated(bar.pos());
}

}  // namespace spiral
