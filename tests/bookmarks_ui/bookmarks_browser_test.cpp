/*
 * Drives the whole bookmarks browser with simulated mouse, keyboard and menu input and checks what
 * reaches its owner. BrowserHarness puts the browser in a root window and connects it to
 * FakeController, which holds the lists. A user action runs a callback, the controller changes its
 * own data, and reload pushes lists, current name and status back into the browser. Time stands
 * still unless a test moves it: the scheduler drives the fades and a separate clock is handed to
 * the browser for timing clicks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/manual_scheduler.hpp"
#include "tests/support/manual_clock.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "widgets/grid/card_grid_view.hpp"
#include "bookmarks/ui/bookmark_card.hpp"
#include "bookmarks/ui/bookmark_grid_model.hpp"
#include "bookmarks/ui/bookmarks_browser.hpp"
#include "platform/scheduler.hpp"
#include "tests/bookmarks_ui/bookmark_fixtures.hpp"

namespace spiral {
namespace {

using std::chrono::milliseconds;

// Stands in for the window controller: owns the lists, applies, edits and reloads.
struct FakeController {
    // These lists are the source of truth. Changing them has no effect on the browser until reload
    // runs.
    std::vector<Bookmark> user;
    std::vector<Bookmark> builtIn = test::builtInBookmarks();
    std::optional<std::string> currentName;
    double xmin = -2.5, xmax = 1.5;
    int history = 0;  // one entry per apply
    std::vector<std::string> shared;
    // Null until install sets it, so reload must not run earlier.
    BookmarksBrowser* browser = nullptr;

    void reload() {
        // Current name and status are sent again after the lists, so marks and status line match
        // the new cards.
        browser->setBookmarks(user, builtIn);
        browser->setCurrentName(currentName);
        browser->updateStatus(currentName, xmin, xmax);
    }
    void install(BookmarksBrowser& b) {
        browser = &b;
        // In this and the other editing callbacks reload comes last, after the final read of the
        // bookmark reference, because it replaces the lists the browser shows.
        b.onApply = [this](const Bookmark& bookmark) {
            ++history;
            currentName = bookmark.name;
            xmin = bookmark.xmin;
            xmax = bookmark.xmax;
            reload();
        };
        b.onShare = [this](const Bookmark& bookmark, const QRect&) { shared.push_back(bookmark.name); };
        b.onDuplicate = [this](const Bookmark& bookmark) {
            Bookmark copy = bookmark;
            copy.name += " copy";
            user.push_back(copy);
            reload();
        };
        // Matching is by name, so user bookmarks with equal names are all renamed together. A
        // fixed new name takes the place of a dialog.
        b.onRename = [this](const Bookmark& bookmark) {
            for (Bookmark& u : user)
                if (u.name == bookmark.name) u.name = "Renamed";
            reload();
        };
        // Works on the user list alone; a built-in bookmark of the same name would stay.
        b.onDelete = [this](const Bookmark& bookmark) {
            std::erase_if(user, [&](const Bookmark& u) { return u.name == bookmark.name; });
            reload();
        };
        // The browser asks to be closed and does not close itself, so without this callback Escape
        // and the close button would have no effect here.
        b.onClose = [&b] { b.fadeOut(); };
        reload();
    }
};

// A shown, opened and settled browser, ready for input as soon as the constructor returns. The
// default size is the larger of the two window sizes used in these tests.
struct BrowserHarness {
    explicit BrowserHarness(int userCount = 0, QSize size = {1300, 810}) {
        root.resize(size);
        // The root widget is the parent and deletes the browser, hence the plain pointer.
        browser = new BookmarksBrowser(scheduler, &root);
        browser->setClock(&clock);
        browser->grid()->setDoubleClickInterval(milliseconds(400));
        // The list has to be filled before install, which ends with the first reload.
        controller.user = test::makeBookmarks("Mine ", userCount, 7);
        controller.install(*browser);
        // A child counts as visible only while its parents are, so the root is shown before the
        // browser opens.
        root.show();
        open();
    }
    void open() {
        browser->fadeIn();
        settle();
    }
    void settle() {
        // 400 ms of scheduler time lets a fade run to its end; the events it posted are then
        // handled. The click clock is not moved by this.
        scheduler.advance(milliseconds(400));
        QApplication::processEvents();
    }
    // With user bookmarks, section 0 is Mine and section 1 is Built-in. Without them Built-in
    // moves up to section 0.
    QModelIndex card(int section, int row) const { return browser->model()->cardIndex(section, row); }
    // The point is in viewport coordinates, so mouse events must be sent to viewport() and not to
    // the grid itself.
    QPoint centre(int section, int row) const { return browser->grid()->visualRect(card(section, row)).center(); }
    QWidget* viewport() const { return browser->grid()->viewport(); }
    std::vector<std::string> sectionTitles() const {
        std::vector<std::string> out;
        for (const BookmarkSection& s : browser->model()->sections()) out.push_back(s.title);
        return out;
    }

    QWidget root;
    ManualScheduler scheduler;
    ManualTimeSource clock;
    FakeController controller;
    BookmarksBrowser* browser = nullptr;
};

TEST(BookmarksBrowser, WithoutUserBookmarksShowsOnlyBuiltInAndTheNote) {
    BrowserHarness h(0);
    EXPECT_EQ(h.sectionTitles(), (std::vector<std::string>{"Built-in"}));
    EXPECT_TRUE(h.browser->mineNoteLabel()->isVisible());
    EXPECT_EQ(h.browser->statusText(), QStringLiteral("CURRENTLY VIEWING: Unsaved Location  (1.0×)"));
    // A save lands in the user's list and reloads: Mine appears above Built-in.
    h.controller.user.push_back(test::makeBookmark("First", 0.01, 3));
    // The push alone would leave the browser unchanged; this is the step that brings the new
    // section in and hides the note.
    h.controller.reload();
    EXPECT_EQ(h.sectionTitles(), (std::vector<std::string>{"Mine", "Built-in"}));
    EXPECT_FALSE(h.browser->mineNoteLabel()->isVisible());
}

TEST(BookmarksBrowser, AClickAppliesMarksTheCardAndStaysOpen) {
    BrowserHarness h(3);
    // Section 1, row 2 is the third built-in bookmark, since rows count from zero.
    QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, h.centre(1, 2));
    h.settle();
    EXPECT_EQ(h.controller.history, 1);
    EXPECT_EQ(h.controller.currentName, h.controller.builtIn[2].name);
    EXPECT_TRUE(h.browser->isOpen());
    EXPECT_TRUE(h.card(1, 2).data(BookmarkCardRole::marked).toBool());
    EXPECT_FALSE(h.card(1, 1).data(BookmarkCardRole::marked).toBool());
    EXPECT_TRUE(h.browser->statusText().contains(QString::fromStdString(h.controller.builtIn[2].name)));
    // A later click on the same card applies again.
    h.clock.advance(std::chrono::seconds(2));
    QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, h.centre(1, 2));
    EXPECT_EQ(h.controller.history, 2);
}

TEST(BookmarksBrowser, ADoubleClickAppliesOnceAndCloses) {
    BrowserHarness h(3);
    // Taken once, so both clicks land on the same spot even though the first one makes the
    // controller reload the grid.
    const QPoint at = h.centre(0, 1);
    QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, at);
    // The clock has not moved since the first click, so the pair falls within the double-click
    // interval.
    QTest::mouseDClick(h.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(h.viewport(), Qt::LeftButton, {}, at);
    h.settle();
    // One entry for two presses: the second half of the pair closes the browser without applying
    // again.
    EXPECT_EQ(h.controller.history, 1);
    EXPECT_EQ(h.controller.currentName, std::string("Mine 002"));
    EXPECT_FALSE(h.browser->isOpen());
}

TEST(BookmarksBrowser, ADoubleClickInAGapDoesNothing) {
    BrowserHarness h(3);
    // Row 14 is the last of the 15 built-in cards, so 20 px below its edge there is no further
    // card to hit.
    const QRect last = h.browser->grid()->visualRect(h.card(1, 14));
    const QPoint gap(last.center().x(), last.bottom() + 20);
    QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, gap);
    QTest::mouseDClick(h.viewport(), Qt::LeftButton, {}, gap);
    QTest::mouseRelease(h.viewport(), Qt::LeftButton, {}, gap);
    h.settle();
    EXPECT_EQ(h.controller.history, 0);
    EXPECT_TRUE(h.browser->isOpen());
}

// Lists the labels a section's card menu should offer, in order.
struct MenuCase {
    const char* name;
    int section;
    std::vector<QString> titles;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

// Leaves separators out, so front(), back() and size() refer to real commands. The menu keeps
// ownership of the actions.
std::vector<QAction*> commands(QMenu& menu) {
    std::vector<QAction*> out;
    for (QAction* a : menu.actions())
        if (!a->isSeparator()) out.push_back(a);
    return out;
}

class BookmarkMenus : public ::testing::TestWithParam<MenuCase> {};

TEST_P(BookmarkMenus, OfferTheActionsOfTheSection) {
    BrowserHarness h(2);
    std::unique_ptr<QMenu> menu = h.browser->makeBookmarkMenu(h.card(GetParam().section, 0));
    ASSERT_NE(menu, nullptr);
    std::vector<QString> titles;
    for (QAction* a : commands(*menu)) titles.push_back(a->text());
    EXPECT_EQ(titles, GetParam().titles);
    // The last command is Delete for Mine and carries the flag. For Built-in it is Duplicate,
    // where an unset property reads as false.
    EXPECT_EQ(commands(*menu).back()->property("destructive").toBool(), GetParam().section == 0);
}

INSTANTIATE_TEST_SUITE_P(Sections, BookmarkMenus,
                         ::testing::Values(MenuCase{"mine", 0, {"Share…", "Duplicate…", "Rename…", "Delete"}},
                                           MenuCase{"builtIn", 1, {"Share…", "Duplicate…"}}),
                         [](const ::testing::TestParamInfo<MenuCase>& tested) { return std::string(tested.param.name); });

// Names one menu label to trigger on the first card of a section, and the user's names expected
// afterwards, starting from Mine 001 and Mine 002.
struct ActionCase {
    const char* name;
    int section;
    const char* action;
    std::vector<std::string> userAfter;
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class BookmarkMenuActions : public ::testing::TestWithParam<ActionCase> {};

TEST_P(BookmarkMenuActions, ReachTheOwnerAndTheGridReloads) {
    const ActionCase& c = GetParam();
    BrowserHarness h(2);
    std::unique_ptr<QMenu> menu = h.browser->makeBookmarkMenu(h.card(c.section, 0));
    // Triggering runs the callback and its reload before returning, so the results can be read at
    // once. A label that matched nothing would leave the two starting names, which none of the
    // cases expects.
    for (QAction* a : commands(*menu))
        if (a->text() == QString::fromUtf8(c.action)) a->trigger();
    std::vector<std::string> names;
    for (const Bookmark& b : h.controller.user) names.push_back(b.name);
    EXPECT_EQ(names, c.userAfter);
    // The grid shows what the owner now holds.
    const std::vector<BookmarkSection>& sections = h.browser->model()->sections();
    if (c.userAfter.empty()) {
        EXPECT_EQ(sections.front().title, "Built-in");
    } else {
        ASSERT_EQ(sections.front().title, "Mine");
        EXPECT_EQ(sections.front().bookmarks.size(), c.userAfter.size());
    }
}

// Copies go to the end of the user list, also when the source is a built-in card. Rename keeps the
// position.
INSTANTIATE_TEST_SUITE_P(
    Actions, BookmarkMenuActions,
    ::testing::Values(ActionCase{"duplicateMine", 0, "Duplicate…", {"Mine 001", "Mine 002", "Mine 001 copy"}},
                      ActionCase{"duplicateBuiltIn", 1, "Duplicate…", {"Mine 001", "Mine 002", "Seahorse Valley copy"}},
                      ActionCase{"renameMine", 0, "Rename…", {"Renamed", "Mine 002"}},
                      ActionCase{"deleteMine", 0, "Delete", {"Mine 002"}}),
    [](const ::testing::TestParamInfo<ActionCase>& tested) { return std::string(tested.param.name); });

TEST(BookmarkMenuActions, ShareOnlyFromACardOnScreen) {
    // Sixty user cards in the small window do not fit at once, so the first one can be scrolled
    // out of view.
    BrowserHarness h(60, {860, 560});
    std::unique_ptr<QMenu> top = h.browser->makeBookmarkMenu(h.card(0, 0));
    commands(*top).front()->trigger();
    EXPECT_EQ(h.controller.shared, (std::vector<std::string>{"Mine 001"}));
    QScrollBar* bar = h.browser->grid()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // The same menu is used again after scrolling, which shows that visibility is checked when
    // Share is triggered and not when the menu is built.
    commands(*top).front()->trigger();
    EXPECT_EQ(h.controller.shared.size(), 1u) << "the card scrolled away";
}

TEST(BookmarkMenuActions, DoNothingOnceTheBrowserIsGone) {
    auto h = std::make_unique<BrowserHarness>(2);
    std::unique_ptr<QMenu> menu = h->browser->makeBookmarkMenu(h->card(0, 0));
    // Deleting the browser also deletes its child widgets. Detaching the menu keeps it and its
    // actions alive, with the unique_ptr as sole owner.
    menu->setParent(nullptr);
    std::vector<QAction*> actions = commands(*menu);
    delete h->browser;
    // The actions outlive the browser and must notice that it is gone. If they still reached the
    // controller, Duplicate would add a third bookmark.
    for (QAction* a : actions) a->trigger();
    EXPECT_EQ(h->controller.user.size(), 2u);
}

TEST(BookmarksBrowser, ARightClickOpensTheCardMenu) {
    BrowserHarness h(2);
    const QPoint at = h.centre(0, 1);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, h.viewport()->mapToGlobal(at));
    // sendEvent returns after the event has been handled, so the menu can be looked up as a child
    // of the browser straight away.
    QApplication::sendEvent(h.viewport(), &event);
    QMenu* menu = h.browser->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("Mine 002"));
    EXPECT_EQ(commands(*menu).size(), 4u);
    // An open popup keeps grabbing input, so it is closed before the test ends.
    menu->close();
}

TEST(BookmarksBrowser, KeyboardReturnAppliesAndDeleteAsksOnlyForMine) {
    BrowserHarness h(2);
    int deleteAsks = 0;
    // Replaces the controller's callback with a counter, so nothing is removed and the cards keep
    // their places between key presses.
    h.browser->onDelete = [&](const Bookmark&) { ++deleteAsks; };
    CardGridView* grid = h.browser->grid();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);  // first arrow picks the first card
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(h.controller.currentName, std::string("Mine 002"));
    // Return has just reloaded the lists, so this also relies on the grid keeping a current card
    // through a reload.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(deleteAsks, 1);
    // Both user cards fit in one row at this width, so a single Down crosses into the next
    // section.
    QTest::keyClick(grid, Qt::Key_Down);  // into Built-in
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(deleteAsks, 1);
    EXPECT_TRUE(h.browser->isOpen());
}

TEST(BookmarksBrowser, EscapeAndTheCloseButtonClose) {
    BrowserHarness h(1);
    QTest::keyClick(h.browser->grid(), Qt::Key_Escape);
    h.settle();
    EXPECT_FALSE(h.browser->isOpen());
    // Reopening the same browser gives the close button its own full open-to-closed run.
    h.open();
    EXPECT_TRUE(h.browser->isOpen());
    QTest::mouseClick(h.browser->closeButton(), Qt::LeftButton);
    h.settle();
    EXPECT_FALSE(h.browser->isOpen());
}

TEST(BookmarksBrowser, HeaderButtonsCallTheirActions) {
    BrowserHarness h(0);
    int saves = 0, online = 0;
    // install leaves the two header callbacks unset, so each test that needs them supplies its
    // own.
    h.browser->onSaveCurrent = [&] { ++saves; };
    h.browser->onOnlineLibrary = [&] { ++online; };
    QTest::mouseClick(h.browser->saveButton(), Qt::LeftButton);
    QTest::mouseClick(h.browser->onlineButton(), Qt::LeftButton);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(online, 1);
}

TEST(BookmarksBrowser, OpenCloseOpenInOneTurnEndsVisible) {
    BrowserHarness h(1);
    // No scheduler time passes between the two calls, so the later one has to win over a fade-out
    // that was never advanced.
    h.browser->fadeOut();
    h.browser->fadeIn();
    h.settle();
    EXPECT_TRUE(h.browser->isOpen());
    EXPECT_DOUBLE_EQ(h.browser->fader().opacity(), 1.0);
    // And closing during the fade-in ends hidden.
    h.browser->fadeOut();
    h.settle();
    h.browser->fadeIn();
    // 48 ms is a fraction of the 400 ms used to settle, which puts the next call inside the
    // running fade.
    h.scheduler.advance(milliseconds(48));
    h.browser->fadeOut();
    h.settle();
    EXPECT_FALSE(h.browser->isOpen());
}

TEST(BookmarksBrowser, CoversItsParentThroughResizes) {
    BrowserHarness h(1);
    // A child's geometry is relative to its parent, so full cover means it equals the parent's own
    // rect.
    EXPECT_EQ(h.browser->geometry(), h.root.rect());
    h.root.resize(860, 560);
    QApplication::processEvents();
    EXPECT_EQ(h.browser->geometry(), h.root.rect());
}

}  // namespace
}  // namespace spiral

namespace spiral {
namespace {

// The parameter is the window size. Button positions and the column count are checked for each.
class BrowserHeaderFits : public ::testing::TestWithParam<QSize> {};

TEST_P(BrowserHeaderFits, ButtonsSitInARowInsideTheMargins) {
    BrowserHarness h(1, GetParam());
    // Maps a button into browser coordinates, since its own geometry is relative to its direct
    // parent and could not be compared with the others.
    auto inBrowser = [&](QWidget* w) { return QRect(w->mapTo(h.browser, QPoint(0, 0)), w->size()); };
    const QRect save = inBrowser(h.browser->saveButton());
    const QRect online = inBrowser(h.browser->onlineButton());
    const QRect close = inBrowser(h.browser->closeButton());
    EXPECT_GE(save.width(), h.browser->saveButton()->sizeHint().width()) << "not squeezed";
    // QRect::right() is the last pixel inside, one less than left plus width. The condition
    // therefore asks for at least 20 free pixels: with right 100, left must be 121 or more.
    EXPECT_LE(save.right() + 22, online.left() + 1);
    EXPECT_LE(online.right() + 22, close.left() + 1);
    // At width 1300 the button's last column may be at most x 1276.
    EXPECT_LE(close.right(), GetParam().width() - 24);
    EXPECT_EQ(save.center().y(), close.center().y());
    EXPECT_GE(h.browser->grid()->cardLayout().columns, GetParam().width() >= 1300 ? 6 : 3);
}

INSTANTIATE_TEST_SUITE_P(Windows, BrowserHeaderFits, ::testing::Values(QSize(1300, 810), QSize(860, 560)),
                         [](const ::testing::TestParamInfo<QSize>& tested) {
                             // Names the cases w1300 and w860. Test names must be unique, so two
                             // sizes of equal width would clash.
                             return "w" + std::to_string(tested.param.width());
                         });

}  // namespace
}  // namespace spiral
