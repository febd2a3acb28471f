// The online libraries in the window: both browsers' "ONLINE LIBRARY…" open a screen against a
// library served from 127.0.0.1 by the test, imports reach the lists when the screen closes,
// Escape closes only the screen, and a batch carries on after its screen has gone.
#include <gtest/gtest.h>

#include <QTest>

#include "explorer/command_table.hpp"
#include "app/components/palette_feature.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/launch_options.hpp"
#include "bookmarks/bookmark_json.hpp"
#include "bookmarks/bookmark_library.hpp"
#include "bookmarks/ui/bookmark_grid_model.hpp"
#include "bookmarks/ui/bookmarks_browser.hpp"
#include "app/components/bookmarks_feature.hpp"
#include "controller_fixture.hpp"
#include "online/ui/online_libraries.hpp"
#include "online/ui/online_library_screen.hpp"
#include "palettes/ui/palette_browser.hpp"
#include "tests/online/local_http_server.hpp"

namespace spiral::testing {
namespace {

using std::chrono::milliseconds;

// Long enough for any loopback answer on a loaded machine; only a fault takes this long.
constexpr int kWaitMs = 10'000;

// The name given here differs from the manifest's, such as "Far Spiral" against "Spiral", so a
// test can tell that the stored name came from the downloaded record.
QByteArray bookmarkRecord(const std::string& name) {
    Bookmark bookmark;
    bookmark.name = name;
    bookmark.xmin = -0.75;
    bookmark.xmax = -0.73;
    bookmark.ymin = 0.12;
    bookmark.ymax = 0.1325;
    bookmark.paletteColors.colors.assign(256, aColor{0.3, 0.5, 0.7});
    return QByteArray::fromStdString(*encodeBookmark(bookmark));
}

// Builds 256 lines of three numbers each, running from "0 40 255" to "255 40 0".
QByteArray mapBody() {
    QByteArray text;
    for (int i = 0; i < 256; ++i) text += QByteArray::number(i) + " 40 " + QByteArray::number(255 - i) + "\n";
    return text;
}

// Puts a local server behind the window's online libraries and gives the tests short steps for
// opening a browser, opening its online screen, importing and closing. The base fixture owns the
// controller; this class adds the server's answers and ways to read what reached the lists. A
// usual test shows a browser, calls fade(), then openFrom(), and imports before it closes the
// screen.
class OnlineInWindow : public ControllerFixture {
protected:
    LocalHttpServer server;

    // Points the window at the test's own server, so no request for a library leaves the machine.
    std::optional<QUrl> onlineLibraryRoot() override { return server.root(); }

    void SetUp() override {
        ControllerFixture::SetUp();
        // An entry's address joins the collection's path and the file name: "deep" and
        // "spiral.json" are served at /Spiralmonger/Bookmarks/deep/spiral.json. The answers are
        // set before the window is built, so they are ready for its first request.
        server.respond(QStringLiteral("/Spiralmonger/Bookmarks/manifest.json"), 200,
                       R"({"manifestVersion":1,"collections":[{"id":"deep","title":"Deep","path":"deep","bookmarks":[)"
                       R"({"name":"Spiral","file":"spiral.json","xmin":-0.75,"xmax":-0.73,"swatch":["#102030"]},)"
                       R"({"name":"Needle","file":"needle.json","xmin":-1.9,"xmax":-1.8,"swatch":[]},)"
                       R"({"name":"Held","file":"held.json","xmin":0,"xmax":1,"swatch":[]}]}]})");
        server.respond(QStringLiteral("/Spiralmonger/Bookmarks/deep/spiral.json"), 200, bookmarkRecord("Far Spiral"));
        server.respond(QStringLiteral("/Spiralmonger/Bookmarks/deep/needle.json"), 200, bookmarkRecord("Far Needle"));
        // This answer is withheld until a test calls release(), which keeps an import under way
        // for as long as the test needs.
        server.setRoute(QStringLiteral("/Spiralmonger/Bookmarks/deep/held.json"),
                        Route{Route::Kind::hold, 200, bookmarkRecord("Late Arrival")});
        // Here the collection's id and path differ. The file is requested under "warm", while the
        // screen's key for it is "w/Ember.map", made from the id.
        server.respond(QStringLiteral("/Spiralmonger/Palettes/manifest.json"), 200,
                       R"({"manifestVersion":1,"collections":[{"id":"w","title":"Warm","path":"warm","palettes":[)"
                       R"({"name":"Ember","file":"Ember.map","swatch":["#FF8800"]}]}]})");
        server.respond(QStringLiteral("/Spiralmonger/Palettes/warm/Ember.map"), 200, mapBody());

        buildTiny();
        // Several tests look at keyboard focus, which needs an active window.
        root().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&root()));
        ASSERT_TRUE(settle());
    }
    void TearDown() override {
        // A test may already have destroyed the controller, and then there is nothing left to
        // settle.
        if (controller) {
            EXPECT_TRUE(settle());
        }
        ControllerFixture::TearDown();
    }

    MainLayout& root() { return *controller->rootView(); }
    BookmarksBrowser& bookmarksBrowser() { return *controller->bookmarks().browser(); }
    PaletteBrowser& paletteBrowser() { return *controller->palettes().browser(); }
    // The browsers' fades run on the test's scheduler, so time is moved on by 400 ms by hand; the
    // events that follow from it are then delivered.
    void fade() {
        scheduler.advance(milliseconds(400));
        QCoreApplication::processEvents();
    }

    // Clicks the button and waits for the screen's manifest.
    OnlineLibraryScreen* openFrom(QAbstractButton* onlineButton) {
        onlineButton->click();
        OnlineLibraryScreen* screen = controller->onlineLibraries().openScreen();
        if (screen == nullptr) return nullptr;
        // The wait ends on any state other than loading, so a failed load is reported at once with
        // its status text instead of using up the whole time limit. EXPECT is used because ASSERT
        // cannot leave a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->loadState() != OnlineLibraryScreen::LoadState::loading; },
                                    kWaitMs));
        EXPECT_EQ(screen->loadState(), OnlineLibraryScreen::LoadState::loaded) << screen->statusText().toStdString();
        return screen;
    }
    // Opens the bookmarks' online screen and imports the entry the server holds back; returns
    // once its request has arrived, or null when the screen did not open or no request came.
    QPointer<OnlineLibraryScreen> startHeldImport() {
        controller->bookmarks().showBrowser();
        fade();
        // The guarded pointer turns null when the screen is deleted, which is how the callers
        // learn that it has gone.
        QPointer<OnlineLibraryScreen> screen = openFrom(bookmarksBrowser().onlineButton());
        if (!screen) return screen;
        screen->toggleKey("deep/held.json");
        screen->handleImportSelected();
        // Waiting until the server has seen the request makes sure the download is really under
        // way before a caller closes the screen or destroys the window.
        const bool requested = QTest::qWaitFor(
            [&] { return server.requests().contains(QStringLiteral("/Spiralmonger/Bookmarks/deep/held.json")); },
            kWaitMs);
        return requested ? screen : QPointer<OnlineLibraryScreen>();
    }
    // The keys are collection id and file name, such as "deep/spiral.json". A failed ASSERT here
    // leaves just this helper; the calling test carries on.
    void importAndWait(OnlineLibraryScreen& screen, const std::vector<std::string>& keys) {
        for (const std::string& key : keys) screen.toggleKey(key);
        screen.handleImportSelected();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isImporting(); }, kWaitMs));
    }
    // Closes with the given button and waits until the screen has gone.
    void closeWith(OnlineLibraryScreen* screen, QAbstractButton* button) {
        // The screen is deleted some time after the click, so its deletion is watched for. The
        // caller's plain pointer must not be used after this returns.
        QPointer<OnlineLibraryScreen> watch(screen);
        button->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return watch.isNull(); }, kWaitMs));
    }

    // Reads the names the browser is showing, not those in the library. The result is empty when
    // the first section is not "Mine", which is how it looks before the user has any bookmarks.
    std::vector<std::string> mineInBookmarksBrowser() {
        std::vector<std::string> out;
        const auto& sections = bookmarksBrowser().model()->sections();
        if (sections.empty() || sections.front().title != "Mine") return out;
        for (const Bookmark& b : sections.front().bookmarks) out.push_back(b.name);
        return out;
    }
    QStringList userPaletteNames() {
        QStringList out;
        for (const SavedPalette& p : controller->palettes().userPalettes()) out << p.name;
        return out;
    }
};

TEST_F(OnlineInWindow, TheBookmarksBrowserOpensTheScreenOverItselfWithAutoExplorationOff) {
    controller->bookmarks().showBrowser();
    fade();
    // Auto exploration is switched on first, so that the check after opening shows that the screen
    // turned it off.
    controller->toggleAuto();
    ASSERT_TRUE(s().modes.autoEnabled);
    QAbstractButton* button = bookmarksBrowser().onlineButton();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->toolTip().isEmpty());

    OnlineLibraryScreen* screen = openFrom(button);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(s().modes.autoEnabled);
    EXPECT_EQ(screen->parentWidget(), &root());
    EXPECT_EQ(screen->size(), root().size());
    EXPECT_NE(screen->backButton(), nullptr);
    EXPECT_EQ(controller->keyCommands().front().title, "Close Online Library");
    // The count is exact, so a manifest requested twice for one opening would fail here.
    EXPECT_EQ(server.requests().count(QStringLiteral("/Spiralmonger/Bookmarks/manifest.json")), 1);

    // Each opening asks for the manifest again.
    closeWith(screen, screen->closeButton());
    // The first screen has been deleted by now, so the pointer openFrom() returns belongs to a new
    // one.
    ASSERT_NE(openFrom(button), nullptr);
    EXPECT_EQ(server.requests().count(QStringLiteral("/Spiralmonger/Bookmarks/manifest.json")), 2);
}

TEST_F(OnlineInWindow, ImportsReachTheListsOnlyOnceTheScreenCloses) {
    controller->bookmarks().showBrowser();
    fade();
    OnlineLibraryScreen* screen = openFrom(bookmarksBrowser().onlineButton());
    ASSERT_NE(screen, nullptr);
    importAndWait(*screen, {"deep/spiral.json", "deep/needle.json"});
    EXPECT_EQ(alerts.presented().back().message, QStringLiteral("2 bookmarks added to My Bookmarks."));
    // The library already holds both bookmarks while the browser's list is still empty: storing
    // happens during the import, and showing waits for the close.
    EXPECT_EQ(controller->bookmarks().library().load().size(), 2u);
    EXPECT_TRUE(mineInBookmarksBrowser().empty()) << "the lists wait for the screen to close";

    closeWith(screen, screen->backButton());
    // The names are expected as "Far Needle", "Far Spiral", although the keys were given the other
    // way round, so the list does not follow the order of import.
    EXPECT_EQ(mineInBookmarksBrowser(), (std::vector<std::string>{"Far Needle", "Far Spiral"}));
    EXPECT_TRUE(bookmarksBrowser().isOpen());
}

TEST_F(OnlineInWindow, ThePaletteBrowserImportsIntoTheUsersPalettes) {
    controller->palettes().showBrowser();
    fade();
    const QStringList before = userPaletteNames();
    OnlineLibraryScreen* screen = openFrom(paletteBrowser().onlineButton());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(controller->keyCommands().front().title, "Close Online Library");
    importAndWait(*screen, {"w/Ember.map"});
    // The list is compared with the one taken before the import, because it must not change while
    // the screen is open.
    EXPECT_EQ(userPaletteNames(), before);

    closeWith(screen, screen->closeButton());
    EXPECT_TRUE(userPaletteNames().contains(QStringLiteral("Ember")));
    EXPECT_TRUE(controller->palettes().isBrowserOpen());
}

TEST_F(OnlineInWindow, EscapeClosesTheScreenAndNotTheBrowserBeneathWhichGetsTheKeyboardBack) {
    // The steps are functions so that each browser is looked up when its step runs, after
    // openBrowser() has shown it, and not while the table is being built.
    struct Case {
        const char* name;
        std::function<void()> openBrowser;
        std::function<QAbstractButton*()> onlineButton;
        std::function<bool()> browserOpen;
    };
    const Case cases[] = {
        {"bookmarks", [&] { controller->bookmarks().showBrowser(); }, [&] { return bookmarksBrowser().onlineButton(); },
         [&] { return bookmarksBrowser().isOpen(); }},
        {"palettes", [&] { controller->palettes().showBrowser(); }, [&] { return paletteBrowser().onlineButton(); },
         [&] { return controller->palettes().isBrowserOpen(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.openBrowser();
        fade();
        // Remembers the widget that had the keyboard before the screen opened; the same one must
        // have it back afterwards.
        QPointer<QWidget> browserFocus = QApplication::focusWidget();
        ASSERT_TRUE(browserFocus);
        QPointer<OnlineLibraryScreen> screen = openFrom(c.onlineButton());
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->hasFocus());
        // The key goes to whichever widget has focus, as a real key press would, or to the root
        // when none has.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &root(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }, kWaitMs));
        fade();
        EXPECT_TRUE(c.browserOpen());
        // A screen that is still on its way out may be reported here, so one that is closing is
        // accepted as well as none.
        const OnlineLibraryScreen* open = controller->onlineLibraries().openScreen();
        EXPECT_TRUE(open == nullptr || open->isClosing());
        // The keyboard is the browser's again (its arrows and Return work at once).
        EXPECT_EQ(QApplication::focusWidget(), browserFocus.data());

        // The next Escape is the browser's.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &root(), Qt::Key_Escape);
        // The second Escape also leaves the browser closed, so the next case starts with neither
        // browser open.
        fade();
        EXPECT_FALSE(c.browserOpen());
    }
}

TEST_F(OnlineInWindow, ABatchStoresWhatArrivesAfterItsScreenClosed) {
    const QPointer<OnlineLibraryScreen> screen = startHeldImport();
    ASSERT_TRUE(screen);
    controller->performEscapeCommand();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }, kWaitMs));
    // Counted after the screen has gone and before the answer is released, so any alert raised by
    // the late arrival would show as a difference.
    const size_t alertsBefore = alerts.presented().size();

    server.release(QStringLiteral("/Spiralmonger/Bookmarks/deep/held.json"));
    // No active request means that the answer has been received; the events processed next let the
    // work that follows from it finish before the library is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->onlineLibraries().client().activeCount() == 0; }, kWaitMs));
    QCoreApplication::processEvents();
    ASSERT_EQ(controller->bookmarks().library().load().size(), 1u);
    EXPECT_EQ(controller->bookmarks().library().load().front().name, "Late Arrival");
    // Its summary went with the screen, but the browser beneath shows what it stored.
    EXPECT_EQ(alerts.presented().size(), alertsBefore);
    EXPECT_EQ(mineInBookmarksBrowser(), std::vector<std::string>{"Late Arrival"});
    EXPECT_TRUE(bookmarksBrowser().isOpen());
}

TEST_F(OnlineInWindow, TheWindowGoesAwayCleanlyWhileABatchWaits) {
    const QPointer<OnlineLibraryScreen> screen = startHeldImport();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(settle());
    // Destroying the controller must take the open screen with it, although its import is still
    // waiting for an answer.
    controller.reset();
    EXPECT_TRUE(screen.isNull());
    // The answer that comes now finds nobody to store into, and nothing breaks.
    server.release(QStringLiteral("/Spiralmonger/Bookmarks/deep/held.json"));
    // Runs the event loop for 50 ms so that the released answer has time to arrive while the test
    // is still watching.
    QTest::qWait(50);
}

// One command line and what should be read from it. An empty link or root means that none is
// expected, and warns tells whether a warning must accompany the result.
struct LaunchCase {
    // Also used as the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    QStringList arguments;
    QString link;
    std::optional<QUrl> root;
    bool warns;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes.
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class LaunchArguments : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchArguments, TheLibraryOptionIsTakenOutBeforeTheLinkIsFound) {
    const LaunchCase& c = GetParam();
    const LaunchOptions options = launchOptionsFrom(c.arguments);
    EXPECT_EQ(options.link, c.link);
    // Presence is compared before the value, so a missing root fails here and the optional is not
    // read while empty.
    EXPECT_EQ(options.onlineLibraryRoot.has_value(), c.root.has_value());
    if (c.root && options.onlineLibraryRoot) {
        EXPECT_EQ(*options.onlineLibraryRoot, *c.root);
    }
    EXPECT_EQ(!options.warning.isEmpty(), c.warns) << options.warning.toStdString();
}

// Comes first in each argument list, as the program's own name does on a real command line.
const QString kProgram = QStringLiteral("spiralmonger");
const QString kLink = QStringLiteral("spiralmonger://bookmark?v=1");

INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchArguments,
    ::testing::Values(
        LaunchCase{"nothing", {kProgram}, {}, std::nullopt, false},
        LaunchCase{"linkOnly", {kProgram, kLink}, kLink, std::nullopt, false},
        LaunchCase{"optionThenLink",
                   {kProgram, QStringLiteral("--library-url=http://127.0.0.1:8642/"), kLink},
                   kLink, QUrl(QStringLiteral("http://127.0.0.1:8642/")), false},
        LaunchCase{"linkThenOption",
                   {kProgram, kLink, QStringLiteral("--library-url=https://example.org/lib/")},
                   kLink, QUrl(QStringLiteral("https://example.org/lib/")), false},
        LaunchCase{"plainHttpElsewhereIsRefused",
                   {kProgram, QStringLiteral("--library-url=http://example.org/"), kLink}, kLink, std::nullopt, true},
        LaunchCase{"optionWithALinkAsItsValueIsNoLink",
                   {kProgram, QStringLiteral("--library-url=") + kLink}, {}, std::nullopt, true}),
    [](const ::testing::TestParamInfo<LaunchCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace spiral::testing
