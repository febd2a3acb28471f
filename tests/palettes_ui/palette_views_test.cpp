// The palette card, the grid model, the sidebar list and the browser page, each on its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include "widgets/controls/bracket_controls.hpp"
#include "widgets/grid/card_grid_view.hpp"
#include "palettes/ui/palette_browser.hpp"
#include "palettes/ui/palette_card.hpp"
#include "palettes/ui/palette_grid_model.hpp"
#include "palettes/ui/palette_list_view.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/manual_scheduler.hpp"

namespace spiral {
namespace {

using std::chrono::milliseconds;

// A palette from pure red on the left to pure blue on the right.
SavedPalette redToBlue(const QString& name, bool builtIn = false) {
    SavedPalette p;
    p.name = name;
    p.isBuiltIn = builtIn;
    // Entry 0 is (1, 0, 0) and entry 255 is (0, 0, 1). Green stays 0 throughout, which the tick
    // test relies on to tell a tick from the gradient.
    for (int k = 0; k < 256; ++k) p.colors.push_back({(255 - k) / 255.0, 0.0, k / 255.0});
    return p;
}

std::vector<SavedPalette> palettes(const QStringList& names, bool builtIn) {
    std::vector<SavedPalette> out;
    for (const QString& n : names) out.push_back(redToBlue(n, builtIn));
    return out;
}

// Paints straight into an image, with no widget or window. The black fill gives pixels the card
// leaves untouched a known value. The gradient's own name is left empty, since only its colours
// are used.
QImage paintedCard(bool marked, QSize size = {200, 76}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    paintPaletteCard(painter, QRect(QPoint(0, 0), size),
                     PaletteCardContent{QStringLiteral("Fire"), paletteStripColors(redToBlue({}).colors), marked, false});
    return image;
}

TEST(PaletteCard, TheGradientRunsLeftToRightAndDarkensTowardsTheBottom) {
    const QImage card = paintedCard(false);
    // Both samples lie 3 px in from their side of the 200 px card, close to the pure end colours.
    // Row 10 is well above the scrim, which starts at 76 - 40 = 36.
    const QColor left = card.pixelColor(3, 10);
    const QColor right = card.pixelColor(196, 10);
    EXPECT_GT(left.red(), 240);
    EXPECT_LT(left.blue(), 15);
    EXPECT_GT(right.blue(), 240);
    EXPECT_LT(right.red(), 15);
    // The scrim covers the lower 40 px, reaching black at alpha 0.6 at the bottom edge.
    EXPECT_EQ(card.pixelColor(3, 30).red(), left.red());
    // Row 74 is about 38 px into the scrim. With an even ramp the alpha there is near 0.57,
    // leaving some 43% of the red, which is under the half tested for.
    EXPECT_LT(card.pixelColor(3, 74).red(), int(left.red() * 0.5));
}

struct MarkCase {
    const char* name;
    bool marked;
    bool ticks;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class PaletteCardMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(PaletteCardMark, TicksShowOnlyOnTheCurrentPalette) {
    const MarkCase c = GetParam();
    const QImage card = paintedCard(c.marked);
    // Inside the top-left tick's horizontal stroke, over the red end of the gradient.
    const QColor corner = card.pixelColor(6, 0);
    // The gradient has no green, so a high green value at this pixel can come only from the tick.
    // The threshold of 120 leaves room for a tick that is not fully opaque.
    EXPECT_EQ(corner.green() > 120, c.ticks) << corner.name().toStdString();
    EXPECT_EQ(paletteCardNameLine(QStringLiteral("Fire"), c.marked),
              c.marked ? QStringLiteral("[×]  Fire") : QStringLiteral("[ ]  Fire"));
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, and they must be unique.
INSTANTIATE_TEST_SUITE_P(Marks, PaletteCardMark,
                         ::testing::Values(MarkCase{"marked", true, true}, MarkCase{"unmarked", false, false}),
                         [](const ::testing::TestParamInfo<MarkCase>& param) { return std::string(param.param.name); });

TEST(PaletteCard, TheStripSamplesTwelveColoursAndClampsWhatCannotBeShown) {
    ColorTable ramp;
    for (int k = 0; k < 256; ++k) ramp.push_back({k / 255.0, 0, 0});
    const QList<QColor> strip = paletteStripColors(ramp);
    ASSERT_EQ(strip.size(), 12);
    // Sample i is taken at i * 255 / 11, rounded down, so both ends of the table are included. For
    // i = 5 that is 115.9, giving 115, and for i = 11 it is exactly 255.
    const int expected[] = {0, 23, 46, 69, 92, 115, 139, 162, 185, 208, 231, 255};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(strip[i].red(), expected[i]) << i;
    // A table shorter than twelve is not stretched: one colour gives one sample. 2.0 becomes 255
    // and -1.0 becomes 0. NaN compares false with both bounds, so a plain clamp would let it
    // through; it must end as 0.
    const QList<QColor> odd = paletteStripColors({{2.0, -1.0, std::nan("")}});
    ASSERT_EQ(odd.size(), 1);
    EXPECT_EQ(odd[0], QColor(255, 0, 0));
    EXPECT_TRUE(paletteStripColors({}).isEmpty());
}

TEST(PaletteGridModel, MarksFollowTheNameExactlyAcrossSections) {
    PaletteGridModel model;
    model.setSections({{QStringLiteral("Mine"), palettes({QStringLiteral("Fire"), QStringLiteral("fire")}, false)},
                       {QStringLiteral("Built-in"), palettes({QStringLiteral("Fire"), QStringLiteral("Ice")}, true)}});
    // The spy is attached after the sections are set, so it counts only what the change of name
    // causes.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setCurrentName(QStringLiteral("Fire"));
    // The two corners of a dataChanged range must share a parent, so one signal cannot cover the
    // cards of two sections.
    EXPECT_EQ(changed.size(), 2);  // one per section
    const auto marked = [&](int s, int r) { return model.cardIndex(s, r).data(PaletteCardRole::marked).toBool(); };
    EXPECT_TRUE(marked(0, 0));
    EXPECT_FALSE(marked(0, 1));  // names compare with their case
    // A user palette and a built-in one may share a name, and then both are marked, since the name
    // is the only key.
    EXPECT_TRUE(marked(1, 0));
    EXPECT_FALSE(marked(1, 1));
    model.setCurrentName(std::nullopt);
    EXPECT_FALSE(marked(0, 0) || marked(1, 0));
    EXPECT_EQ(model.paletteAt(model.index(0, 0)), nullptr);  // a section is no palette
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Mine"));
    // Counts the palettes of both sections, 2 + 2, and leaves the section rows out.
    EXPECT_EQ(model.cardCount(), 4);
}

TEST(PaletteListView, RowsFillTheWidthFiftyHighSevenApartWithUserPalettesFirst) {
    PaletteListView list;
    list.resize(260, 400);
    list.setPalettes(palettes({QStringLiteral("Mine A")}, false),
                     palettes({QStringLiteral("Abyss"), QStringLiteral("Ember")}, true));
    list.show();
    // Lets the show and layout events run, so that the row rectangles below are final.
    QApplication::processEvents();
    PaletteGridModel& model = *list.paletteModel();
    // The list puts both groups into a single section, so rows run on from one to the other: "Mine
    // A" is row 0 and the built-in palettes start at row 1.
    ASSERT_EQ(model.rowCount(), 1);
    const QStringList expectedNames{QStringLiteral("Mine A"), QStringLiteral("Abyss"), QStringLiteral("Ember")};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const QModelIndex card = model.cardIndex(0, row);
        EXPECT_EQ(card.data().toString(), expectedNames[row]);
        // The first row starts 2 px down and each step is 50 + 7 = 57 px, so row 2 starts at 116.
        // The width is the viewport's, which leaves out any scroll bar.
        EXPECT_EQ(list.visualRect(card), QRect(0, 2 + row * 57, list.viewport()->width(), 50));
    }
}

TEST(PaletteListView, EveryClickAppliesAndARightClickAsksForTheMenu) {
    PaletteListView list;
    ManualTimeSource clock;
    // The clock is never advanced, so the click and the double click share one reading. Both must
    // still apply: the list does not swallow the second as a repeat.
    list.setClock(&clock);
    list.resize(260, 400);
    list.setPalettes({}, palettes({QStringLiteral("Abyss"), QStringLiteral("Ember")}, true));
    list.show();
    QApplication::processEvents();
    QStringList applied;
    QStringList menus;
    list.onApply = [&](const SavedPalette& p) { applied << p.name; };
    list.onContextMenu = [&](const SavedPalette& p, const QPoint&) { menus << p.name; };
    const QPoint second = list.visualRect(list.paletteModel()->cardIndex(0, 1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(applied, QStringList({QStringLiteral("Ember"), QStringLiteral("Ember")}));
    // The two rows end at 2 + 57 + 50 = 109, so a click at 380 hits no card and must leave the
    // count at 2.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(130, 380));  // below the rows
    EXPECT_EQ(applied.size(), 2);
    // The menu request is sent as its own event. It carries the point twice, in viewport
    // coordinates to find the row and in global ones to place a menu.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, second, list.viewport()->mapToGlobal(second));
    QApplication::sendEvent(list.viewport(), &menu);
    EXPECT_EQ(menus, QStringList({QStringLiteral("Ember")}));
}

TEST(PaletteListView, TheWheelScrollsTheListWithoutABarAndTheCurrentRowComesIntoView) {
    QWidget panel;
    // The panel owns the list and deletes it, so the pointer must not be deleted here or used
    // after the panel is gone.
    auto* list = new PaletteListView(&panel);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // as the sidebar shows it
    list->setGeometry(0, 0, 260, 120);
    QStringList many;
    for (int i = 0; i < 20; ++i) many << QStringLiteral("Palette %1").arg(i, 2, 10, QLatin1Char('0'));
    // Twenty rows take about 1135 px in a list 120 px high, so there is plenty to scroll.
    list->setPalettes({}, palettes(many, true));
    panel.show();
    QApplication::processEvents();
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    const QPointF at(130, 60);
    // An angle delta of -120 is one notch of an ordinary wheel turned towards the user, which
    // moves down the list. The pixel delta stays empty, as with a plain mouse.
    QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    EXPECT_GT(bar->value(), 0);

    // Row 15 starts at 2 + 15 * 57 = 857 in the content, far below what one notch reveals, so
    // setting the name has to scroll by itself.
    list->setCurrentName(QStringLiteral("Palette 15"));
    const QRect shown = list->visualRect(list->paletteModel()->cardIndex(0, 15));
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), list->viewport()->height());
}

struct ColumnCase {
    double usable;
    int columns;
    double cardWidth;
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.usable; }

class PaletteBrowserColumns : public ::testing::TestWithParam<ColumnCase> {};

// The expected values fit cards at least 190 px wide with 10 px gaps. 389 holds one card, while
// 390 holds 190 + 10 + 190. Spare width is shared out: (1250 - 5 * 10) / 6 = 200. Below 190 there
// is still one column, as wide as the space given.
TEST_P(PaletteBrowserColumns, OneMoreColumnPerTwoHundredPixels) {
    const ColumnCase c = GetParam();
    const CardGridLayout layout = paletteBrowserCardLayout(c.usable);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_DOUBLE_EQ(layout.cardWidth, c.cardWidth);
    EXPECT_EQ(layout.cardHeight, 76);
}

INSTANTIATE_TEST_SUITE_P(Widths, PaletteBrowserColumns,
                         ::testing::Values(ColumnCase{120, 1, 120}, ColumnCase{389, 1, 389}, ColumnCase{390, 2, 190},
                                           ColumnCase{590, 3, 190}, ColumnCase{1250, 6, 200}),
                         [](const ::testing::TestParamInfo<ColumnCase>& param) {
                             // The width is cut to a whole number for the test name, so two cases
                             // that differ only after the decimal point would clash.
                             return QStringLiteral("w%1").arg(int(param.param.usable)).toStdString();
                         });

// Plays the browser's owner: it holds the clock and scheduler that drive it and records its
// callbacks. Those callbacks capture this, so a harness must stay where it was built and not be
// copied or moved.
struct BrowserHarness {
    BrowserHarness() {
        root.resize(1000, 700);
        browser = new PaletteBrowser(scheduler, &root);
        browser->setClock(&clock);
        browser->onApply = [this](const SavedPalette& p) { applied << p.name; };
        // The browser only reports the wish to close; the owner starts the fade, so closes counts
        // requests and not finished fades.
        browser->onClose = [this] {
            ++closes;
            browser->fadeOut();
        };
        browser->onDelete = [this](const SavedPalette& p) { deleted << p.name; };
        root.show();
    }
    void open() {
        browser->fadeIn();
        // No real time passes: 400 ms of scheduler time carries the fade to its end. Pending
        // events run afterwards, so cards have their final place before a test asks for it.
        scheduler.advance(milliseconds(400));
        QApplication::processEvents();
    }
    // The point is in the grid viewport's coordinates and is meaningful only after open(), once
    // the grid is laid out.
    QPoint centre(int section, int row) {
        CardGridView& grid = *browser->grid();
        return grid.visualRect(browser->model()->cardIndex(section, row)).center();
    }

    ManualScheduler scheduler;  // outlives the browser's fader
    ManualTimeSource clock;
    QWidget root;
    PaletteBrowser* browser = nullptr;
    QStringList applied;
    QStringList deleted;
    int closes = 0;
};

TEST(PaletteBrowser, TheMineSectionAndItsNoteFollowTheUserPalettes) {
    BrowserHarness h;
    h.browser->setPalettes({}, palettes({QStringLiteral("Abyss")}, true));
    // A child of a hidden widget never counts as visible, so the note can be checked only after
    // opening.
    h.open();
    EXPECT_TRUE(h.browser->mineNoteLabel()->isVisible());
    ASSERT_EQ(h.browser->model()->rowCount(), 1);
    EXPECT_EQ(h.browser->model()->index(0, 0).data().toString(), QStringLiteral("Built-in"));
    h.browser->setPalettes(palettes({QStringLiteral("Mine A")}, false), palettes({QStringLiteral("Abyss")}, true));
    EXPECT_FALSE(h.browser->mineNoteLabel()->isVisible());
    ASSERT_EQ(h.browser->model()->rowCount(), 2);
    EXPECT_EQ(h.browser->model()->index(0, 0).data().toString(), QStringLiteral("Mine"));
    h.browser->setPalettes({}, {});
    ASSERT_EQ(h.browser->model()->rowCount(), 1);  // "Built-in" stays, even empty
}

TEST(PaletteBrowser, AClickAppliesAndStaysADoubleClickClosesEscapeClosesWithoutApplying) {
    BrowserHarness h;
    h.browser->setPalettes(palettes({QStringLiteral("Mine A")}, false),
                           palettes({QStringLiteral("Abyss"), QStringLiteral("Ember")}, true));
    h.open();
    QWidget* viewport = h.browser->grid()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, h.centre(1, 1));
    EXPECT_EQ(h.applied, QStringList({QStringLiteral("Ember")}));
    EXPECT_TRUE(h.browser->isOpen());
    // Moves time on, so that the next click is not taken together with the one before it.
    h.clock.advance(std::chrono::seconds(2));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, h.centre(0, 0));
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, h.centre(0, 0));
    // The pair adds "Mine A" once: the click applies it, and the double click closes without
    // applying again. The sidebar list differs, applying on both.
    EXPECT_EQ(h.applied, QStringList({QStringLiteral("Ember"), QStringLiteral("Mine A")}));
    EXPECT_EQ(h.closes, 1);
    // The browser counts as closed as soon as the fade starts, yet it stays on screen until the
    // scheduler has run the fade out.
    EXPECT_FALSE(h.browser->isOpen());
    h.scheduler.advance(milliseconds(400));
    EXPECT_TRUE(h.browser->isHidden());

    h.open();
    // This is the second opening of the same browser, so closes goes from 1 to 2, while the two
    // palettes applied earlier remain the only ones.
    QTest::keyClick(h.browser, Qt::Key_Escape);
    EXPECT_EQ(h.closes, 2);
    EXPECT_EQ(h.applied.size(), 2);
}

TEST(PaletteBrowser, OpeningCanStartWhereTheCurrentPaletteIs) {
    BrowserHarness h;
    QStringList many;
    for (int i = 0; i < 60; ++i) many << QStringLiteral("Palette %1").arg(i, 2, 10, QLatin1Char('0'));
    h.browser->setPalettes({}, palettes(many, true));
    h.browser->setCurrentName(QStringLiteral("Palette 57"));
    h.open();
    // Scrolling follows open() because it needs the laid-out positions of the cards.
    h.browser->scrollToCurrent();
    CardGridView& grid = *h.browser->grid();
    const QRect shown = grid.visualRect(h.browser->model()->cardIndex(0, 57));
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), grid.viewport()->height());
}

TEST(PaletteBrowser, TheDeleteKeyAsksOnlyForTheUsersOwnPalettes) {
    BrowserHarness h;
    h.browser->setPalettes(palettes({QStringLiteral("Mine A")}, false), palettes({QStringLiteral("Abyss")}, true));
    h.open();
    CardGridView& grid = *h.browser->grid();
    // The built-in card comes first and must add nothing. The key acts on the grid's current card,
    // so that is set before each press.
    for (int section : {1, 0}) {
        grid.setCurrentIndex(h.browser->model()->cardIndex(section, 0));
        QTest::keyClick(&grid, Qt::Key_Delete);
    }
    EXPECT_EQ(h.deleted, QStringList({QStringLiteral("Mine A")}));
}

TEST(PaletteBrowser, TheHeaderButtonsCallTheirOwner) {
    BrowserHarness h;
    int saves = 0;
    int imports = 0;
    h.browser->onSaveCurrent = [&] { ++saves; };
    h.browser->onImportLocal = [&] { ++imports; };
    h.open();
    h.browser->saveButton()->click();
    h.browser->importButton()->click();
    h.browser->closeButton()->click();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(imports, 1);
    // The close button reports through the same onClose as Escape, here the one the harness set.
    EXPECT_EQ(h.closes, 1);
    EXPECT_EQ(h.browser->onlineButton()->text(), QStringLiteral("ONLINE LIBRARY…"));
}

}  // namespace
}  // namespace spiral
