/*
 * Turns a usable width into a column count and a card size, and bundles these functions with
 * spacings into policies. Both layouts choose the columns first, then let fill() share out the
 * width.
 */
#include "widgets/grid/grid_layout_policy.hpp"

#include <algorithm>
#include <cmath>

namespace spiral {

namespace {

CardGridLayout fill(double usableWidth, int columns, double spacing, double height) {
    // With 0.0 as the first argument, std::max turns NaN into 0 too.
    const double width = std::max(0.0, usableWidth);
    return {columns, std::max(0.0, (width - spacing * (columns - 1)) / columns), height};
}

}  // namespace

CardGridLayout browserCardLayout(double usableWidth) {
    constexpr double spacing = 10;
    constexpr double minimumWidth = 190;
    // The last column has no gap after it, hence the added spacing: 590 px gives 600 / 200 = 3
    // columns, 589 gives 2.
    double fit = std::floor((usableWidth + spacing) / (minimumWidth + spacing));
    // A NaN or negative width still gets one column.
    const int columns = fit >= 1 ? static_cast<int>(std::min(fit, 1000.0)) : 1;
    return fill(usableWidth, columns, spacing, 84);
}

CardGridLayout onlineCardLayout(double usableWidth) {
    constexpr double spacing = 14;
    if (usableWidth > 700) return fill(usableWidth, 3, spacing, 108);
    if (usableWidth > 460) return fill(usableWidth, 2, spacing, 108);
    return fill(usableWidth, 1, spacing, 60);
}

GridLayoutPolicy browserGridPolicy() {
    GridLayoutPolicy policy;
    policy.cards = browserCardLayout;
    return policy;
}

GridLayoutPolicy onlineGridPolicy() {
    GridLayoutPolicy policy;
    policy.cards = onlineCardLayout;
    // Must equal the spacing in onlineCardLayout, or the cards and gaps no longer add up to the
    // width.
    policy.columnSpacing = 14;
    policy.rowSpacing = 10;
    policy.sectionSpacing = 22;
    policy.insetTop = 0;
    policy.insetLeft = 0;
    policy.insetRight = 0;
    policy.insetBottom = 24;
    return policy;
}

}  // namespace spiral
