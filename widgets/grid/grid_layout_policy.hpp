#pragma once
// How a sectioned card grid sizes its cards for a given width: pure arithmetic, no toolkit.
// Each screen that shows cards picks a policy; the grid view only asks it.
#include <functional>

namespace spiral {

// Card size for one usable width (the view's width less its side insets), px.
struct CardGridLayout {
    int columns = 1;
    double cardWidth = 0;   // not rounded: the cards fill the width exactly
    double cardHeight = 0;
};

struct GridLayoutPolicy {
    std::function<CardGridLayout(double usableWidth)> cards;
    double columnSpacing = 10;   // px between cards of a row
    double rowSpacing = 10;      // px between rows of a section
    double headerHeight = 28;    // px of each section's title row
    double sectionSpacing = 0;   // px below the last row of each section
    // Insets of the whole content inside the view, px.
    double insetTop = 4;
    double insetLeft = 24;
    double insetBottom = 30;
    double insetRight = 24;
};

// The bookmarks browser: as many columns of at least 190 px as fit with 10 px gaps, 84 px high.
CardGridLayout browserCardLayout(double usableWidth);
// The online library screens: 3 columns above 700 px, 2 above 460, otherwise one low column.
CardGridLayout onlineCardLayout(double usableWidth);

// The policies as the screens use them (spacings and insets included).
GridLayoutPolicy browserGridPolicy();
GridLayoutPolicy onlineGridPolicy();

}  // namespace spiral
