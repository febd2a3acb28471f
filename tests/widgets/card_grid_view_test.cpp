/*
 * Tests a grid view that shows the children of a model's top-level rows as cards under section
 * headers. GridHarness builds the model from a list of card counts, puts the view in a shown
 * window and gives it a hand-driven clock, so that click timing does not depend on the machine.
 * The tests send Qt mouse, key and context-menu events, or change the size or the model, and then
 * compare geometry, the current index or recorded signals. The number of columns follows from the
 * width passed to the harness, and the expected cursor moves rely on it.
 */
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/manual_clock.hpp"
#include "widgets/grid/card_grid_view.hpp"

namespace spiral {
namespace {

// Gives the view something to draw without text or images. The size hint returns the rect it was
// handed, so the delegate puts forward no size of its own.
class FillDelegate : public QAbstractItemDelegate {
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const override {
        painter->fillRect(option.rect, Qt::gray);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return option.rect.size();
    }
};

// Cards are added to a section before the section joins the model, so the view sees one insertion
// per section, already complete. A count of 0 gives a section without cards, and an empty list
// only clears the model.
void fill(QStandardItemModel& model, const std::vector<int>& counts) {
    model.clear();
    for (size_t s = 0; s < counts.size(); ++s) {
        auto* section = new QStandardItem(QStringLiteral("Section %1").arg(s));
        for (int i = 0; i < counts[s]; ++i) section->appendRow(new QStandardItem(QStringLiteral("%1-%2").arg(s).arg(i)));
        model.appendRow(section);
    }
}

// A grid of `counts` cards per section, `width` px wide, as a child of a shown window.
struct GridHarness {
    // The default width of 438 gives two columns, which the keyboard tests count on. With the
    // scroll bar off, it takes no width from the cards.
    explicit GridHarness(const std::vector<int>& counts, int width = 438, int height = 700,
                         bool scrollBar = false) {
        fill(model, counts);
        host.resize(width, height);
        view = new CardGridView(&host);
        if (!scrollBar) view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setModel(&model);
        view->setItemDelegate(&delegate);
        view->setClock(&clock);
        view->setDoubleClickInterval(std::chrono::milliseconds(400));
        view->setGeometry(0, 0, width, height);
        host.show();
        QApplication::processEvents();
    }
    QModelIndex card(int section, int row) const { return model.index(row, 0, model.index(section, 0)); }
    // In viewport coordinates, so mouse events sent to the viewport can use it unchanged.
    QPoint centre(int section, int row) const { return view->visualRect(card(section, row)).center(); }

    QWidget host;
    QStandardItemModel model;
    FillDelegate delegate;
    ManualTimeSource clock;
    CardGridView* view = nullptr;
};

struct CardAt {
    int section;
    int row;
};

// --- Reflow ------------------------------------------------------------------------------------

class GridReflow : public ::testing::TestWithParam<int> {};

TEST_P(GridReflow, CardsFitTheWidthWithoutOverlapAndHitTestBack) {
    const int width = GetParam();
    GridHarness grid({3, 7}, width);
    // The cards get the width less a margin of 24 on either side: at 438 that is 390, and each
    // card must lie between x 24 and 414.
    const CardGridLayout expected = browserCardLayout(width - 48);
    ASSERT_EQ(grid.view->cardLayout().columns, expected.columns);
    std::vector<QRect> rects;
    for (int s = 0; s < 2; ++s) {
        const QRect header = grid.view->headerRect(s);
        for (int r = 0; r < grid.model.rowCount(grid.model.index(s, 0)); ++r) {
            const QRect rect = grid.view->visualRect(grid.card(s, r));
            EXPECT_GE(rect.left(), 24);
            EXPECT_LE(rect.left() + rect.width(), width - 24);
            EXPECT_GE(rect.top(), header.bottom()) << "cards sit below their header";
            EXPECT_EQ(grid.view->indexAt(rect.center()), grid.card(s, r));
            // `rects` carries over from one section to the next, so a card is also compared with
            // those of the section before.
            for (const QRect& other : rects) EXPECT_FALSE(rect.intersects(other)) << s << "," << r;
            rects.push_back(rect);
        }
    }
    // The gap right of the first card (when there is a second column) and the header are no card.
    const QRect first = grid.view->visualRect(grid.card(0, 0));
    if (expected.columns > 1) {
        EXPECT_FALSE(grid.view->indexAt(QPoint(first.right() + 5, first.center().y())).isValid());
    }
    EXPECT_FALSE(grid.view->indexAt(grid.view->headerRect(1).center()).isValid());
    const QRect last = grid.view->visualRect(grid.card(1, 6));
    EXPECT_FALSE(grid.view->indexAt(QPoint(last.center().x(), last.bottom() + 6)).isValid());
}

INSTANTIATE_TEST_SUITE_P(Widths, GridReflow, ::testing::Values(300, 438, 640, 860, 1252),
                         [](const ::testing::TestParamInfo<int>& tested) {
                             return "width" + std::to_string(tested.param);
                         });

TEST(GridReflow, NarrowingTheViewAddsRows) {
    GridHarness grid({12}, 1252);
    const int wide = grid.view->contentHeight();
    grid.view->setGeometry(0, 0, 438, 700);
    QApplication::processEvents();
    EXPECT_EQ(grid.view->cardLayout().columns, 2);
    EXPECT_GT(grid.view->contentHeight(), wide);
}

TEST(GridReflow, EmptySectionsKeepTheirHeaders) {
    GridHarness grid({0, 2});
    EXPECT_TRUE(grid.view->headerRect(0).isValid());
    EXPECT_GT(grid.view->headerRect(1).top(), grid.view->headerRect(0).top());
}

// --- Clicks ------------------------------------------------------------------------------------

enum class Step { click, doubleClick, release, wait };

struct MouseStep {
    Step step;
    CardAt at{0, 0};  // section -1: the gap right of the last card
};

struct ClickCase {
    const char* name;
    std::vector<MouseStep> steps;
    int clicks;
    int doubles;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class GridClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(GridClicks, ReportsEachGestureOnce) {
    // 1252 is wide enough to leave free space to the right of the last section's 2 cards, where
    // the gap clicks land.
    GridHarness grid({3, 2}, 1252);
    QSignalSpy clicked(grid.view, &CardGridView::clicked);
    QSignalSpy doubled(grid.view, &CardGridView::doubleClicked);
    QWidget* vp = grid.view->viewport();
    auto where = [&](CardAt at) {
        if (at.section >= 0) return grid.centre(at.section, at.row);
        const QRect last = grid.view->visualRect(grid.card(1, 1));
        return QPoint(last.right() + 40, last.center().y());
    };
    for (const MouseStep& s : GetParam().steps) {
        switch (s.step) {
        case Step::click: QTest::mouseClick(vp, Qt::LeftButton, {}, where(s.at)); break;
        case Step::doubleClick: QTest::mouseDClick(vp, Qt::LeftButton, {}, where(s.at)); break;
        case Step::release: QTest::mouseRelease(vp, Qt::LeftButton, {}, where(s.at)); break;
        // One second is beyond the 400 ms interval set by the harness, and costs no real time
        // because the clock is moved by hand.
        case Step::wait: grid.clock.advance(std::chrono::seconds(1)); break;
        }
    }
    EXPECT_EQ(clicked.count(), GetParam().clicks);
    EXPECT_EQ(doubled.count(), GetParam().doubles);
    if (!doubled.isEmpty()) {
        // Expects card (0, 1) whatever the case, so a new case with a double click has to aim at
        // that card or change this line.
        EXPECT_EQ(doubled.front().front().value<QModelIndex>(), grid.card(0, 1));
    }
}

// An ordinary double click gives one clicked and one doubleClicked; the release after the second
// press adds no click. After the wait, or on another card, the same Qt double-click event has to
// count as a second single click, so the view cannot rely on Qt's event type alone. A click in the
// gap counts for nothing and does not pair with the click that follows.
INSTANTIATE_TEST_SUITE_P(
    Gestures, GridClicks,
    ::testing::Values(
        ClickCase{"singleClick", {{Step::click, {0, 1}}}, 1, 0},
        ClickCase{"doubleClick", {{Step::click, {0, 1}}, {Step::doubleClick, {0, 1}}, {Step::release, {0, 1}}}, 1, 1},
        ClickCase{"slowSecondClick",
                  {{Step::click, {0, 1}}, {Step::wait}, {Step::doubleClick, {0, 1}}, {Step::release, {0, 1}}},
                  2, 0},
        ClickCase{"secondClickOnAnotherCard",
                  {{Step::click, {0, 1}}, {Step::doubleClick, {0, 2}}, {Step::release, {0, 2}}}, 2, 0},
        ClickCase{"doubleClickInAGap",
                  {{Step::click, {-1, 0}}, {Step::doubleClick, {-1, 0}}, {Step::release, {-1, 0}}}, 0, 0},
        ClickCase{"twoClicksInAGapThenOneOnACard",
                  {{Step::click, {-1, 0}}, {Step::click, {0, 1}}}, 1, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& tested) { return std::string(tested.param.name); });

// --- Keyboard ----------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    CardAt from;  // section -1: no cursor yet
    int key;
    CardAt to;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class GridKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(GridKeys, MoveTheCursor) {
    // Two columns: section 0 rows [0 1] [2 3] [4], section 1 rows [0 1] [2].
    GridHarness grid({5, 3}, 438);
    const KeyCase& c = GetParam();
    if (c.from.section >= 0) grid.view->setCurrentIndex(grid.card(c.from.section, c.from.row));
    QTest::keyClick(grid.view, Qt::Key(c.key));
    EXPECT_EQ(grid.view->currentIndex(), grid.card(c.to.section, c.to.row));
}

// Up and Down keep the column if the target row has it and otherwise take that row's last card:
// Down from (0, 3), in the second column, gives (0, 4), the only card in its row, and Up from (1,
// 1) crosses the section border to the same card. Left and Right follow reading order, so (0, 4)
// and (1, 0) are neighbours, and Left on the very first card stays put.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridKeys,
    ::testing::Values(KeyCase{"rightInARow", {0, 0}, Qt::Key_Right, {0, 1}},
                      KeyCase{"rightWrapsToTheNextRow", {0, 1}, Qt::Key_Right, {0, 2}},
                      KeyCase{"rightIntoTheNextSection", {0, 4}, Qt::Key_Right, {1, 0}},
                      KeyCase{"leftIntoThePreviousSection", {1, 0}, Qt::Key_Left, {0, 4}},
                      KeyCase{"leftAtTheFirstCardStays", {0, 0}, Qt::Key_Left, {0, 0}},
                      KeyCase{"downKeepsTheColumn", {0, 1}, Qt::Key_Down, {0, 3}},
                      KeyCase{"downOntoAShorterLastRow", {0, 3}, Qt::Key_Down, {0, 4}},
                      KeyCase{"downIntoTheNextSection", {0, 4}, Qt::Key_Down, {1, 0}},
                      KeyCase{"upIntoThePreviousSection", {1, 1}, Qt::Key_Up, {0, 4}},
                      KeyCase{"upInASection", {1, 2}, Qt::Key_Up, {1, 0}},
                      KeyCase{"home", {1, 2}, Qt::Key_Home, {0, 0}},
                      KeyCase{"end", {0, 0}, Qt::Key_End, {1, 2}},
                      KeyCase{"firstArrowPicksTheFirstCard", {-1, 0}, Qt::Key_Down, {0, 0}}),
    [](const ::testing::TestParamInfo<KeyCase>& tested) { return std::string(tested.param.name); });

TEST(GridKeys, ReturnActivatesAndDeleteAsksForTheCursorCard) {
    GridHarness grid({5, 3});
    QSignalSpy activated(grid.view, &CardGridView::activated);
    QSignalSpy deletion(grid.view, &CardGridView::deleteRequested);
    QTest::keyClick(grid.view, Qt::Key_Return);
    EXPECT_EQ(activated.count(), 0) << "no cursor yet";
    grid.view->setCurrentIndex(grid.card(1, 2));
    QTest::keyClick(grid.view, Qt::Key_Return);
    QTest::keyClick(grid.view, Qt::Key_Delete);
    ASSERT_EQ(activated.count(), 1);
    ASSERT_EQ(deletion.count(), 1);
    EXPECT_EQ(activated.front().front().value<QModelIndex>(), grid.card(1, 2));
    EXPECT_EQ(deletion.front().front().value<QModelIndex>(), grid.card(1, 2));
}

TEST(GridKeys, EscapeGoesOnToTheParent) {
    GridHarness grid({2});
    // A key event starts out accepted, so the flag is false at the end only if the view ignored
    // the key. Qt then offers it to the parent, here a plain QWidget that ignores it too; in a
    // real window an ancestor can act on Escape.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(grid.view, &escape);
    EXPECT_FALSE(escape.isAccepted());
}

TEST(GridKeys, TheCursorStaysOnACardThatStillExists) {
    GridHarness grid({5, 3});
    grid.view->setCurrentIndex(grid.card(0, 4));
    // Removing rows 2 to 4 takes away the card under the cursor, (0, 4), and leaves (0, 0) and (0,
    // 1); the cursor must end on the last one left.
    grid.model.removeRows(2, 3, grid.model.index(0, 0));
    grid.model.removeRows(1, 1);
    EXPECT_EQ(grid.view->currentIndex(), grid.card(0, 1));
    // With the model cleared there is no card left to hold the cursor, so the current index has to
    // become invalid.
    fill(grid.model, {});
    EXPECT_FALSE(grid.view->currentIndex().isValid());
}

// --- Painting and menus ------------------------------------------------------------------------

TEST(GridPainting, PaintsOnlyTheCardsOnScreen) {
    // Leaves the scroll bar on, as the test scrolls to the end with it. Each grab() paints the
    // viewport at once, so the count read after it belongs to that paint.
    GridHarness grid({1000}, 1252, 700, true);
    (void)grid.view->viewport()->grab();
    const int visible = grid.view->lastPaintedCount();
    EXPECT_GT(visible, 0);
    // Fewer than 60 of 1000 shows that painting goes by what is visible and not by the size of the
    // model; the loose bound leaves room for changes in card size.
    EXPECT_LT(visible, 60);
    QScrollBar* bar = grid.view->verticalScrollBar();
    bar->setValue(bar->maximum());
    (void)grid.view->viewport()->grab();
    EXPECT_GT(grid.view->lastPaintedCount(), 0);
    EXPECT_TRUE(grid.view->isIndexVisible(grid.card(0, 999)));
    EXPECT_FALSE(grid.view->isIndexVisible(grid.card(0, 0)));
    // Hit testing has to add the scroll offset: centre() gives a viewport point, while the card
    // lies far down the content.
    EXPECT_EQ(grid.view->indexAt(grid.centre(0, 999)), grid.card(0, 999));
}

TEST(GridMenus, ARightClickOnACardAsksForItsMenu) {
    GridHarness grid({3});
    QSignalSpy menu(grid.view, &CardGridView::contextMenuRequested);
    QWidget* vp = grid.view->viewport();
    const QPoint onCard = grid.centre(0, 2);
    QContextMenuEvent onCardEvent(QContextMenuEvent::Mouse, onCard, vp->mapToGlobal(onCard));
    QApplication::sendEvent(vp, &onCardEvent);
    const QPoint inGap = grid.view->headerRect(0).center();
    QContextMenuEvent inGapEvent(QContextMenuEvent::Mouse, inGap, vp->mapToGlobal(inGap));
    QApplication::sendEvent(vp, &inGapEvent);
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.front().front().value<QModelIndex>(), grid.card(0, 2));
}

}  // namespace
}  // namespace spiral

namespace spiral {
namespace {

TEST(GridMenus, TheMenuKeyAsksForTheCursorCardsMenu) {
    GridHarness grid({3});
    QSignalSpy menu(grid.view, &CardGridView::contextMenuRequested);
    // A keyboard menu event carries a position too, here (1, 1), but that says nothing about the
    // card meant; the cursor decides.
    QContextMenuEvent none(QContextMenuEvent::Keyboard, QPoint(1, 1), grid.view->viewport()->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(grid.view->viewport(), &none);
    EXPECT_EQ(menu.count(), 0) << "no cursor, no menu";
    grid.view->setCurrentIndex(grid.card(0, 2));
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(1, 1), grid.view->viewport()->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(grid.view->viewport(), &key);
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.front().front().value<QModelIndex>(), grid.card(0, 2));
    // The second signal argument is a global position. Mapped back, it must be the centre of the
    // cursor's card, not the (1, 1) of the event.
    const QPoint at = menu.front().at(1).toPoint();
    EXPECT_EQ(grid.view->viewport()->mapFromGlobal(at), grid.centre(0, 2)) << "the menu opens at the card";
    // Shift+F10 is the other usual keystroke for a context menu. It is sent here as a plain key
    // press, without a context-menu event from the test, and must ask for the menu as well.
    QTest::keyClick(grid.view, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(menu.count(), 2);
}

}  // namespace
}  // namespace spiral
