// Writes screenshots of the bookmark views for a person to look at; skipped unless
// SPIRAL_SHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>

#include "tests/support/manual_scheduler.hpp"
#include "widgets/grid/card_grid_view.hpp"
#include "bookmarks/ui/bookmarks_browser.hpp"
#include "bookmarks/ui/bookmarks_explanations_overlay.hpp"
#include "platform/scheduler.hpp"
#include "tests/bookmarks_ui/bookmark_fixtures.hpp"

namespace spiral {
namespace {

TEST(BookmarkViewShots, WriteThePages) {
    const QString dir = qEnvironmentVariable("SPIRAL_SHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "SPIRAL_SHOT_DIR not set";
    QDir().mkpath(dir);
    // Two window sizes with three counts of user bookmarks give six browser pictures: no
    // bookmarks, a single one, and enough to fill many cards.
    for (QSize size : {QSize(1300, 810), QSize(860, 560)}) {
        for (int users : {0, 1, 60}) {
            QWidget root;
            root.resize(size);
            ManualScheduler scheduler;
            BookmarksBrowser browser(scheduler, &root);
            std::vector<Bookmark> mine = test::makeBookmarks("My place with a rather long name ", users, 11);
            browser.setBookmarks(mine, test::builtInBookmarks());
            // With users at 0 the vector is empty and mine[0] must not be read, so a fixed name
            // stands in here and the status below gets no name at all.
            browser.setCurrentName(users > 0 ? std::optional<std::string>(mine[0].name)
                                             : std::optional<std::string>("Needle"));
            browser.updateStatus(users > 0 ? std::optional<std::string>(mine[0].name) : std::nullopt, -0.7, -0.6);
            root.show();
            browser.fadeIn();
            // Moves the manual clock past the fade, so that the grab below does not catch a
            // half-transparent page.
            scheduler.advance(std::chrono::milliseconds(400));
            QApplication::processEvents();
            if (users == 1) {
                // The keyboard cursor on the second card.
                root.activateWindow();
                (void)QTest::qWaitForWindowActive(&root);
                // Qt gives a widget keyboard focus only while its window is active, hence the wait
                // above. The result of that wait is dropped, so the picture is still written when
                // activation fails.
                browser.grid()->setFocus();
                QTest::keyClick(browser.grid(), Qt::Key_Right);
                QTest::keyClick(browser.grid(), Qt::Key_Right);
            }
            // The name carries the size and the bookmark count, for example
            // browser_860x560_60.png, so no picture of the loop overwrites another.
            browser.grab().save(QStringLiteral("%1/browser_%2x%3_%4.png")
                                    .arg(dir).arg(size.width()).arg(size.height()).arg(users));
        }
    }
    // The explanations page is taken once, at the smaller size, where its text has the least room.
    QWidget root;
    root.resize(860, 560);
    ManualScheduler scheduler;
    BookmarksExplanationsOverlay overlay(scheduler, &root);
    root.show();
    overlay.fadeIn();
    scheduler.advance(std::chrono::milliseconds(400));
    QApplication::processEvents();
    overlay.grab().save(dir + QStringLiteral("/explanations_860x560.png"));

}

}  // namespace
}  // namespace spiral
