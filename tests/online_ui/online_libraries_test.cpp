/*
 * Opens the online library through OnlineLibraries against the fixture's server and checks what
 * lasts beyond one screen: the reload callback, the repeated fetch and the screen's own lifetime.
 * The constructor routes a manifest and three bookmark records first, because opening a screen
 * starts the download. Two tests get a loaded screen from openLoaded, act on it and end it with
 * closeAndWait; the reloads counter they share is bumped by the callback handed over at opening.
 */
#include "tests/online/online_fixture.hpp"

#include <QAbstractButton>

#include "bookmarks/bookmark_json.hpp"
#include "online/ui/online_bookmark_library_view_controller.hpp"
#include "online/ui/online_libraries.hpp"
#include "online/ui/online_palette_library_view_controller.hpp"

namespace spiral::testing {
namespace {

// The result of encodeBookmark is dereferenced without a check, so the values set here must stay
// ones it can encode.
QByteArray bookmarkRecord(const std::string& name) {
    Bookmark bookmark;
    bookmark.name = name;
    bookmark.xmin = -2.5;
    bookmark.xmax = 1.5;
    bookmark.ymin = -1.5;
    bookmark.ymax = 1.5;
    bookmark.paletteColors.colors.assign(256, aColor{0.5, 0.5, 0.5});
    return QByteArray::fromStdString(*encodeBookmark(bookmark));
}

class OnlinePresenter : public OnlineFixture {
protected:
    // Downloads use the collection's path and selection uses its id: the first entry is served
    // from p/1.json but toggled as c/1.json.
    OnlinePresenter() : libraries(locationsUnder(server.root()), shortLimits()) {
        server.respond(QStringLiteral("/Spiralmonger/Bookmarks/manifest.json"), 200,
                       R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","bookmarks":[)"
                       R"({"name":"1","file":"1.json","xmin":0,"xmax":1,"swatch":[]},)"
                       R"({"name":"2","file":"2.json","xmin":0,"xmax":1,"swatch":[]},)"
                       R"({"name":"3","file":"3.json","xmin":0,"xmax":1,"swatch":[]}]}]})");
        for (const char* file : {"1", "2", "3"}) {
            server.respond(QStringLiteral("/Spiralmonger/Bookmarks/p/%1.json").arg(QLatin1String(file)), 200,
                           bookmarkRecord(std::string("Place ") + file));
        }
    }

    OnlineBookmarkLibraryViewController* openLoaded() {
        auto* screen = libraries.presentBookmarkLibrary(&window, bookmarks, alerts, [this] { ++reloads; });
        EXPECT_TRUE(screen->isVisible());
        EXPECT_NE(screen->backButton(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->loadState() == OnlineLibraryScreen::LoadState::loaded; },
                                    kWaitMs));
        return screen;
    }

    // Clicking doesn't destroy the screen at once, so this waits until the QPointer goes null.
    // Afterwards both screen and button dangle, and a caller must open a new screen.
    void closeAndWait(OnlineLibraryScreen* screen, QAbstractButton* button) {
        QPointer<OnlineLibraryScreen> watch(screen);
        button->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return watch.isNull(); }, kWaitMs));
    }

    OnlineLibraries libraries;
    int reloads = 0;
};

TEST_F(OnlinePresenter, ClosingAfterImportsReloadsOnceAndWithoutImportsNever) {
    auto* idle = openLoaded();
    closeAndWait(idle, idle->closeButton());
    EXPECT_EQ(reloads, 0);

    auto* busy = openLoaded();
    for (const char* key : {"c/1.json", "c/2.json", "c/3.json"}) busy->toggleKey(key);
    busy->handleImportSelected();
    // The import runs through the event loop; its alert and the stored bookmarks can be checked
    // only once it has finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !busy->isImporting(); }, kWaitMs));
    EXPECT_EQ(alerts.presented().back().message, QStringLiteral("3 bookmarks added to My Bookmarks."));
    EXPECT_EQ(reloads, 0);  // not before the screen closes
    closeAndWait(busy, busy->backButton());
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(bookmarks.load().size(), 3u);
}

TEST_F(OnlinePresenter, EachOpeningFetchesTheManifestAgain) {
    auto* first = openLoaded();
    closeAndWait(first, first->closeButton());
    auto* second = openLoaded();
    EXPECT_EQ(libraries.openScreen(), second);
    EXPECT_EQ(server.requests().count(QStringLiteral("/Spiralmonger/Bookmarks/manifest.json")), 2);
}

TEST_F(OnlinePresenter, GoingAwayClosesTheOpenScreen) {
    QPointer<OnlineLibraryScreen> screen;
    {
        OnlineLibraries shortLived(locationsUnder(server.root()), shortLimits());
        screen = shortLived.presentBookmarkLibrary(&window, bookmarks, alerts, {});
        ASSERT_TRUE(screen);
    }
    // The window is still alive here, so it was the end of shortLived, not of the parent widget,
    // that destroyed the screen.
    EXPECT_TRUE(screen.isNull());
}

}  // namespace
}  // namespace spiral::testing
