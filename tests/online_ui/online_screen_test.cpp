/*
 * Runs the palette and bookmark screens directly, without OnlineLibraries, and checks what they
 * show for good, empty, refused and broken manifests. A test sets the server's route first, then
 * openPalettes builds a screen, presents it and waits until it has left the loading state; the
 * assertions read the settled screen. Selection, import button and marked cards are all checked
 * through entry keys made of collection id and file. Closing passes a total to the callback, which
 * collects it in reported.
 */
#include "tests/online/online_fixture.hpp"

#include "tests/online/case_name.hpp"

#include <QAbstractButton>

#include "widgets/grid/card_grid_view.hpp"
#include "bookmarks/ui/bookmark_card.hpp"
#include "online/ui/online_bookmark_library_view_controller.hpp"
#include "online/ui/online_entry_model.hpp"
#include "online/ui/online_palette_library_view_controller.hpp"

namespace spiral::testing {
namespace {

// The first two entries share the file 1.map, so both have the key a/1.map and are selected as
// one. Collection b has no entries but does have a credit, and c has an entry but no credit: three
// sections are expected, while the credit line names only A and B.
const QByteArray creditedManifest =
    R"({"manifestVersion":1,"collections":[)"
    R"({"id":"a","title":"First light","path":"a","credit":"A","palettes":[)"
    R"({"name":"One","file":"1.map","swatch":["#FF0000","#0000FF"]},{"name":"Again","file":"1.map","swatch":[]}]},)"
    R"({"id":"b","title":"Nothing yet","path":"b","credit":"B","palettes":[]},)"
    R"({"id":"c","title":"Third","path":"c","palettes":[{"name":"Two","file":"2.map","swatch":[]}]}]})";

class OnlineScreen : public OnlineFixture {
protected:
    // The state must be loading right after present, even when base is empty and no request can be
    // made, so a refused address also fails later, from the event loop. The helper returns on
    // failure as well as success; the caller checks which one it got. The window is the parent and
    // owns the screen.
    OnlinePaletteLibraryViewController* openPalettes(const std::optional<QUrl>& base) {
        auto* screen = new OnlinePaletteLibraryViewController(
            client, palettes, alerts, base, [this](int total) { reported.push_back(total); }, &window);
        screen->present();
        EXPECT_EQ(screen->loadState(), OnlineLibraryScreen::LoadState::loading);
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->loadState() != OnlineLibraryScreen::LoadState::loading; },
                                    kWaitMs));
        return screen;
    }

    // Totals handed over by closed screens, in the order they closed.
    std::vector<int> reported;
};

TEST_F(OnlineScreen, LoadedManifestShowsSectionsCreditsAndAnEmptyBar) {
    server.respond(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), 200, creditedManifest);
    auto* screen = openPalettes(paletteBase());
    ASSERT_EQ(screen->loadState(), OnlineLibraryScreen::LoadState::loaded);
    EXPECT_TRUE(screen->grid()->isVisible());
    EXPECT_TRUE(screen->statusText().isEmpty());
    EXPECT_TRUE(screen->isCreditShown());
    EXPECT_EQ(screen->creditText(), QStringLiteral("COURTESY OF A \u00B7 COURTESY OF B"));
    OnlineEntryModel* model = screen->entryModel();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->rowCount(model->index(1, 0)), 0);  // the empty collection keeps its section
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("First light"));
    // The strip colours come from the entry's swatch, so no palette file has to be served for the
    // card to show them.
    EXPECT_EQ(model->cardIndex(0, 0).data(BookmarkCardRole::strip).value<QList<QColor>>(),
              (QList<QColor>{QColor(255, 0, 0), QColor(0, 0, 255)}));
    EXPECT_EQ(screen->selectedCountText(), QStringLiteral("0 SELECTED"));
    EXPECT_FALSE(screen->isImportEnabled());
    EXPECT_DOUBLE_EQ(screen->importButtonOpacity(), 0.4);
}

TEST_F(OnlineScreen, ClicksToggleEntryKeysAndSameKeysTogether) {
    server.respond(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), 200, creditedManifest);
    auto* screen = openPalettes(paletteBase());
    OnlineEntryModel* model = screen->entryModel();
    CardGridView* grid = screen->grid();
    // A fixed size lays the cards out before visualRect is asked for a position. That rectangle is
    // in viewport coordinates, which is why the click goes to the viewport and not to the grid
    // itself.
    grid->resize(800, 600);
    const QRect card = grid->visualRect(model->cardIndex(0, 0));
    ASSERT_TRUE(card.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, card.center());
    EXPECT_EQ(screen->selectedCountText(), QStringLiteral("1 SELECTED"));
    EXPECT_TRUE(model->cardIndex(0, 0).data(BookmarkCardRole::marked).toBool());
    EXPECT_TRUE(model->cardIndex(0, 1).data(BookmarkCardRole::marked).toBool());  // same id and file
    EXPECT_FALSE(model->cardIndex(2, 0).data(BookmarkCardRole::marked).toBool());
    EXPECT_TRUE(screen->isImportEnabled());
    EXPECT_DOUBLE_EQ(screen->importButtonOpacity(), 1.0);

    // The key was selected by the click on the first card, so toggling it by name takes it off
    // again and unmarks both cards that carry it.
    screen->toggleKey("a/1.map");
    EXPECT_EQ(screen->selectedCountText(), QStringLiteral("0 SELECTED"));
    EXPECT_FALSE(model->cardIndex(0, 1).data(BookmarkCardRole::marked).toBool());
    EXPECT_FALSE(screen->isImportEnabled());
    screen->handleImportSelected();  // nothing selected: nothing happens
    EXPECT_FALSE(screen->isImporting());
}

TEST_F(OnlineScreen, EmptyLibraryAndUnreachableLibraryOfferRetry) {
    server.respond(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), 200,
                   R"({"manifestVersion":1,"collections":[{"id":"x","title":"X","path":"x","palettes":[]}]})");
    auto* empty = openPalettes(paletteBase());
    EXPECT_EQ(empty->loadState(), OnlineLibraryScreen::LoadState::failed);
    EXPECT_EQ(empty->statusText(), kOnlineLibraryEmptyMessage);
    EXPECT_TRUE(empty->retryButton()->isVisible());
    EXPECT_FALSE(empty->grid()->isVisible());
    EXPECT_FALSE(empty->isCreditShown());

    // Not there at first (an error page), there on the retry.
    server.respond(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), 404, "<html>Not Found</html>");
    auto* failing = openPalettes(paletteBase());
    EXPECT_EQ(failing->statusText(), QStringLiteral("The online library's list wasn't found on the server."));
    // The route has to change before the click, since the retry sends its request to whatever the
    // server answers by then.
    server.respond(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), 200, creditedManifest);
    failing->retryButton()->click();
    EXPECT_EQ(failing->loadState(), OnlineLibraryScreen::LoadState::loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failing->loadState() == OnlineLibraryScreen::LoadState::loaded; },
                                kWaitMs));

    // A library whose URL was refused fails the same way, without a request.
    const int before = static_cast<int>(server.requests().size());
    auto* refused = openPalettes(std::nullopt);
    EXPECT_EQ(refused->statusText(),
              QStringLiteral("The online library's address can't be used: it must be a plain https:// address."));
    EXPECT_TRUE(refused->retryButton()->isVisible());
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(OnlineScreen, ManifestPastItsCapFails) {
    server.respond(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), 200, creditedManifest);
    OnlineLibraryLimits tight = shortLimits();
    // One byte less than the manifest is long, so an otherwise valid list fails on its size alone.
    tight.maxManifestBytes = creditedManifest.size() - 1;
    OnlineLibraryClient tightClient(tight);
    // No present call is made: loading starts without the screen being shown.
    auto* screen = new OnlinePaletteLibraryViewController(tightClient, palettes, alerts, paletteBase(), {}, &window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->loadState() != OnlineLibraryScreen::LoadState::loading; }, kWaitMs));
    EXPECT_EQ(screen->statusText(), QStringLiteral("The online library's list is too large to load."));
    // The window would keep the screen until the fixture ends, but tightClient is a local and goes
    // at the end of this body. Deleting the screen here makes sure it never outlives the client it
    // was given.
    delete screen;
}

struct ManifestFailureCase {
    const char* name;
    Route route;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failure output then shows the case name instead of the raw bytes of the parameter.
void PrintTo(const ManifestFailureCase& c, std::ostream* os) {
    *os << c.name;
}

Route routeOf(Route::Kind kind, int status, const QByteArray& body) {
    Route route;
    route.kind = kind;
    route.status = status;
    route.body = body;
    return route;
}

// The location is set only here; routes made by routeOf alone leave it at its default.
Route redirectTo(const QByteArray& location) {
    Route route = routeOf(Route::Kind::respond, 302, "moved");
    route.location = location;
    return route;
}

const char* const kUnreachable = "Couldn't reach the online library. Check your connection and try again.";
const char* const kDamaged = "The online library's list is damaged and couldn't be read.";

// The message depends on how far the answer got. A stalled or cut-off transfer counts as
// unreachable even with status 200, a complete body that isn't a manifest is damaged, and with an
// error status such a body gives the text for that status instead. In NestedTooDeep the 4096
// brackets open and close in balance, so it isn't a syntax error that makes the list damaged. The
// table copies creditedManifest during static initialisation, so that constant must stay defined
// above it.
const ManifestFailureCase manifestFailureCases[] = {
    {"Stalled", routeOf(Route::Kind::stall, 200, {}), kUnreachable},
    {"CutOffMidBody", routeOf(Route::Kind::cutShort, 200, creditedManifest), kUnreachable},
    {"AnnouncedTooLarge", routeOf(Route::Kind::announceHuge, 200, {}),
     "The online library's list is too large to load."},
    {"Gone", routeOf(Route::Kind::respond, 410, "<html>Gone</html>"),
     "The online library's list wasn't found on the server."},
    {"ServerError", routeOf(Route::Kind::respond, 503, "<html>Busy</html>"),
     "The online library's server couldn't send its list. Try again later."},
    {"NotJson", routeOf(Route::Kind::respond, 200, "<html>Welcome</html>"), kDamaged},
    {"WrongShape", routeOf(Route::Kind::respond, 200, R"({"manifestVersion":1})"), kDamaged},
    {"NestedTooDeep", routeOf(Route::Kind::respond, 200, QByteArray(4096, '[') + QByteArray(4096, ']')), kDamaged},
    {"EmptyBody", routeOf(Route::Kind::respond, 200, {}), kDamaged},
    {"RedirectedToAnotherSite", redirectTo("http://127.0.0.2:1/manifest.json"),
     "The online library's server sent its list to another site, which isn't followed."},
};

class OnlineScreenManifestFailure : public OnlineScreen,
                                    public ::testing::WithParamInterface<ManifestFailureCase> {};

// Checking the connection is advice only when the connection failed.
TEST_P(OnlineScreenManifestFailure, SaysWhatWentWrongAndOffersRetry) {
    server.setRoute(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), GetParam().route);
    auto* screen = openPalettes(paletteBase());
    EXPECT_EQ(screen->loadState(), OnlineLibraryScreen::LoadState::failed);
    EXPECT_EQ(screen->statusText(), QString::fromUtf8(GetParam().text));
    EXPECT_TRUE(screen->retryButton()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, OnlineScreenManifestFailure, ::testing::ValuesIn(manifestFailureCases), CaseName());

// A readable manifest wins over the status: 500 with a valid body loads, while 503 with an HTML
// page fails in the table above. The status therefore can't be used to reject an answer before its
// body has been tried.
TEST_F(OnlineScreen, ErrorStatusWithAValidManifestLoads) {
    server.respond(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), 500, creditedManifest);
    EXPECT_EQ(openPalettes(paletteBase())->loadState(), OnlineLibraryScreen::LoadState::loaded);
}

TEST_F(OnlineScreen, CloseAndBackReportTheTotalOnceThenTheScreenGoes) {
    server.respond(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), 200, creditedManifest);
    auto* closed = openPalettes(paletteBase());
    QPointer<QWidget> closedWatch(closed);
    closed->closeButton()->click();
    // The screen still exists after the first click, so a second one can reach it. It must not
    // report again: the expected list holds a single 0, the total when nothing was imported.
    closed->closeButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closedWatch.isNull(); }, kWaitMs));
    EXPECT_EQ(reported, (std::vector<int>{0}));

    auto* backed = openPalettes(paletteBase());
    // A screen built directly gets its back button from this call, which has to come before
    // backButton is used.
    backed->installBackButton();
    ASSERT_NE(backed->backButton(), nullptr);
    EXPECT_GT(backed->backButton()->x(), backed->width() / 2);  // top right
    QPointer<QWidget> backedWatch(backed);
    backed->backButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return backedWatch.isNull(); }, kWaitMs));
    // The second 0 comes from this screen; the first was left by the one closed above.
    EXPECT_EQ(reported, (std::vector<int>{0, 0}));
}

TEST_F(OnlineScreen, FollowsItsParentsSize) {
    server.respond(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), 200, creditedManifest);
    auto* screen = openPalettes(paletteBase());
    // The screen must follow the window without being presented again. The grid is 32 pixels
    // narrower than the screen, so 500 gives 468 and two columns, and widening the window to 1000
    // gives three.
    window.resize(500, 400);
    EXPECT_EQ(screen->size(), QSize(500, 400));
    EXPECT_EQ(screen->grid()->width(), 500 - 32);
    EXPECT_EQ(screen->grid()->cardLayout().columns, 2);
    window.resize(1000, 700);
    EXPECT_EQ(screen->grid()->cardLayout().columns, 3);
}

TEST_F(OnlineScreen, BookmarkCardsShowTheEntryZoom) {
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/manifest.json"), 200,
                   R"({"manifestVersion":1,"collections":[{"id":"c","title":"T","path":"p","bookmarks":[)"
                   R"({"name":"Deep","file":"d.json","xmin":0,"xmax":0.004,"swatch":[]}]}]})");
    auto* screen = new OnlineBookmarkLibraryViewController(client, bookmarks, alerts, bookmarkBase(), {}, &window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->loadState() == OnlineLibraryScreen::LoadState::loaded; }, kWaitMs));
    const QModelIndex card = screen->entryModel()->cardIndex(0, 0);
    EXPECT_EQ(card.data().toString(), QStringLiteral("Deep"));
    // The zoom text is derived from the manifest entry alone, here a width of 0.004; no bookmark
    // file is routed. Only its presence is checked, not its wording.
    EXPECT_FALSE(card.data(BookmarkCardRole::zoomText).toString().isEmpty());
}

}  // namespace
}  // namespace spiral::testing
