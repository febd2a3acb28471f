#pragma once
// The sidebar's palette list: one untitled section holding the user's palettes and then the
// built-in ones, a row per palette the full width of the list and 50 px high, 7 px apart. Every
// click applies (a double click is two clicks here); a right click asks for the palette's menu.
// When the current palette changes, its row is scrolled into view.
// It changes nothing itself: it calls the callbacks its owner installs.
#include <QPoint>

#include <functional>
#include <optional>
#include <vector>

#include "widgets/grid/card_grid_view.hpp"
#include "palettes/saved_palette.hpp"

namespace spiral {

class PaletteCardDelegate;
class PaletteGridModel;

// Rows for the list: the full usable width, 50 px high.
CardGridLayout paletteListCardLayout(double usableWidth);
// The list's spacing and insets (2 above, 10 below, none at the sides, no headers).
GridLayoutPolicy paletteListGridPolicy();
// The height that shows `rows` whole rows from the top of the list, the inset above them included.
int paletteListHeightForRows(int rows);

class PaletteListView : public CardGridView {
    Q_OBJECT
public:
    explicit PaletteListView(QWidget* parent = nullptr);

    void setPalettes(const std::vector<SavedPalette>& user, const std::vector<SavedPalette>& builtIn);
    // Marks the rows of that name; a new name scrolls its first row into view.
    void setCurrentName(const std::optional<QString>& name);
    PaletteGridModel* paletteModel() const { return model_; }

    // Installed by the owner; unset ones do nothing. Each gets a copy of the palette.
    std::function<void(const SavedPalette&)> onApply;
    std::function<void(const SavedPalette&, const QPoint& globalPos)> onContextMenu;

private:
    void apply(const QModelIndex& index);

    PaletteGridModel* model_ = nullptr;
    PaletteCardDelegate* delegate_ = nullptr;
};

}  // namespace spiral
