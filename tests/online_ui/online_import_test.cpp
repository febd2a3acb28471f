/*
 * Runs whole imports through the real screens against a local test server. Each test first
 * registers the manifest and entry routes, then opens a screen, selects cards by key, starts the
 * import and waits for the event loop to finish it. The results are read in three places: the
 * alerts presented, the contents of the stores, and the totals passed to the screen's callback.
 * Routes that stall, run on, break off or wait for a release cover the failures, and the last two
 * tests remove the screen while its batch is still running.
 */
#include "tests/online/online_fixture.hpp"

#include <QFile>
#include <QTimer>

#include "bookmarks/bookmark_json.hpp"
#include "online/ui/online_bookmark_library_view_controller.hpp"
#include "online/online_import.hpp"
#include "online/ui/online_palette_library_view_controller.hpp"

namespace spiral::testing {
namespace {

// Encoding a real Bookmark keeps the body in step with the record format. Tests vary the name and
// the x range, and passing equal bounds gives a record that decodes as JSON but can't be shown.
QByteArray bookmarkBody(const std::string& name, double xmin = -2.5, double xmax = 1.5) {
    Bookmark bookmark;
    bookmark.name = name;
    bookmark.xmin = xmin;
    bookmark.xmax = xmax;
    bookmark.ymin = -1.5;
    bookmark.ymax = 1.5;
    bookmark.paletteColors.colors.assign(256, aColor{0.2, 0.4, 0.6});
    return QByteArray::fromStdString(*encodeBookmark(bookmark));
}

// `lines` colour lines; `comment` follows the first line's numbers, as map files carry names.
QByteArray mapBody(int lines, const QByteArray& comment = {}) {
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        text += QByteArray::number(i % 256) + " 0 " + QByteArray::number(255 - i % 256);
        text += (i == 0 && !comment.isEmpty() ? " " + comment : QByteArray()) + "\n";
    }
    return text;
}

// The collection has the id "c" and the path "classics", so a.json is selected as "c/a.json" but
// requested below "classics/". File names are pasted in without JSON escaping and must not contain
// quotes or backslashes.
QByteArray bookmarkManifest(const QStringList& files) {
    QByteArray entries;
    for (const QString& file : files) {
        if (!entries.isEmpty()) entries += ",";
        entries += R"({"name":"Card )" + file.toUtf8() + R"(","file":")" + file.toUtf8() +
                   R"(","xmin":-2,"xmax":2,"swatch":["#102030"]})";
    }
    return R"({"manifestVersion":1,"collections":[{"id":"c","title":"Classics","path":"classics","bookmarks":[)" +
           entries + "]}]}";
}

// Here the id is "p" and the path "maps". The name is separate from the file, because palettes are
// stored under the manifest's name, and neither is escaped.
QByteArray paletteManifest(const QList<QPair<QString, QString>>& entries) {
    QByteArray list;
    for (const auto& [name, file] : entries) {
        if (!list.isEmpty()) list += ",";
        list += R"({"name":")" + name.toUtf8() + R"(","file":")" + file.toUtf8() + R"(","swatch":[]})";
    }
    return R"({"manifestVersion":1,"collections":[{"id":"p","title":"Maps","path":"maps","palettes":[)" + list + "]}]}";
}

class OnlineImport : public OnlineFixture {
protected:
    // The caller names the screen type and the store type is deduced. The manifest route has to be
    // registered before the call, since loading is already waited for here. EXPECT is used because
    // ASSERT can't appear in a function that returns a value. Loading may also end in failure, so
    // tests that depend on success check the state themselves.
    template <typename Screen, typename Store>
    Screen* open(Store& store, const QUrl& base) {
        auto* screen = new Screen(client, store, alerts, base, [this](int total) { reported.push_back(total); }, &window);
        screen->present();
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->loadState() != OnlineLibraryScreen::LoadState::loading; },
                                    kWaitMs));
        return screen;
    }

    // Requires exactly one alert, so a batch that presented its summary twice, or an extra alert
    // along the way, would fail here.
    void waitForSummary(OnlineLibraryScreen* screen) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isImporting(); }, kWaitMs));
        ASSERT_EQ(alerts.presented().size(), 1u);
    }

    // Totals in the order the screen's callback delivered them. The tests that close a screen
    // early compare this order.
    std::vector<int> reported;
};

TEST_F(OnlineImport, ThreeWithOneMissingStoresTwoAndSaysSo) {
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/manifest.json"), 200,
                   bookmarkManifest({QStringLiteral("a.json"), QStringLiteral("gone.json"), QStringLiteral("b.json")}));
    // No route is registered for gone.json, and the summary expected below counts it as missing on
    // the server.
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/classics/a.json"), 200, bookmarkBody("Alpha"));
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/classics/b.json"), 200, bookmarkBody("Beta"));
    auto* screen = open<OnlineBookmarkLibraryViewController>(bookmarks, bookmarkBase());
    ASSERT_EQ(screen->loadState(), OnlineLibraryScreen::LoadState::loaded);
    for (const char* key : {"c/a.json", "c/gone.json", "c/b.json"}) screen->toggleKey(key);
    EXPECT_EQ(screen->selectedCountText(), QStringLiteral("3 SELECTED"));

    screen->handleImportSelected();
    // The event loop hasn't run since the call, so no answer can have been handled yet and the
    // busy state can be checked without a race.
    EXPECT_TRUE(screen->isImporting());
    EXPECT_FALSE(screen->isImportEnabled());
    EXPECT_TRUE(screen->importButtonTitle().isEmpty());
    screen->handleImportSelected();  // while busy: nothing
    waitForSummary(screen);

    EXPECT_EQ(alerts.presented()[0].title, QStringLiteral("Imported 2 of 3"));
    EXPECT_EQ(alerts.presented()[0].message, QStringLiteral("1 file wasn't found on the server."));
    std::vector<std::string> names;
    for (const auto& b : bookmarks.load()) names.push_back(b.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(screen->totalImportedThisVisit(), 2);
    EXPECT_TRUE(screen->selectedKeys().empty());
    EXPECT_EQ(screen->selectedCountText(), QStringLiteral("0 SELECTED"));
    EXPECT_EQ(screen->importButtonTitle(), QStringLiteral("IMPORT SELECTED"));
    // Each entry asked once, after the manifest; the batch did not start twice.
    EXPECT_EQ(server.requests().size(), 4);
}

TEST_F(OnlineImport, RecordNamesAreMadeFreeAndCleaned) {
    // Bookmarks are named by the record and not by the manifest, whose entries here are called
    // "Card 1.json" and so on. None of those names may turn up in the store.
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/manifest.json"), 200,
                   bookmarkManifest({QStringLiteral("1.json"), QStringLiteral("2.json"), QStringLiteral("3.json"),
                                     QStringLiteral("4.json"), QStringLiteral("bad.json")}));
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/classics/1.json"), 200, bookmarkBody("Twin"));
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/classics/2.json"), 200, bookmarkBody("Twin"));
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/classics/3.json"), 200, bookmarkBody(" \n\t\u200B"));
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/classics/4.json"), 200, bookmarkBody("Two\u2028Lines\u202E"));
    // Bounds that cannot be shown never reach the store.
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/classics/bad.json"), 200, bookmarkBody("Flat", 1, 1));
    auto* screen = open<OnlineBookmarkLibraryViewController>(bookmarks, bookmarkBase());
    for (const char* key : {"c/1.json", "c/2.json", "c/3.json", "c/4.json", "c/bad.json"}) screen->toggleKey(key);
    screen->handleImportSelected();
    waitForSummary(screen);
    EXPECT_EQ(alerts.presented()[0].title, QStringLiteral("Imported 4 of 5"));
    // The expected order is by name and not by arrival: "Untitled" comes from 3.json and
    // "TwoLines" from 4.json. The second "Twin" gets a number instead of replacing the first.
    std::vector<std::string> names;
    for (const auto& b : bookmarks.load()) names.push_back(b.name);
    // No line separator or format character is kept; a name of nothing else is Untitled.
    EXPECT_EQ(names, (std::vector<std::string>{"Twin", "Twin (1)", "TwoLines", "Untitled"}));
}

TEST_F(OnlineImport, PalettesTakeTheManifestNameAndAnyTextEncoding) {
    server.respond(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), 200,
                   paletteManifest({{QStringLiteral("Sunset"), QStringLiteral("s.map")},
                                    {QStringLiteral("Sunset"), QStringLiteral("latin1.map")},
                                    {QStringLiteral("a/b:c"), QStringLiteral("odd.map")},
                                    {QStringLiteral(""), QStringLiteral("blank.map")},
                                    {QStringLiteral("Short"), QStringLiteral("short.map")},
                                    {QStringLiteral("Long"), QStringLiteral("long.map")}}));
    server.respond(QStringLiteral("/Spiralmonger/Palettes/maps/s.map"), 200, mapBody(256));
    // The bytes E9 and E8 are Latin-1 letters and don't form valid UTF-8 here. They sit in the
    // comment after the numbers, so they must not get the map refused.
    server.respond(QStringLiteral("/Spiralmonger/Palettes/maps/latin1.map"), 200, mapBody(256, "caf\xE9 cr\xE8me"));
    server.respond(QStringLiteral("/Spiralmonger/Palettes/maps/odd.map"), 200, mapBody(256));
    server.respond(QStringLiteral("/Spiralmonger/Palettes/maps/blank.map"), 200, mapBody(256));
    // A map needs exactly 256 colour lines. These two bodies, one line short and one line over,
    // are the two invalid files in the summary.
    server.respond(QStringLiteral("/Spiralmonger/Palettes/maps/short.map"), 200, mapBody(255));
    server.respond(QStringLiteral("/Spiralmonger/Palettes/maps/long.map"), 200, mapBody(257));
    auto* screen = open<OnlinePaletteLibraryViewController>(palettes, paletteBase());
    for (const char* key : {"p/s.map", "p/latin1.map", "p/odd.map", "p/blank.map", "p/short.map", "p/long.map"}) {
        screen->toggleKey(key);
    }
    screen->handleImportSelected();
    waitForSummary(screen);
    EXPECT_EQ(alerts.presented()[0].title, QStringLiteral("Imported 4 of 6"));
    EXPECT_EQ(alerts.presented()[0].message, QStringLiteral("2 files weren't valid palettes."));
    QStringList names;
    for (const auto& p : palettes.loadUserPalettes()) names << p.name;
    // Sorting makes the comparison independent of the store's order. It compares by code point, so
    // "a-b-c" comes after the capitalised names. That name was "a/b:c", with both separators
    // replaced, and the empty name became "Untitled".
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Sunset"), QStringLiteral("Sunset (1)"), QStringLiteral("Untitled"),
                                  QStringLiteral("a-b-c")}));
}

// With one entry and no failure, the title drops the "of" form and the message uses the singular
// noun.
TEST_F(OnlineImport, SingleSuccessSummary) {
    server.respond(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), 200,
                   paletteManifest({{QStringLiteral("Only"), QStringLiteral("o.map")}}));
    server.respond(QStringLiteral("/Spiralmonger/Palettes/maps/o.map"), 200, mapBody(256));
    auto* screen = open<OnlinePaletteLibraryViewController>(palettes, paletteBase());
    screen->toggleKey("p/o.map");
    screen->handleImportSelected();
    waitForSummary(screen);
    EXPECT_EQ(alerts.presented()[0].title, QStringLiteral("Imported"));
    EXPECT_EQ(alerts.presented()[0].message, QStringLiteral("1 palette added to My Palettes."));
}

TEST_F(OnlineImport, StalledAndOversizedEntriesFailAndTheBatchStillEnds) {
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/manifest.json"), 200,
                   bookmarkManifest({QStringLiteral("stall.json"), QStringLiteral("endless.json"), QStringLiteral("ok.json")}));
    // A download that stops answering has to be ended by the client's time limit and is counted as
    // a connection failure. The endless one is ended by the size limit and is counted as too
    // large.
    Route stall;
    stall.kind = Route::Kind::stall;
    server.setRoute(QStringLiteral("/Spiralmonger/Bookmarks/classics/stall.json"), stall);
    Route endless;
    endless.kind = Route::Kind::endless;
    server.setRoute(QStringLiteral("/Spiralmonger/Bookmarks/classics/endless.json"), endless);
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/classics/ok.json"), 200, bookmarkBody("Fine"));
    auto* screen = open<OnlineBookmarkLibraryViewController>(bookmarks, bookmarkBase());
    for (const char* key : {"c/stall.json", "c/endless.json", "c/ok.json"}) screen->toggleKey(key);
    screen->handleImportSelected();

    // The event loop keeps turning while the downloads hang: nothing blocks the GUI thread.
    bool turned = false;
    // A zero timer fires on the next pass of the event loop, so it would stay pending if the
    // import blocked this thread.
    QTimer::singleShot(0, &window, [&] { turned = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return turned; }, kWaitMs));
    EXPECT_TRUE(screen->isImporting());
    // Deselecting a card doesn't take it out of the running batch: the summary still counts three
    // entries, and this one is the bookmark that gets stored.
    screen->toggleKey("c/ok.json");  // selection still follows clicks
    EXPECT_EQ(screen->selectedCountText(), QStringLiteral("2 SELECTED"));

    waitForSummary(screen);
    EXPECT_EQ(alerts.presented()[0].title, QStringLiteral("Imported 1 of 3"));
    EXPECT_EQ(alerts.presented()[0].message,
              QStringLiteral("1 couldn't be downloaded — check your connection and try again.\n"
                             "1 file was too large."));
    EXPECT_EQ(bookmarks.load().size(), 1u);
}

TEST_F(OnlineImport, DownloadsCutOffAfterTheHeadersAreNeverStored) {
    server.respond(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), 200,
                   paletteManifest({{QStringLiteral("Whole"), QStringLiteral("whole.map")},
                                    {QStringLiteral("Cut"), QStringLiteral("cut.map")},
                                    {QStringLiteral("Unended"), QStringLiteral("unended.map")}}));
    // There are 255 generated lines plus this last one, 256 in total. Cutting three bytes removes
    // "55" and the newline and leaves "12 34 2". That is still a full map, but its last blue is 2
    // instead of 255, so parsing alone could not notice the loss.
    const QByteArray map = mapBody(255) + "12 34 255\n";
    server.respond(QStringLiteral("/Spiralmonger/Palettes/maps/whole.map"), 200, map);
    Route cut;  // short of its length inside the last number: what arrived still reads as a map
    cut.kind = Route::Kind::cutShort;
    cut.body = map;
    cut.cutAfter = map.size() - 3;
    server.setRoute(QStringLiteral("/Spiralmonger/Palettes/maps/cut.map"), cut);
    Route unended = cut;  // every byte, but the chunked body never ends
    unended.kind = Route::Kind::chunkedCut;
    server.setRoute(QStringLiteral("/Spiralmonger/Palettes/maps/unended.map"), unended);
    // Proves the premise of the test: if the shortened map didn't parse, it would be refused as
    // invalid and the check for incomplete transfers would go unexercised.
    ASSERT_TRUE(decodeOnlinePalette(map.left(cut.cutAfter))) << "the fault needs a cut that parses";

    auto* screen = open<OnlinePaletteLibraryViewController>(palettes, paletteBase());
    for (const char* key : {"p/whole.map", "p/cut.map", "p/unended.map"}) screen->toggleKey(key);
    screen->handleImportSelected();
    waitForSummary(screen);
    EXPECT_EQ(alerts.presented()[0].title, QStringLiteral("Imported 1 of 3"));
    // Both entries count as connection failures and not as invalid palettes, so the broken
    // transfer is noticed before the content is judged.
    EXPECT_EQ(alerts.presented()[0].message,
              QStringLiteral("2 couldn't be downloaded — check your connection and try again."));
    QStringList names;
    for (const auto& p : palettes.loadUserPalettes()) names << p.name;
    EXPECT_EQ(names, QStringList{QStringLiteral("Whole")});
}

TEST_F(OnlineImport, HostilePathsAreRefusedBeforeAnyRequest) {
    // From /Spiralmonger/Bookmarks/, the path "../.." leads to the server's root, where
    // secret.json would be found. The second collection has an ordinary path but the file name
    // "..".
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/manifest.json"), 200,
                   R"({"manifestVersion":1,"collections":[)"
                   R"({"id":"up","title":"Up","path":"../..","bookmarks":[{"name":"A","file":"secret.json","xmin":0,"xmax":1,"swatch":[]}]},)"
                   R"({"id":"f","title":"File","path":"ok","bookmarks":[{"name":"B","file":"..","xmin":0,"xmax":1,"swatch":[]}]}]})");
    // This route answers with a valid record, so if the path were followed the record would appear
    // in the store and the request in the server's list.
    server.respond(QStringLiteral("/secret.json"), 200, bookmarkBody("Leaked"));
    auto* screen = open<OnlineBookmarkLibraryViewController>(bookmarks, bookmarkBase());
    screen->toggleKey("up/secret.json");
    screen->toggleKey("f/..");
    screen->handleImportSelected();
    waitForSummary(screen);
    EXPECT_EQ(alerts.presented()[0].title, QStringLiteral("Imported 0 of 2"));
    EXPECT_EQ(alerts.presented()[0].message, QStringLiteral("2 are listed at addresses outside the library."));
    // The manifest is the only request: the entries were refused while their addresses were being
    // built, before anything was sent.
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("/Spiralmonger/Bookmarks/manifest.json")});
    EXPECT_TRUE(bookmarks.load().empty());
}

TEST_F(OnlineImport, BatchOutlivesItsClosedScreen) {
    server.respond(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), 200,
                   paletteManifest({{QStringLiteral("Early"), QStringLiteral("e.map")},
                                    {QStringLiteral("Late"), QStringLiteral("l.map")}}));
    server.respond(QStringLiteral("/Spiralmonger/Palettes/maps/e.map"), 200, mapBody(256));
    Route late;  // answers only when the test says so
    late.kind = Route::Kind::hold;
    late.body = mapBody(256);
    server.setRoute(QStringLiteral("/Spiralmonger/Palettes/maps/l.map"), late);
    // The held download must not time out while the test closes the screen and waits, so both
    // limits are raised to 60,000 ms, one minute.
    OnlineLibraryLimits patient = shortLimits();
    patient.transferTimeout = std::chrono::milliseconds(60'000);
    patient.totalTimeout = std::chrono::milliseconds(60'000);
    // This client is local to the test, so the batch has to finish before the function returns.
    // The wait for activeCount to reach zero further down sees to that.
    OnlineLibraryClient patientClient(patient);
    auto* screen = new OnlinePaletteLibraryViewController(patientClient, palettes, alerts, paletteBase(),
                                                          [this](int total) { reported.push_back(total); }, &window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->loadState() == OnlineLibraryScreen::LoadState::loaded; }, kWaitMs));
    // A QPointer becomes null when its object is destroyed, which lets the test see the screen go
    // without touching a dangling pointer.
    QPointer<OnlineLibraryScreen> watch(screen);
    screen->toggleKey("p/e.map");
    screen->toggleKey("p/l.map");
    screen->handleImportSelected();
    // One palette stored and three requests received, for the manifest and two maps, mean that the
    // batch is half done: the first entry is saved and the second is waiting at the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return palettes.loadUserPalettes().size() == 1; }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 3; }, kWaitMs));

    screen->handleClose();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.isNull(); }, kWaitMs));
    // The first palette is already stored at this point, but the visit's total doesn't include it
    // until the batch ends, so the value reported is 0.
    EXPECT_EQ(reported, (std::vector<int>{0}));  // the total as it stood at dismissal

    server.release(QStringLiteral("/Spiralmonger/Palettes/maps/l.map"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return palettes.loadUserPalettes().size() == 2; }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return patientClient.activeCount() == 0; }, kWaitMs));
    // An alert that was wrongly queued would need the event loop to appear, so the loop gets a
    // little more time before the list is checked.
    QTest::qWait(20);
    EXPECT_TRUE(alerts.presented().empty());  // no summary for a screen that has gone
    // The batch's own count reaches the presenter once it ends, so its lists can show both.
    EXPECT_EQ(reported, (std::vector<int>{0, 2}));
}

TEST_F(OnlineImport, EntriesArrivingAfterCloseAreStillStored) {
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/manifest.json"), 200,
                   bookmarkManifest({QStringLiteral("a.json"), QStringLiteral("b.json")}));
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/classics/a.json"), 200, bookmarkBody("Alpha"));
    server.respond(QStringLiteral("/Spiralmonger/Bookmarks/classics/b.json"), 200, bookmarkBody("Beta"));
    auto* screen = open<OnlineBookmarkLibraryViewController>(bookmarks, bookmarkBase());
    screen->toggleKey("c/a.json");
    screen->toggleKey("c/b.json");
    screen->handleImportSelected();
    // Deletes the screen directly instead of going through handleClose, so no total is reported
    // for a dismissal. The event loop hasn't run since the import started, and the batch must
    // therefore hold what it needs apart from the screen.
    delete screen;  // gone before any download has answered
    ASSERT_TRUE(QTest::qWaitFor([&] { return bookmarks.load().size() == 2; }, kWaitMs));
    // Waits until no download is active, so that the checks below look at a finished batch and not
    // at one still running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.activeCount() == 0; }, kWaitMs));
    QTest::qWait(20);
    EXPECT_TRUE(alerts.presented().empty());
    // No dismissal to report, but the presenter still learns what the batch stored.
    EXPECT_EQ(reported, std::vector<int>{2});
}

}  // namespace
}  // namespace spiral::testing
