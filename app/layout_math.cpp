/*
 * Computes window geometry in whole pixels from the arguments and fixed constants alone. Space is
 * handed out by priority: fixed parts are taken first, optional ones only if they fit, and the
 * remainder goes to one flexible part. Remainders are found by subtraction, so neighbouring
 * regions meet without gaps from rounding.
 */
#include "app/layout_math.hpp"

#include <algorithm>

namespace spiral::layout {

QRect letterbox(const QRect& area) {
    const int areaWidth = area.width();
    const int areaHeight = area.height();
    if (areaWidth <= 0 || areaHeight <= 0) {
        return {};
    }
    // Integer forms of floor(H * 130 / 81) and round(w * 81 / 130).
    const int width = std::min(areaWidth, areaHeight * 130 / 81);
    // Adding half the divisor rounds to nearest. For 1000 by 500 the width is 802 and the height
    // (802 * 162 + 130) / 260 = 500, placed 99 from the left.
    const int height = (width * 81 * 2 + 130) / 260;
    return {area.x() + (areaWidth - width) / 2, area.y() + (areaHeight - height) / 2, width,
            height};
}

Regions mainRegions(QSize window, int barHeight, bool fullScreen) {
    const int width = std::max(0, window.width());
    const int height = std::max(0, window.height());
    if (fullScreen) {
        return {QRect(0, 0, width, height), QRect(), QRect()};
    }
    // A window narrower than the sidebar gives it the full width and leaves the render area and
    // bar 0 wide.
    const int sidebarX = std::max(0, width - sidebarWidth);
    // For 860 by 560 with a bar of 100, the sidebar starts at 560 and the render area is 560 by
    // 460.
    const int bar = std::clamp(barHeight, 0, height);
    Regions regions;
    regions.sidebar = QRect(sidebarX, 0, width - sidebarX, height);
    regions.bottomBar = QRect(0, height - bar, sidebarX, bar);
    regions.renderArea = QRect(0, 0, sidebarX, height - bar);
    return regions;
}

SidebarPlan planSidebar(int height, const SidebarMetrics& metrics) {
    SidebarPlan plan;
    plan.bookmarksHeight = metrics.bookmarks;
    plan.juliaHeight = metrics.julia;
    const int forShortcutsAndPalette = std::max(0, height - metrics.bookmarks - metrics.julia);
    // The palette list keeps its minimum before any shortcut row: the rows are also listed in
    // the explanations, while a palette can only be picked from the list.
    const int rowsBudget = forShortcutsAndPalette - metrics.paletteMinimum - metrics.shortcutsChrome -
                           metrics.shortcutsRowsGap;
    // The budget can be negative in a short window; with a minimum of 0 or more that falls through
    // to folded.
    if (rowsBudget >= metrics.shortcutsRowsNatural) {
        plan.rows = SidebarPlan::Rows::natural;
        plan.rowsHeight = metrics.shortcutsRowsNatural;
    } else if (rowsBudget >= metrics.shortcutsRowsMinimum) {
        plan.rows = SidebarPlan::Rows::scrolling;
        plan.rowsHeight = rowsBudget;
        if (metrics.shortcutsRowPitch > 0) {
            // Whole rows only; the palette list gets the rest.
            const int rows = (rowsBudget + metrics.shortcutsRowSpacing) / metrics.shortcutsRowPitch;
            // The last row has no spacing after it, so one spacing is added before dividing and
            // removed afterwards. With pitch 24, spacing 4 and a budget of 100, 4 rows fit and
            // take 92. The minimum wins if whole rows come out shorter.
            plan.rowsHeight = std::max(metrics.shortcutsRowsMinimum,
                                       rows * metrics.shortcutsRowPitch -
                                           metrics.shortcutsRowSpacing);
        }
    } else {
        plan.rows = SidebarPlan::Rows::folded;
        plan.rowsHeight = 0;
    }
    plan.shortcutsHeight = metrics.shortcutsChrome;
    if (plan.rows != SidebarPlan::Rows::folded) {
        plan.shortcutsHeight += plan.rowsHeight + metrics.shortcutsRowsGap;
    }
    // Even the folded panel may not fit; capping it keeps the palette height from going negative.
    plan.shortcutsHeight = std::min(plan.shortcutsHeight, forShortcutsAndPalette);
    plan.paletteHeight = forShortcutsAndPalette - plan.shortcutsHeight;
    return plan;
}

BarPlan planBottomBar(QSize bar, const BarMetrics& metrics, int firstRowHeight) {
    BarPlan plan;
    const int stackWidth =
        std::max(0, std::min(metrics.stack.width(), bar.width() - 2 * barSideMargin));
    // Also the free margin on each side, which decides between arrows and chevrons below.
    const int stackX = (bar.width() - stackWidth) / 2;
    plan.stack = QRect(stackX, barTopInset, stackWidth, metrics.stack.height());

    const int arrowWidth = metrics.arrow.width();
    // In a bar of 800 with a stack of 500 the margin is 150. An arrow 100 wide needs 24 + 100 + 16
    // = 140 and fits; one of 120 needs 160 and does not.
    const bool arrowsFit = arrowEndInset + arrowWidth + arrowStackGap <= stackX;
    if (arrowsFit) {
        plan.backControl = QRect(arrowEndInset, barTopInset, arrowWidth, metrics.arrow.height());
        plan.forwardControl = QRect(bar.width() - arrowEndInset - arrowWidth, barTopInset,
                                    arrowWidth, metrics.arrow.height());
        return plan;
    }
    plan.chevrons = true;
    const int margin = stackX;
    const QSize chevron = metrics.chevron;
    // Returns with chevrons set but both control rectangles empty, so callers must check for that.
    if (margin < chevron.width() + 2 * chevronClearance) {
        // No room on either side: the keyboard and mouse history commands remain.
        return plan;
    }
    // A chevron taller than the first row stays at the top inset instead of moving above it.
    const int y = barTopInset + std::max(0, (firstRowHeight - chevron.height()) / 2);
    const int inset = (margin - chevron.width()) / 2;
    plan.backControl = QRect(inset, y, chevron.width(), chevron.height());
    plan.forwardControl =
        QRect(bar.width() - inset - chevron.width(), y, chevron.width(), chevron.height());
    return plan;
}

}  // namespace spiral::layout
