/*
 * Shows palettes as a single column of rows and hands the one clicked to the owner. The free
 * functions fix the geometry, which the constructor gives to the grid view along with its model
 * and delegate. setPalettes fills the model and setCurrentName moves the mark in it; the view's
 * signals look the palette up there before onApply or onContextMenu is called.
 */
#include "palettes/ui/palette_list_view.hpp"

#include <cmath>

#include "palettes/palette_browser_model.hpp"
#include "palettes/ui/palette_card.hpp"
#include "palettes/ui/palette_grid_model.hpp"

namespace spiral {

CardGridLayout paletteListCardLayout(double usableWidth) { return {1, std::max(0.0, usableWidth), 50}; }

GridLayoutPolicy paletteListGridPolicy() {
    GridLayoutPolicy policy;
    policy.cards = paletteListCardLayout;
    policy.columnSpacing = 0;
    policy.rowSpacing = 7;
    policy.headerHeight = 0;
    policy.sectionSpacing = 0;
    policy.insetTop = 2;
    policy.insetLeft = 0;
    policy.insetBottom = 10;
    policy.insetRight = 0;
    return policy;
}

// There is one gap fewer than rows: 3 rows need 2 + 3 * 50 + 2 * 7 = 166. The width given to
// cards() can be 0 because the row height does not depend on it.
int paletteListHeightForRows(int rows) {
    const GridLayoutPolicy policy = paletteListGridPolicy();
    const double rowHeight = policy.cards(0).cardHeight;
    return static_cast<int>(std::ceil(policy.insetTop + rows * rowHeight + (rows - 1) * policy.rowSpacing));
}

PaletteListView::PaletteListView(QWidget* parent) : CardGridView(parent) {
    setObjectName(QStringLiteral("paletteList"));
    model_ = new PaletteGridModel(this);
    delegate_ = new PaletteCardDelegate(this);
    setLayoutPolicy(paletteListGridPolicy());
    setModel(model_);
    setItemDelegate(delegate_);
    // One section without a title: nothing to paint above the rows.
    setHeaderPainter([](QPainter&, const QRect&, const QModelIndex&) {});
    // Repeats are not filtered: clicking the current palette again calls onApply again.
    connect(this, &CardGridView::clicked, this, [this](const QModelIndex& index) { apply(index); });
    connect(this, &CardGridView::doubleClicked, this, [this](const QModelIndex& index) { apply(index); });
    connect(this, &CardGridView::activated, this, [this](const QModelIndex& index) { apply(index); });
    connect(this, &CardGridView::contextMenuRequested, this, [this](const QModelIndex& index, const QPoint& pos) {
        handPaletteTo(onContextMenu, *model_, index, pos);
    });
    setPalettes({}, {});
}

// The user's palettes come first, so when a built-in one shares a name, setCurrentName scrolls to
// the user's row.
void PaletteListView::setPalettes(const std::vector<SavedPalette>& user, const std::vector<SavedPalette>& builtIn) {
    std::vector<SavedPalette> all = user;
    all.insert(all.end(), builtIn.begin(), builtIn.end());
    std::vector<PaletteSection> sections;
    sections.push_back({QString(), std::move(all)});
    model_->setSections(std::move(sections));
}

void PaletteListView::setCurrentName(const std::optional<QString>& name) {
    // Compared before the model takes the new name, since afterwards the two would be equal.
    // Repeating a name leaves the scroll position alone.
    const bool changed = name != model_->currentName();
    model_->setCurrentName(name);
    if (!changed || !name) return;
    // A palette picked in the browser shows its mark in the sidebar too: bring its row in.
    const QModelIndex card = model_->firstMarkedCard();
    if (card.isValid()) scrollTo(card);
}

void PaletteListView::apply(const QModelIndex& index) { handPaletteTo(onApply, *model_, index); }

}  // namespace spiral
