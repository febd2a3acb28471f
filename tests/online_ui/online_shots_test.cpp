// Writes screenshots of the online library screens, served from the repository's library, for
// a person to look at; skipped unless SPIRAL_SHOT_DIR names a folder.
#include "tests/online/online_fixture.hpp"

#include <QPixmap>

#include "online/ui/online_bookmark_library_view_controller.hpp"
#include "online/ui/online_palette_library_view_controller.hpp"

namespace spiral::testing {
namespace {

class OnlineScreenShots : public OnlineFixture {};

TEST_F(OnlineScreenShots, WriteThePages) {
    const QString dir = qEnvironmentVariable("SPIRAL_SHOT_DIR");
    // The check comes before the server or the window is touched, so an ordinary test run does no
    // work here.
    if (dir.isEmpty()) GTEST_SKIP() << "SPIRAL_SHOT_DIR not set";
    QDir().mkpath(dir);
    server.serveFolder(QStringLiteral(SPIRAL_LIBRARY_ROOT), QStringLiteral("/"));
    const auto locations = locationsUnder(server.root());
    // Each size gives one picture per screen, named by width, such as online_palettes_600.png.
    // With the failed screen at the end that makes five files.
    for (QSize size : {QSize(1300, 810), QSize(600, 700)}) {
        window.resize(size);
        OnlineLibraryScreen* screens[] = {
            new OnlineBookmarkLibraryViewController(client, bookmarks, alerts, locations.bookmarks, {}, &window),
            new OnlinePaletteLibraryViewController(client, palettes, alerts, locations.palettes, {}, &window)};
        const char* names[] = {"bookmarks", "palettes"};
        for (int i = 0; i < 2; ++i) {
            OnlineLibraryScreen* screen = screens[i];
            screen->installBackButton();
            screen->present();
            ASSERT_TRUE(QTest::qWaitFor([&] { return screen->loadState() == OnlineLibraryScreen::LoadState::loaded; },
                                        kWaitMs));
            // The keys must exist in the served library, one for each kind of screen, so that the
            // pictures include a selected card.
            screen->toggleKey(i == 0 ? "classics/the_whole_set.json" : "warm/Ember.map");
            QTest::qWait(400);  // the slide has ended: the window shows where the screen came to rest
            window.grab().save(QStringLiteral("%1/online_%2_%3.png").arg(dir, names[i]).arg(size.width()));
            // The grab takes the whole window with its children, so this screen must be out of the
            // way before the next one is shown.
            screen->hide();
        }
        // Both screens go before the window is resized for the next round.
        for (auto* screen : screens) delete screen;
    }
    // Without an address the screen fails with no help from the server, which gives a repeatable
    // picture of the error page.
    auto* failed = new OnlinePaletteLibraryViewController(client, palettes, alerts, std::nullopt, {}, &window);
    failed->present();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed->loadState() == OnlineLibraryScreen::LoadState::failed; }, kWaitMs));
    // Lets pending layout and paint events run before the screen is grabbed.
    QApplication::processEvents();
    failed->grab().save(dir + QStringLiteral("/online_failed.png"));
}

}  // namespace
}  // namespace spiral::testing
