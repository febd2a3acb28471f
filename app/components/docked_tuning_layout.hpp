#pragma once
// The bottom bar's wide arrangement while the tuning panel is docked in it: the four
// readout cells in a column at the bar's left edge (x 20 to 140, the history chevrons at
// its top right), a separator at x 149, the bar's stack from x 158 with the room the
// readout row left given to the gap under the toggle grid, a second separator 8 px right
// of the stack, and the panel at the bar's right end. The bar keeps its height, so the
// picture above it does not change size.
#include <QPointer>

class QSpacerItem;
class QWidget;

namespace spiral {

class MainLayout;

class DockedTuningLayout {
public:
    // Makes the hidden readout column and separators inside `root`'s bottom bar.
    explicit DockedTuningLayout(MainLayout& root);
    DockedTuningLayout(const DockedTuningLayout&) = delete;
    DockedTuningLayout& operator=(const DockedTuningLayout&) = delete;

    void enter();
    // Puts the readout cells back into the bar's row in the order zoom, iterations,
    // centre, computing time, and lets the bar centre its stack again.
    void leave();
    bool isActive() const { return active_; }

    // After each of the bar's own layout passes: moves the stack, the chevrons and the
    // separators to their wide places and returns the panel's frame in root coordinates.
    QRect place();

    QWidget* hudColumn() const { return hudColumn_; }

private:
    QPointer<MainLayout> root_;
    QPointer<QWidget> hudColumn_;
    QPointer<QWidget> separators_[2];
    QSpacerItem* gridGap_ = nullptr;  // owned by the stack's layout while docked
    bool active_ = false;
};

}  // namespace spiral
