/*
 * Checks the window layout at two levels. The LayoutMath tests call the pure planning functions
 * with chosen numbers and compare the resulting rectangles and heights, without building a window.
 * The other layout tests build a real MainLayout, resize it, let Qt process its pending layout
 * events and then measure the widgets, many of them over a range of window sizes. Two shared
 * helpers state what holds at each size: the picture keeps its shape and stays centred, and no
 * visible child sticks out of its panel. A last test checks that the font chosen for shortcut keys
 * has their glyphs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/corner_ticks_view.hpp"
#include "widgets/controls/hud_stat_view.hpp"
#include "widgets/controls/zoom_history_control.hpp"
#include "app/layout_math.hpp"
#include "app/main_layout.hpp"
#include "palettes/ui/palette_grid_model.hpp"
#include "palettes/ui/palette_list_view.hpp"

using namespace spiral;

namespace {

// Uses non-fatal expectations, so one bad rectangle reports each rule it breaks and the caller
// goes on to its next case.
void expectPictureShape(const QRect& picture, const QRect& area) {
    EXPECT_TRUE(area.contains(picture)) << "picture leaves its area";
    // 130:81 within one pixel of rounding.
    EXPECT_NEAR(picture.height(), picture.width() * 81.0 / 130.0, 1.0);
    // Touches the area on two opposite sides and is centred on the other two.
    EXPECT_TRUE(picture.width() == area.width() || picture.height() >= area.height() - 1);
    // The gaps on both sides may differ by one pixel, because an odd number of spare pixels cannot
    // be halved. QRect::right() and bottom() are inclusive, but that offset cancels out as both
    // rectangles use it.
    EXPECT_LE(std::abs((picture.left() - area.left()) - (area.right() - picture.right())), 1);
    EXPECT_LE(std::abs((picture.top() - area.top()) - (area.bottom() - picture.bottom())), 1);
}

// Every visible widget inside `container` lies within it (nothing clipped), except the content of
// scroll areas, which scrolls by design.
void expectNothingClipped(QWidget* container) {
    const QRect bounds = container->rect();
    // The search is recursive, so deeply nested widgets are measured against the container too,
    // not just against their direct parent.
    for (QWidget* child : container->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the child would show if the container did, so the check also
        // works for a container that is hidden itself.
        if (!child->isVisibleTo(container) || child->inherits("QScrollBar")) {
            continue;
        }
        bool scrolled = false;
        // Climbs from the parent up to the container, looking for the object name Qt gives to a
        // scroll area's viewport. Starting at the parent keeps the viewport itself under test and
        // exempts only its content. The climb ends because each child found is a descendant of the
        // container.
        for (QWidget* up = child->parentWidget(); up != container; up = up->parentWidget()) {
            scrolled = scrolled || up->objectName() == QStringLiteral("qt_scrollarea_viewport");
        }
        if (scrolled) {
            continue;
        }
        // A child's own position is relative to its parent, so it is mapped into the container
        // first. A visible child of size 0 x 0 fails as well, since QRect::contains is false for a
        // null rectangle.
        const QRect rect(child->mapTo(container, QPoint(0, 0)), child->size());
        EXPECT_TRUE(bounds.contains(rect))
            << container->objectName().toStdString() << " clips " << child->metaObject()->className()
            << " " << child->objectName().toStdString();
    }
}

}  // namespace

TEST(LayoutMath, LetterboxIsTheLargestCentred130By81Rect) {
    // Covers both limits: 560 x 409 is bound by its width, 1300 x 400 by its height (400 * 130 /
    // 81 gives 641). The area starting at (10, 20) shows whether the offset is kept, and 1 x 1 is
    // the smallest that must still give a picture.
    const QRect areas[] = {{0, 0, 560, 409}, {0, 0, 1000, 659}, {0, 0, 1300, 400},
                           {10, 20, 300, 900}, {0, 0, 130, 81}, {0, 0, 1, 1}};
    for (const QRect& area : areas) {
        const QRect picture = layout::letterbox(area);
        expectPictureShape(picture, area);
        EXPECT_EQ(picture.width(),
                  std::min(area.width(), static_cast<int>(std::floor(area.height() * 130.0 / 81.0))));
    }
    EXPECT_EQ(layout::letterbox({0, 0, 130, 81}), QRect(0, 0, 130, 81));
    // An area without width must give an empty rectangle, not a picture of some minimum size.
    EXPECT_TRUE(layout::letterbox({0, 0, 0, 500}).isEmpty());
}

TEST(LayoutMath, SidebarRowsGoFromNaturalToScrollingToFolded) {
    // Bookmarks take 118, so the fixed parts add up to 118 + 244 + 130 + 67 + 10 = 569. What is
    // left of the height goes to the rows: 220 or more shows them all, 50 to 219 scrolls, and less
    // than 50 folds them away.
    layout::SidebarMetrics metrics;
    metrics.shortcutsChrome = 67;
    metrics.shortcutsRowsGap = 10;
    metrics.shortcutsRowsNatural = 220;
    metrics.shortcutsRowsMinimum = 50;
    metrics.paletteMinimum = 130;
    metrics.julia = 244;
    struct Case {
        int height;
        layout::SidebarPlan::Rows rows;
    };
    // The cases sit on both sides of each limit: 789 is natural and 788 scrolls, 619 scrolls and
    // 618 folds. At 659 the rows would fit in full only by taking space from the palette list, so
    // they scroll within 90 px.
    const Case cases[] = {
        {1000, layout::SidebarPlan::Rows::natural},
        {118 + 244 + 130 + 67 + 10 + 220, layout::SidebarPlan::Rows::natural},
        // The palette list keeps its minimum: the rows give way first.
        {118 + 244 + 130 + 67 + 10 + 219, layout::SidebarPlan::Rows::scrolling},
        {118 + 244 + 67 + 10 + 220, layout::SidebarPlan::Rows::scrolling},
        {118 + 244 + 130 + 67 + 10 + 50, layout::SidebarPlan::Rows::scrolling},
        {118 + 244 + 130 + 67 + 10 + 49, layout::SidebarPlan::Rows::folded},
        {118 + 244 + 130 + 67, layout::SidebarPlan::Rows::folded},
        {560, layout::SidebarPlan::Rows::folded},
        {300, layout::SidebarPlan::Rows::folded},
    };
    for (const Case& c : cases) {
        const layout::SidebarPlan plan = layout::planSidebar(c.height, metrics);
        EXPECT_EQ(plan.rows, c.rows) << c.height;
        EXPECT_GE(plan.paletteHeight, 0) << c.height;
        EXPECT_GE(plan.shortcutsHeight, 0) << c.height;
        if (plan.rows == layout::SidebarPlan::Rows::natural) {
            EXPECT_EQ(plan.rowsHeight, metrics.shortcutsRowsNatural) << c.height;
        }
        // The gap of 10 is left out of this sum because folded rows need none: from 559 px upwards
        // the palette list must have its minimum.
        if (c.height >= 118 + 244 + 130 + 67) {
            EXPECT_GE(plan.paletteHeight, metrics.paletteMinimum) << c.height;
        }
        // Below 429 px the parts that cannot shrink no longer fit, so the heights are required to
        // add up exactly only from there on.
        if (c.height >= 118 + 244 + 67) {
            EXPECT_EQ(plan.shortcutsHeight + plan.paletteHeight + plan.bookmarksHeight +
                          plan.juliaHeight,
                      c.height);
        }
    }
}

TEST(LayoutMath, ScrollingShortcutRowsShowWholeRowsOnly) {
    layout::SidebarMetrics metrics;
    metrics.shortcutsChrome = 67;
    metrics.shortcutsRowsGap = 10;
    metrics.shortcutsRowPitch = 18;  // 13 px rows, 5 apart
    metrics.shortcutsRowSpacing = 5;
    // Thirteen rows have twelve spaces between them, hence 13 pitches less one spacing: 229. The
    // three-row minimum is 49 by the same rule.
    metrics.shortcutsRowsNatural = 13 * 18 - 5;
    metrics.shortcutsRowsMinimum = 3 * 18 - 5;
    metrics.paletteMinimum = 130;
    metrics.julia = 244;
    const int fixed = 118 + 244 + 130 + 67 + 10;
    // Stops short of the natural height, where the plan would no longer be a scrolling one. The
    // step of 7 does not divide the pitch of 18, so most budgets fall in the middle of a row.
    for (int budget = metrics.shortcutsRowsMinimum; budget < metrics.shortcutsRowsNatural; budget += 7) {
        const layout::SidebarPlan plan = layout::planSidebar(fixed + budget, metrics);
        ASSERT_EQ(plan.rows, layout::SidebarPlan::Rows::scrolling) << budget;
        // n whole rows are 18n - 5 high, so adding 5 must give a multiple of 18. A budget of 70,
        // for example, gives four rows and 67 px; a fifth would need 85.
        EXPECT_EQ((plan.rowsHeight + 5) % 18, 0) << budget;
        EXPECT_LE(plan.rowsHeight, budget);
        EXPECT_GT(plan.rowsHeight + 18, budget);
        // The pixels cut off the rows must not be lost: with bookmarks and Julia at full height,
        // the four panels still fill the sidebar exactly.
        EXPECT_EQ(plan.shortcutsHeight + plan.paletteHeight + 118 + 244, fixed + budget);
    }
}

TEST(LayoutMath, BarArrowsGiveWayToChevronsWhenTheyDoNotFit) {
    // The three sizes are the stack, a full history control and a chevron. At 1300 px each side
    // has (1300 - 472) / 2 = 414 px free, far more than the 24 + 86 + 16 = 126 that a full control
    // needs.
    const layout::BarMetrics metrics{QSize(472, 127), QSize(86, 68), QSize(22, 16)};
    const layout::BarPlan wide = layout::planBottomBar(QSize(1300, 151), metrics, 28);
    EXPECT_FALSE(wide.chevrons);
    EXPECT_EQ(wide.backControl.left(), 24);
    // The extra 1 is there because QRect::right() names the last pixel inside, not the one after
    // it.
    EXPECT_EQ(wide.forwardControl.right(), 1300 - 24 - 1);
    EXPECT_GE(wide.stack.left() - wide.backControl.right() - 1, 16);
    EXPECT_EQ(wide.backControl.top(), wide.stack.top());

    // At 560 px only 44 px remain on each side. Full controls cannot fit, and the 22 px chevron
    // leaves 22 px to share between its two clearances.
    const layout::BarPlan narrow = layout::planBottomBar(QSize(560, 151), metrics, 28);
    EXPECT_TRUE(narrow.chevrons);
    EXPECT_EQ(narrow.stack.width(), 472);
    EXPECT_EQ(narrow.stack.left(), (560 - 472) / 2);
    EXPECT_EQ(narrow.backControl.size(), QSize(22, 16));
    EXPECT_GE(narrow.backControl.left(), layout::chevronClearance);
    EXPECT_GE(narrow.stack.left() - narrow.backControl.right() - 1, layout::chevronClearance);
    EXPECT_GE(narrow.forwardControl.left() - narrow.stack.right() - 1, layout::chevronClearance);
    EXPECT_LE(narrow.forwardControl.right(), 560 - 1 - layout::chevronClearance);
}

namespace {

// The main layout around two plain stand-ins for the picture views.
class MainLayoutTest : public ::testing::TestWithParam<QSize> {
protected:
    MainLayoutTest() : root(new QWidget, new QWidget) {
        // Shown before it is measured, as isVisible() is false for everything in a hidden window.
        root.show();
        resizeTo(GetParam());
    }

    void resizeTo(QSize size) {
        root.resize(size);
        // Qt posts layout requests as events, so widget geometry is settled only after they have
        // been processed.
        QApplication::processEvents();
    }

    QRect inRoot(const QWidget* widget) const {
        return QRect(widget->mapTo(&root, QPoint(0, 0)), widget->size());
    }

    MainLayout root;
};

}  // namespace

TEST_P(MainLayoutTest, PlacesSidebarBarAndRenderAreaEdgeToEdge) {
    const QSize size = GetParam();
    const QRect sidebar = root.sidebarView->geometry();
    // The sidebar keeps 300 px at the right whatever the window size, and the bar and render area
    // share the rest. The + 1 terms below turn inclusive edges into the start of the neighbour, so
    // a gap or overlap of one pixel fails.
    EXPECT_EQ(sidebar, QRect(size.width() - 300, 0, 300, size.height()));
    const QRect bar = root.bottomBar->geometry();
    EXPECT_EQ(bar.left(), 0);
    EXPECT_EQ(bar.right() + 1, sidebar.left());
    EXPECT_EQ(bar.bottom() + 1, size.height());
    EXPECT_EQ(root.renderAreaRect(), QRect(0, 0, size.width() - 300, bar.top()));
    if (size == QSize(860, 560)) {
        EXPECT_EQ(root.renderAreaRect().width(), 560);
    }
}

TEST_P(MainLayoutTest, LetterboxesThePictureWithTicksOnItsCorners) {
    const QRect picture = inRoot(root.mandelbrotView);
    expectPictureShape(picture, root.renderAreaRect());
    EXPECT_EQ(picture, root.pictureRect());
    EXPECT_EQ(inRoot(root.viewportTicks), picture);
    EXPECT_TRUE(root.viewportTicks->isVisible());
    // A click on a band reaches no control.
    const QRect area = root.renderAreaRect();
    const QPoint band = picture.left() > area.left() ? QPoint(area.left() + 1, area.center().y())
                                                     : QPoint(area.center().x(), area.top() + 1);
    // Picks a point in the left band, or in the top band when there is no left one. If the picture
    // fills the area there is no band, the point falls on the picture and the check is skipped.
    if (!picture.contains(band)) {
        EXPECT_EQ(root.childAt(band), root.renderArea);
    }
}

TEST_P(MainLayoutTest, StacksThePanelsWithoutOverlapOrClipping) {
    const std::vector<QWidget*> panels{root.shortcutsPanel, root.palettePanel, root.bookmarksPanel,
                                       root.juliaSidebarPanel};
    int y = 0;
    for (QWidget* panel : panels) {
        // The panels start at x = 1 and are 299 wide, which leaves one pixel column free at the
        // left edge of the 300 px sidebar.
        EXPECT_EQ(panel->x(), 1) << panel->objectName().toStdString();
        EXPECT_EQ(panel->width(), 299);
        EXPECT_EQ(panel->y(), y) << panel->objectName().toStdString();
        y += panel->height();
        expectNothingClipped(panel);
    }
    // Each panel had to start where the one above ended, so a total equal to the window height
    // also means no space is left over.
    EXPECT_EQ(y, GetParam().height());
    EXPECT_EQ(root.bookmarksPanel->height(), 118);

    // The Julia view keeps its 260 x 195 with the side margins, its ticks on it.
    const QRect julia = root.juliaView->geometry();
    EXPECT_EQ(julia.size(), QSize(260, 195));
    EXPECT_EQ(julia.left(), 18);
    // The view covers 18 to 277, which leaves 299 - 277 - 1 = 21 px at the right.
    EXPECT_GE(root.juliaSidebarPanel->width() - julia.right() - 1, 18);
    // Compared with rect() and not geometry(), because the ticks' coordinates are relative to the
    // Julia view and therefore start at (0, 0).
    EXPECT_EQ(root.juliaTicks->geometry(), root.juliaView->rect());
    EXPECT_EQ(root.juliaStack->indexOf(root.juliaView), 1);
}

TEST_P(MainLayoutTest, CentresTheBarStackAndKeepsItsRowsApart) {
    const QRect stack = root.barOuterStack->geometry();
    const int barWidth = root.bottomBar->width();
    EXPECT_GE(stack.left(), 20);
    EXPECT_LE(stack.right(), barWidth - 21);
    EXPECT_LE(std::abs(stack.left() - (barWidth - 1 - stack.right())), 1);
    EXPECT_EQ(stack.top(), 13);
    // With the stack starting at 13, a total margin of 24 leaves 11 px below it.
    EXPECT_EQ(root.bottomBar->height(), stack.height() + 24);
    expectNothingClipped(root.barOuterStack);

    // The stack's rows follow each other top to bottom without overlapping.
    auto* layout = root.barOuterStack->layout();
    // Starts at -1 so that the first row may begin at 0. The loop expects each layout item to be a
    // widget; a spacer would have a null widget().
    int bottom = -1;
    for (int i = 0; i < layout->count(); ++i) {
        const QRect row = layout->itemAt(i)->widget()->geometry();
        EXPECT_GT(row.top(), bottom) << i;
        bottom = row.bottom();
    }
    const QRect readout = root.barHUDRow->geometry();
    EXPECT_LE(std::abs(readout.center().x() - stack.width() / 2), 1);

    // The list type is spelled out because the controls and the chevrons are different classes,
    // from which no common element type could be deduced.
    for (QWidget* history : std::initializer_list<QWidget*>{
             root.zoomBackControl, root.zoomForwardControl, root.zoomBackChevron,
             root.zoomForwardChevron}) {
        EXPECT_FALSE(history->isVisible()) << "shown without a history";
    }
}

TEST_P(MainLayoutTest, ShowsHistoryStepsBesideTheStackWhenAHistoryExists) {
    // The arguments stand for back and forward. No events are processed before the checks, so
    // visibility and position must be right as soon as the call returns.
    root.setZoomHistoryAvailable(true, false);
    QWidget* back = root.usesHistoryChevrons() ? static_cast<QWidget*>(root.zoomBackChevron)
                                               : root.zoomBackControl;
    QWidget* forward = root.usesHistoryChevrons() ? static_cast<QWidget*>(root.zoomForwardChevron)
                                                  : root.zoomForwardControl;
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(forward->isVisible());
    // The bar is the window less the 300 px sidebar. Of the sizes used, only 860 gives chevrons
    // (560 px); the others have 900 px or more.
    EXPECT_EQ(root.usesHistoryChevrons(), GetParam().width() - 300 < 720);

    const QRect stack = root.barOuterStack->geometry();
    const int gap = root.usesHistoryChevrons() ? layout::chevronClearance : 16;
    EXPECT_GE(stack.left() - back->geometry().right() - 1, gap);
    EXPECT_GE(back->x(), root.usesHistoryChevrons() ? layout::chevronClearance : 24);
    EXPECT_TRUE(root.bottomBar->rect().contains(back->geometry()));

    // Switching sides must hide one control and show the other. The stack rectangle measured above
    // is used again for the forward side.
    root.setZoomHistoryAvailable(false, true);
    EXPECT_FALSE(back->isVisible());
    EXPECT_TRUE(forward->isVisible());
    EXPECT_GE(forward->x() - stack.right() - 1, gap);
    EXPECT_TRUE(root.bottomBar->rect().contains(forward->geometry()));
}

// Window sizes print as "1300x810", so CTest names stay the same from build to build.
void PrintTo(const QSize& size, std::ostream* os) { *os << size.width() << "x" << size.height(); }

INSTANTIATE_TEST_SUITE_P(WindowSizes, MainLayoutTest,
                         ::testing::Values(QSize(860, 560), QSize(1300, 810), QSize(1600, 700),
                                           QSize(1200, 1000)),
                         [](const ::testing::TestParamInfo<QSize>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, which is why the size is joined by an "x".
                             return std::to_string(param.param.width()) + "x" +
                                    std::to_string(param.param.height());
                         });

namespace {

// A window size and the whole palette rows the sidebar list shows at least in it.
struct SidebarCase {
    QSize size;
    // A lower bound, so a layout that shows more rows still passes.
    int paletteRows;
};

// Without this overload GoogleTest would print the struct as raw bytes.
void PrintTo(const SidebarCase& c, std::ostream* os) { *os << c.size.width() << "x" << c.size.height(); }

// The main layout with the real palette list, holding more palettes than any sidebar shows.
class SidebarHeights : public ::testing::TestWithParam<SidebarCase> {
protected:
    // The list is a plain pointer because the layout puts it under one of its own widgets. Qt's
    // parent ownership then deletes it, and the fixture must not.
    SidebarHeights() : root(new QWidget, new QWidget), list(new PaletteListView) {
        std::vector<SavedPalette> builtIn(20);
        for (size_t i = 0; i < builtIn.size(); ++i) {
            builtIn[i].name = QStringLiteral("Palette %1").arg(i);
            builtIn[i].colors.assign(256, aColor{0.2, 0.5, 0.8});
            builtIn[i].isBuiltIn = true;
        }
        list->setPalettes({}, builtIn);
        root.setPaletteListView(list);
        // Size and list are in place before the window is shown, so the first layout pass already
        // works with the final contents.
        root.resize(GetParam().size);
        root.show();
        QApplication::processEvents();
    }

    // Palette rows the list shows whole, at the top of the list.
    int wholePaletteRows() const {
        int rows = 0;
        for (int row = 0; row < list->paletteModel()->cardCount(); ++row) {
            // Adds 1 for each card that lies wholly inside the viewport. Both rectangles are in
            // viewport coordinates, and a card cut by the edge does not count.
            rows += list->viewport()->rect().contains(list->visualRect(list->paletteModel()->cardIndex(0, row)));
        }
        return rows;
    }

    MainLayout root;
    PaletteListView* list;
};

}  // namespace

TEST_P(SidebarHeights, EveryCardKeepsAUsableHeightAndTheShortcutRowsGiveWayFirst) {
    const SidebarCase c = GetParam();
    int y = 0;
    for (QWidget* panel : {root.shortcutsPanel, root.palettePanel, root.bookmarksPanel, root.juliaSidebarPanel}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        EXPECT_EQ(panel->y(), y);
        y += panel->height();
        expectNothingClipped(panel);
    }
    EXPECT_EQ(y, c.size.height());

    // Shortcuts: the title and the explanations link always; the rows all, or at least three
    // whole ones over a scroll bar, or folded away.
    EXPECT_TRUE(root.shortcutsExplanationsLink->isVisible());
    auto* scroll = root.shortcutsPanel->findChild<QScrollArea*>(QStringLiteral("shortcutRowsScroll"));
    ASSERT_NE(scroll, nullptr);
    if (scroll->isVisible()) {
        // One row plus the 5 px spacing, measured on the real first row so that the check follows
        // the font in use.
        const int pitch = scroll->widget()->layout()->itemAt(0)->widget()->height() + 5;
        const int shown = scroll->viewport()->height();
        // Three rows have two spaces between them, so the last spacing is taken off. Rows of 13
        // px, for example, need 3 * 18 - 5 = 49 px.
        EXPECT_GE(shown, 3 * pitch - 5);
        // A maximum above 0 means the content is taller than the viewport. Only then must the
        // height end on a row boundary and the bar be visible.
        if (scroll->verticalScrollBar()->maximum() > 0) {
            EXPECT_EQ((shown + 5) % pitch, 0) << "a row cut off at " << shown;
            EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
        }
    }

    // Palette: the list gives up whole rows only once the shortcut rows have folded.
    const int rows = wholePaletteRows();
    EXPECT_GE(rows, c.paletteRows);
    // States the priority between the cards: the palette list may fall below three whole rows only
    // after the shortcut rows have been folded.
    if (rows < 3) {
        EXPECT_FALSE(scroll->isVisible()) << "shortcut rows kept while the palette list shows " << rows;
    }
    EXPECT_LT(list->mapTo(root.palettePanel, QPoint(0, list->height())).y(), root.paletteExplanationsLink->y());

    EXPECT_EQ(root.bookmarksPanel->height(), 118);
    EXPECT_EQ(root.juliaView->size(), QSize(260, 195));
}

// The required palette rows rise from 1 to 3 between heights 640 and 680. The test name is made
// from the size alone, so two cases of the same size would clash.
INSTANTIATE_TEST_SUITE_P(Heights, SidebarHeights,
                         ::testing::Values(SidebarCase{QSize(860, 560), 1}, SidebarCase{QSize(1300, 600), 1},
                                           SidebarCase{QSize(1300, 640), 1}, SidebarCase{QSize(1300, 680), 3},
                                           SidebarCase{QSize(1300, 700), 3}, SidebarCase{QSize(905, 740), 3},
                                           SidebarCase{QSize(1300, 770), 3}, SidebarCase{QSize(1300, 810), 3},
                                           SidebarCase{QSize(1300, 900), 3}, SidebarCase{QSize(1600, 1000), 3},
                                           SidebarCase{QSize(1200, 1300), 3}),
                         [](const ::testing::TestParamInfo<SidebarCase>& param) {
                             return std::to_string(param.param.size.width()) + "x" +
                                    std::to_string(param.param.size.height());
                         });

namespace {

// Gives the tests that need no range of sizes one window of 1300 x 810, which leaves a render area
// 1000 px wide.
class MainLayoutFixture : public ::testing::Test {
protected:
    MainLayoutFixture() : root(new QWidget, new QWidget) {
        root.resize(1300, 810);
        root.show();
        QApplication::processEvents();
    }

    MainLayout root;
};

}  // namespace

TEST_F(MainLayoutFixture, FullScreenGivesTheWholeViewToTheRenderArea) {
    root.setFullScreenLayout(true);
    EXPECT_EQ(root.renderAreaRect(), root.rect());
    EXPECT_FALSE(root.sidebarView->isVisible());
    EXPECT_FALSE(root.bottomBar->isVisible());
    // 1300 x 810 has exactly the ratio 130:81, so here the picture fills the window without bands.
    EXPECT_EQ(root.mandelbrotView->geometry(), layout::letterbox(QRect(0, 0, 1300, 810)));
    root.setFullScreenLayout(false);
    EXPECT_TRUE(root.sidebarView->isVisible());
    EXPECT_TRUE(root.bottomBar->isVisible());
    EXPECT_EQ(root.renderAreaRect().width(), 1000);
}

TEST_F(MainLayoutFixture, ShortcutsPanelListsThirteenRowsInOrder) {
    const auto rows = sidebarShortcutRows();
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0].action, "Save Image");
    // This row has a dash in place of keys, so the list is one longer than the twelve key
    // commands.
    EXPECT_EQ(rows[1].keys, "—");
    EXPECT_EQ(rows[12].action, "Zoom Forward");
    auto* list = root.shortcutsPanel->findChild<QWidget*>(QStringLiteral("shortcutRows"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->layout()->count(), 13);
    EXPECT_TRUE(list->isVisible());
}

TEST_F(MainLayoutFixture, ATallWindowShowsEveryShortcutRowWithoutScrolling) {
    root.resize(1600, 1000);
    QApplication::processEvents();
    auto* scroll = root.shortcutsPanel->findChild<QScrollArea*>(QStringLiteral("shortcutRowsScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->isVisible());
    // A scroll range of 0 shows that the content fits; the height check after it compares with
    // what the rows ask for.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(scroll->height(), scroll->widget()->sizeHint().height());
    // The panels below still fit in the window.
    EXPECT_LE(root.juliaSidebarPanel->geometry().bottom(), root.sidebarView->height());
}

TEST_F(MainLayoutFixture, ShortcutRowsScrollAndThenFoldAsTheWindowGetsShorter) {
    auto* rows = root.shortcutsPanel->findChild<QWidget*>(QStringLiteral("shortcutRowsScroll"));
    ASSERT_NE(rows, nullptr);
    root.resize(1300, 1000);
    QApplication::processEvents();
    // Measured at a height where the rows have room, so that the shorter window has something to
    // be compared with.
    const int natural = rows->height();
    root.resize(1300, 740);
    QApplication::processEvents();
    EXPECT_TRUE(rows->isVisible());
    EXPECT_LT(rows->height(), natural);
    root.resize(1300, 560);
    QApplication::processEvents();
    EXPECT_FALSE(rows->isVisible());
    EXPECT_TRUE(root.shortcutsExplanationsLink->isVisible());
}

TEST_F(MainLayoutFixture, ReadoutValueChangesRelayoutTheBar) {
    const int before = root.barOuterStack->width();
    root.hudCenterStat->setValue(QStringLiteral("-0.7436438870371510+0.1318259042053300i"));
    // The size change climbs one widget per event-loop turn: cell, row, stack, bar.
    for (int turn = 0; turn < 4; ++turn) {
        QApplication::processEvents();
    }
    EXPECT_GT(root.barOuterStack->width(), before);
    // The row must get exactly the width it asks for, so the longer number is neither squeezed nor
    // stretched.
    EXPECT_EQ(root.barHUDRow->width(), root.barHUDRow->sizeHint().width());
    EXPECT_LE(std::abs(root.barOuterStack->geometry().center().x() - root.bottomBar->width() / 2),
              1);
}

TEST_F(MainLayoutFixture, BuildsTheControlsWithTheirTitles) {
    EXPECT_EQ(root.hudZoomStat->key(), QStringLiteral("ZOOM LEVEL"));
    EXPECT_EQ(root.hudIterStat->key(), QStringLiteral("MAX ITER"));
    EXPECT_EQ(root.hudCenterStat->key(), QStringLiteral("CENTER"));
    EXPECT_EQ(root.hudRenderStat->key(), QStringLiteral("COMPUTING TIME"));
    EXPECT_EQ(root.modeToggle(ToggleSlot::dem)->title(), QStringLiteral("DISTANCE ESTIMATION"));
    EXPECT_EQ(root.recordAnimationControl->title(), QStringLiteral("Record Animation…"));
    EXPECT_EQ(root.zoomForwardControl->caption(), QStringLiteral("Zoom forward"));
    EXPECT_EQ(root.zoomBackChevron->toolTip(), QStringLiteral("Zoom backward  Ctrl+←"));
    EXPECT_TRUE(root.bookmarksStatusLabel->text().contains(QStringLiteral("Unsaved Location")));
}

TEST_F(MainLayoutFixture, PaletteListFillsThePanelBetweenHeaderAndLink) {
    // A plain QListView is enough here, so the slot does not depend on the palette list's own
    // class. After the call its parent is paletteListArea, which then owns it.
    auto* list = new QListView;
    root.setPaletteListView(list);
    QApplication::processEvents();
    EXPECT_EQ(root.paletteListCollectionView, list);
    EXPECT_EQ(list->parentWidget(), root.paletteListArea);
    EXPECT_GT(list->height(), 62);
    EXPECT_LT(list->mapTo(root.palettePanel, QPoint(0, list->height())).y(),
              root.paletteExplanationsLink->y());
}

namespace spiral {
namespace {

TEST(ShortcutKeys, AreDrawnWithAFontThatHasTheirGlyphs) {
    for (const ShortcutRow& row : sidebarShortcutRows()) {
        const QString keys = QString::fromStdString(row.keys);
        // The font is chosen for each key text, so each row is checked against its own font.
        // inFont looks at one UTF-16 unit at a time, which is enough for the arrows and the dash.
        const QFontMetricsF metrics(shortcutKeysFont(keys));
        for (const QChar c : keys) EXPECT_TRUE(metrics.inFont(c)) << row.keys;
    }
}

}  // namespace
}  // namespace spiral
