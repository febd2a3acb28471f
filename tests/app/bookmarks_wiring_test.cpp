// Bookmarks in the window: the lists at start-up, the browser and its explanations page,
// every action reaching the store in the test's own folder, and links by both roads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTextDocument>
#include <QUuid>

#include "explorer/command_table.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/full_screen_chrome.hpp"
#include "widgets/grid/card_grid_view.hpp"
#include "bookmarks/bookmark_library.hpp"
#include "bookmarks/share_link.hpp"
#include "bookmarks/ui/bookmark_card.hpp"
#include "bookmarks/ui/bookmark_grid_model.hpp"
#include "bookmarks/ui/bookmark_texts.hpp"
#include "bookmarks/ui/bookmarks_browser.hpp"
#include "bookmarks/ui/bookmarks_explanations_overlay.hpp"
#include "app/components/full_screen_mode.hpp"
#include "app/components/bookmarks_feature.hpp"
#include "bookmarks/ui/bookmark_actions.hpp"
#include "controller_fixture.hpp"
#include "platform/single_instance.hpp"

namespace spiral::testing {
namespace {

using std::chrono::milliseconds;

// Keeps the links it is handed instead of presenting anything, so a test can count them and read
// each one back.
class RecordingShareSheet final : public LinkShareSheet {
public:
    std::vector<QString> links;
    void shareLink(const QString& link, QWidget*) override { links.push_back(link); }
};

// Builds a view 0.02 wide and 0.0125 high around centreX: a centre of -0.74 gives x from about
// -0.75 to -0.73. The single-colour palette and the glow are there so that a bookmark carries more
// than its bounds when it is stored or shared.
Bookmark sampleBookmark(const std::string& name, double centreX) {
    Bookmark b;
    b.name = name;
    b.xmin = centreX - 0.01;
    b.xmax = centreX + 0.01;
    b.ymin = 0.12;
    b.ymax = 0.1325;
    b.paletteColors.colors = ColorTable(256, aColor{0.2, 0.4, 0.8});
    b.effects.glowEnabled = true;
    return b;
}

std::vector<std::string> namesOf(const std::vector<Bookmark>& list) {
    std::vector<std::string> out;
    for (const Bookmark& b : list) out.push_back(b.name);
    return out;
}

class BookmarksWiring : public BuiltControllerFixture {
protected:
    RecordingShareSheet sheet;
    LinkShareSheet* shareSheet() override { return &sheet; }

    // The browser exists before it is first opened; tests read its model while isOpen() is still
    // false.
    BookmarksBrowser& browser() { return *controller->bookmarks().browser(); }
    BookmarkGridModel& model() { return *browser().model(); }
    // Lets every fade run to its end.
    void fade() {
        // Time passes on the test's scheduler, not on the wall clock. The events that this leaves
        // queued are then delivered, so callers see the finished state.
        scheduler.advance(milliseconds(400));
        QCoreApplication::processEvents();
    }
    void openBrowser() {
        controller->bookmarks().showBrowser();
        fade();
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on unless it
        // checks for the failure itself.
        ASSERT_TRUE(browser().isOpen());
    }
    std::vector<std::string> sectionTitles() {
        std::vector<std::string> out;
        for (const BookmarkSection& section : model().sections()) out.push_back(section.title);
        return out;
    }
    // Reads the library afresh on each call, so it shows what was really stored and not what the
    // window has cached.
    std::vector<std::string> storedNames() { return namesOf(controller->bookmarks().library().load()); }
    // The user's section of the browser, by name; empty without one.
    std::vector<std::string> mineInBrowser() {
        const auto& sections = model().sections();
        // The user's section, when there is one, stands before the built-in one, so looking at the
        // front is enough.
        if (sections.empty() || sections.front().title != "Mine") return {};
        return namesOf(sections.front().bookmarks);
    }
    // Writes straight to the library, past the window's own actions, which is why the lists have
    // to be reloaded afterwards. It does not make a bookmark the current one.
    void store(const std::vector<Bookmark>& bookmarks) {
        for (const Bookmark& b : bookmarks) ASSERT_TRUE(controller->bookmarks().library().save(b));
        controller->bookmarks().reloadBookmarks();
    }
    // The label holds rich text. Going through a document strips the markup and turns line breaks
    // into "\n", which lets tests check where the first line ends.
    QString sidebarStatus() {
        QTextDocument document;
        document.setHtml(controller->rootView()->bookmarksStatusLabel->text());
        return document.toPlainText();
    }
    // Runs the card menu's entry that starts with `title`.
    void runMenuEntry(const QModelIndex& card, const QString& title) {
        // The menu is owned here and lives until the triggered action has run. Only the first
        // entry that matches is triggered, and finding none fails the test.
        std::unique_ptr<QMenu> menu = browser().makeBookmarkMenu(card);
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(title)) {
                action->trigger();
                return;
            }
        }
        FAIL() << "no menu entry " << title.toStdString();
    }
};

TEST_F(BookmarksWiring, StartUpFillsTheListsAndTheUserSectionAppearsWithTheFirstBookmark) {
    EXPECT_TRUE(s().names.userBookmarksCache.empty());
    // A lower bound, so adding built-in bookmarks does not break the test.
    EXPECT_GE(s().names.builtInBookmarksCache.size(), 10u);
    EXPECT_EQ(sectionTitles(), (std::vector<std::string>{"Built-in"}));
    EXPECT_FALSE(browser().isOpen());

    store({sampleBookmark("Alpha", -0.74)});
    EXPECT_EQ(namesOf(s().names.userBookmarksCache), (std::vector<std::string>{"Alpha"}));
    EXPECT_EQ(sectionTitles(), (std::vector<std::string>{"Mine", "Built-in"}));
}

TEST_F(BookmarksWiring, SavingTheCurrentViewStoresItMarksItAndNamesItInBothStatusLines) {
    openBrowser();
    QTest::mouseClick(browser().saveButton(), Qt::LeftButton);
    ASSERT_TRUE(alerts.currentPrompt());
    EXPECT_EQ(alerts.currentPrompt()->title, QStringLiteral("Save Current Location"));
    // The blanks around the typed name must be trimmed: "  Deep Spiral " is stored as "Deep
    // Spiral".
    ASSERT_TRUE(alerts.confirmPrompt(QStringLiteral("  Deep Spiral ")));

    const std::vector<Bookmark> stored = controller->bookmarks().library().load();
    ASSERT_EQ(namesOf(stored), (std::vector<std::string>{"Deep Spiral"}));
    const Viewport& v = s().nav.current;
    // The comparison is exact, so the bounds must pass through the store without losing a digit.
    EXPECT_EQ((Viewport{stored[0].xmin, stored[0].xmax, stored[0].ymin, stored[0].ymax}), v);
    EXPECT_EQ(s().names.currentBookmarkName, "Deep Spiral");
    EXPECT_EQ(mineInBrowser(), (std::vector<std::string>{"Deep Spiral"}));
    // With a first bookmark saved, section 0 is the user's and no longer the built-in one, so this
    // is the new card.
    EXPECT_TRUE(model().cardIndex(0, 0).data(BookmarkCardRole::marked).toBool());
    EXPECT_TRUE(browser().statusText().contains(QStringLiteral("Deep Spiral")));
    // The line break in the expected text shows that the name fills the whole first line and is
    // not merely the start of a longer one.
    EXPECT_TRUE(sidebarStatus().startsWith(QStringLiteral("Deep Spiral\n")));

    // The same name again is kept apart, not overwritten.
    QTest::mouseClick(browser().saveButton(), Qt::LeftButton);
    // A taken name gets a number after it, and the numbered name becomes the current one, since
    // that is the bookmark just saved.
    ASSERT_TRUE(alerts.confirmPrompt(QStringLiteral("Deep Spiral")));
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Deep Spiral", "Deep Spiral (1)"}));
    EXPECT_EQ(s().names.currentBookmarkName, "Deep Spiral (1)");
}

// Mean difference of the colour channels of two RGBA pictures of one size, 0...1.
double meanChannelDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // This check does not stop the function, so the loop below is bounded by the shorter picture
    // and stays within both.
    EXPECT_EQ(a.size(), b.size());
    double sum = 0;
    size_t count = 0;
    // Steps over whole pixels of four bytes and leaves out the fourth, alpha. One pixel that
    // differs by 255 in red alone gives 255 / (255 * 3), a third.
    for (size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4) {
        for (size_t c = 0; c < 3; ++c) sum += std::abs(int(a[i + c]) - int(b[i + c]));
        count += 3;
    }
    // With nothing to compare the result is 1.0, the greatest difference, so a check for likeness
    // cannot pass on empty pictures.
    return count == 0 ? 1.0 : sum / (255.0 * double(count));
}

TEST_F(BookmarksWiring, ABookmarkSavedUnderAStretchedShiftedPaletteComesBackAsItWasSaved) {
    // A palette whose bands are easy to tell apart, stretched twice and shifted a quarter.
    ColorTable palette;
    for (int k = 0; k < 256; ++k) {
        // t runs from 0 to 255/256: red rises, blue falls and green swings through one full wave,
        // so a band in the wrong place shows up as a wrong colour.
        const double t = k / 256.0;
        palette.push_back(aColor{t, 0.5 + 0.5 * std::sin(6.283185307179586 * t), 1 - t});
    }
    s().coloring.colorTable = palette;
    // A bookmark that brought back the table but lost the stretch or the shift would put the bands
    // elsewhere, and the picture comparison at the end would notice.
    s().coloring.frequency = 2.0;
    s().coloring.cycleOffset = 0.25;
    s().nav.current = Viewport{-0.7445, -0.7425, 0.1305, 0.13175};
    controller->render();
    // The picture may only be read once rendering has finished; otherwise the bytes could belong
    // to an earlier or half-done one.
    ASSERT_TRUE(settle());
    const std::vector<uint8_t> saved = pictureBytes();

    controller->bookmarks().actions().promptSaveCurrentBookmark();
    ASSERT_TRUE(alerts.confirmPrompt(QStringLiteral("Bands")));
    // Moving away first makes the final comparison mean something: without it, a bookmark that
    // restored nothing would still leave the same picture on screen.
    controller->resetView();
    ASSERT_TRUE(settle());
    ASSERT_GT(meanChannelDifference(saved, pictureBytes()), 0.05) << "the default view must look different";

    const std::vector<Bookmark> stored = controller->bookmarks().library().load();
    ASSERT_EQ(namesOf(stored), (std::vector<std::string>{"Bands"}));
    controller->applyBookmark(stored.front());
    ASSERT_TRUE(settle());
    // Only the 256-colour snapshot's resampling and its bytes separate the two.
    EXPECT_LT(meanChannelDifference(saved, pictureBytes()), 0.01);
}

// One choice from a card's menu and the state it must leave. storedAfter lists the names in the
// expected order, and an empty currentAfter means that no bookmark is current any more.
struct MenuCase {
    const char* name;
    QString entry;         // the card menu's entry
    QString answer;        // typed into the prompt, or the alert button chosen
    bool isPrompt;
    std::vector<std::string> storedAfter;
    std::optional<std::string> currentAfter;  // "Alpha" was current before
};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class BookmarkMenuThroughTheWindow : public BookmarksWiring, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(BookmarkMenuThroughTheWindow, ReachesTheStoreAndReloadsTheLists) {
    const MenuCase& c = GetParam();
    store({sampleBookmark("Alpha", -0.74), sampleBookmark("Beta", -0.75)});
    // Set by hand because store() leaves the current name alone. The menu then acts on the current
    // bookmark, which is where rename and delete must also change the name.
    s().names.currentBookmarkName = "Alpha";
    openBrowser();
    // This card is Alpha: the user's section comes first and Alpha is first in it. Renaming it to
    // Zeta must therefore leave Beta, Zeta, with Zeta last.
    runMenuEntry(model().cardIndex(0, 0), c.entry);
    if (c.isPrompt) {
        ASSERT_TRUE(alerts.confirmPrompt(c.answer));
    } else {
        ASSERT_TRUE(alerts.choose(c.answer));
    }
    // The same list is checked in three places: the file, the window's cache and the browser's
    // model. A missing reload would leave the last two behind the first.
    EXPECT_EQ(storedNames(), c.storedAfter);
    EXPECT_EQ(namesOf(s().names.userBookmarksCache), c.storedAfter);
    EXPECT_EQ(mineInBrowser(), c.storedAfter);
    EXPECT_EQ(s().names.currentBookmarkName, c.currentAfter);
    const QString status = sidebarStatus();
    // Without a current bookmark, as after deleting Alpha, the sidebar has to begin with
    // "Unsaved".
    EXPECT_TRUE(status.startsWith(c.currentAfter ? QString::fromStdString(*c.currentAfter) : QStringLiteral("Unsaved")))
        << status.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BookmarkMenuThroughTheWindow,
    ::testing::Values(
        MenuCase{"duplicate", QStringLiteral("Duplicate"), QStringLiteral("Alpha again"), true,
                 {"Alpha", "Alpha again", "Beta"}, "Alpha"},
        MenuCase{"rename", QStringLiteral("Rename"), QStringLiteral("Zeta"), true, {"Beta", "Zeta"}, "Zeta"},
        MenuCase{"delete", QStringLiteral("Delete"), QStringLiteral("Delete"), false, {"Beta"}, std::nullopt},
        MenuCase{"delete cancelled", QStringLiteral("Delete"), QStringLiteral("Cancel"), false, {"Alpha", "Beta"},
                 "Alpha"}),
    [](const ::testing::TestParamInfo<MenuCase>& p) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "delete
        // cancelled" becomes "delete_cancelled".
        std::string name = p.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(BookmarksWiring, SharingOffersALinkThatReadsBackToTheCard) {
    store({sampleBookmark("Alpha", -0.74)});
    openBrowser();
    runMenuEntry(model().cardIndex(0, 0), QStringLiteral("Share"));
    ASSERT_EQ(sheet.links.size(), 1u);
    const std::optional<Bookmark> back = bookmarkFromShareLink(sheet.links[0].toStdString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Alpha");
    // The centre -0.74 less 0.01 gives -0.75. Equality is exact, so the link must write its
    // numbers with enough digits to read back the same.
    EXPECT_EQ(back->xmin, -0.75);
    EXPECT_EQ(back->ymax, 0.1325);
    EXPECT_TRUE(back->effects.glowEnabled);
}

TEST_F(BookmarksWiring, AChangeToAnUnreadableStoreIsRefusedAndTheFileKept) {
    const QString path = controller->bookmarks().library().filePath();
    // JSON that breaks off before a value, so it cannot be parsed, yet it still holds a name the
    // user would not want to lose.
    const QByteArray damaged = "[{\"name\": \"Kept\", \"xmin\": ";
    {
        // The inner block closes the file, which flushes the bytes to disk before the reload reads
        // them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    controller->bookmarks().reloadBookmarks();
    EXPECT_TRUE(s().names.userBookmarksCache.empty());
    // The browser says so and names the file, instead of "No saved bookmarks yet".
    openBrowser();
    const QLabel* note = browser().mineNoteLabel();
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Your bookmarks file \u201C") + path +
                                        QStringLiteral("\u201D could not be read")))
        << note->text().toStdString();
    // The prompt still appears for a damaged store; the refusal comes only once the name is
    // confirmed and the save is tried.
    controller->bookmarks().actions().promptSaveCurrentBookmark();
    ASSERT_TRUE(alerts.confirmPrompt(QStringLiteral("New")));
    ASSERT_TRUE(alerts.currentAlert());
    EXPECT_EQ(alerts.currentAlert()->title, QStringLiteral("Couldn't Save"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte: the failed save must not have rewritten, shortened or repaired the
    // file.
    EXPECT_EQ(file.readAll(), damaged);
    // The name becomes current only after a successful save.
    EXPECT_FALSE(s().names.currentBookmarkName);

    // Moved away, the store starts afresh and the usual hint is back.
    file.close();
    // The file is closed before this because some platforms refuse to rename an open one. After
    // the move there is no file at all, which counts as an empty store and not as an unreadable
    // one.
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".damaged")));
    controller->bookmarks().reloadBookmarks();
    EXPECT_EQ(note->text(), bookmarksMineNoteText());
}

TEST_F(BookmarksWiring, AClickAppliesOnceAndADoubleClickAppliesOnceAndCloses) {
    openBrowser();
    const int builtInSection = 0;  // no bookmarks of the user's yet
    const QModelIndex first = model().cardIndex(builtInSection, 0);
    // A copy, so the expected values stay put whatever the model does with its sections during the
    // clicks.
    const Bookmark firstBookmark = model().sections()[builtInSection].bookmarks[0];
    // The baseline for counting: applying a bookmark must raise the generation by exactly one, so
    // a second render for the same click would be caught.
    const uint64_t generation = controller->renderGeneration();

    // Item views take mouse input on their viewport, and visualRect() gives its answer in the
    // viewport's coordinates.
    QTest::mouseClick(browser().grid()->viewport(), Qt::LeftButton, {},
                      browser().grid()->visualRect(first).center());
    EXPECT_EQ(controller->renderGeneration(), generation + 1);
    EXPECT_EQ(s().names.currentBookmarkName, firstBookmark.name);
    EXPECT_EQ(s().nav.zoomHistory.size(), 1u);
    const Bookmark& f = firstBookmark;
    EXPECT_EQ(s().nav.current, (Viewport{f.xmin, f.xmax, f.ymin, f.ymax}));
    EXPECT_TRUE(browser().statusText().contains(QString::fromStdString(firstBookmark.name)));
    EXPECT_TRUE(first.data(BookmarkCardRole::marked).toBool());
    ASSERT_TRUE(settle());
    fade();
    EXPECT_TRUE(browser().isOpen());

    // Sets the double click below well apart from the single click above on the test's clock.
    clock.advance(std::chrono::seconds(2));
    const QModelIndex second = model().cardIndex(builtInSection, 1);
    const QPoint at = browser().grid()->visualRect(second).center();
    // A double click begins with an ordinary click, which already applies the card. The rest of
    // the sequence may only close the browser: the generation goes from +1 to +2 and the zoom
    // history from one entry to two.
    QTest::mouseClick(browser().grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(browser().grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(browser().grid()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(controller->renderGeneration(), generation + 2);
    EXPECT_EQ(s().nav.zoomHistory.size(), 2u);
    fade();
    EXPECT_FALSE(browser().isOpen());
}

TEST_F(BookmarksWiring, TheKeyboardMovesAppliesAndAsksBeforeDeleting) {
    store({sampleBookmark("Alpha", -0.74), sampleBookmark("Beta", -0.75)});
    controller->rootView()->activateWindow();
    // A widget has keyboard focus only in an active window, so the focus check below depends on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(controller->rootView()));
    openBrowser();
    QWidget* grid = browser().grid();
    ASSERT_TRUE(grid->hasFocus());
    // Starts on Alpha, so one step to the right lands on Beta, the card that Return applies and
    // Delete asks about.
    browser().grid()->setCurrentIndex(model().cardIndex(0, 0));
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(s().names.currentBookmarkName, "Beta");
    ASSERT_TRUE(settle());

    QTest::keyClick(grid, Qt::Key_Delete);
    ASSERT_TRUE(alerts.currentAlert());
    EXPECT_EQ(alerts.currentAlert()->title, QStringLiteral("Delete \u201CBeta\u201D?"));
    ASSERT_TRUE(alerts.choose(QStringLiteral("Delete")));
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Alpha"}));
    // The deleted bookmark was the current one, so its name has to go as well.
    EXPECT_FALSE(s().names.currentBookmarkName);
    EXPECT_TRUE(browser().isOpen());
}

TEST_F(BookmarksWiring, ABookmarkThatCannotBeShownChangesNothingAndSaysWhy) {
    // A copy of the whole state from before the attempts, to show at the end that none of them
    // left a trace.
    const ExplorerState before = s();
    const uint64_t generation = controller->renderGeneration();
    struct Case {
        // Added to xmin, which is about -0.76 for the sample. Only the width is spoilt; the height
        // stays valid.
        double widthPastXmin;
        QString why;
    };
    // Doubles near -0.76 lie about 1.1e-16 apart, so adding 2e-16 still gives an xmax above xmin:
    // that view has an area and must be refused for its depth instead. NaN fails every ordering
    // comparison and needs its own reason, not the one for an empty area.
    const Case cases[] = {{0.0, QStringLiteral("its bounds enclose no area")},
                          {-0.01, QStringLiteral("its bounds enclose no area")},
                          {2e-16, QStringLiteral("it is zoomed in deeper than the explorer can go")},
                          {std::numeric_limits<double>::quiet_NaN(), QStringLiteral("its position is not a finite number")},
                          {40.0, QStringLiteral("it lies far outside the part of the plane the explorer shows")}};
    for (const Case& c : cases) {
        Bookmark b = sampleBookmark("Flat", -0.75);
        b.xmax = b.xmin + c.widthPastXmin;
        controller->applyBookmark(b);
        ASSERT_TRUE(alerts.currentAlert()) << c.why.toStdString();
        EXPECT_EQ(alerts.currentAlert()->title, QStringLiteral("Couldn't Open Bookmark"));
        EXPECT_EQ(alerts.currentAlert()->message, QStringLiteral("\u201CFlat\u201D can't be shown: ") + c.why + ".");
        // Dismissed in each round, so the alert seen in the next round is that round's own.
        ASSERT_TRUE(alerts.choose(QStringLiteral("OK")));
    }
    EXPECT_EQ(controller->renderGeneration(), generation);
    EXPECT_EQ(s().nav.current, before.nav.current);
    EXPECT_TRUE(s().nav.zoomHistory.empty());
    EXPECT_EQ(s().coloring.colorTable, before.coloring.colorTable);
    EXPECT_FALSE(s().names.currentBookmarkName);
}

TEST_F(BookmarksWiring, AStoredCardThatCannotBeShownSaysWhyWhenClicked) {
    Bookmark odd = sampleBookmark("Hand Edited", -0.75);
    // The sum of the two bounds, 2.7e308, is beyond the largest double of about 1.8e308 and
    // becomes infinite, so testing the bounds one by one would not catch this view.
    odd.xmin = 1e308;
    odd.xmax = 1.7e308;  // both finite, the centre is not
    store({odd});
    openBrowser();
    const uint64_t generation = controller->renderGeneration();
    const QModelIndex card = model().cardIndex(0, 0);
    // The store and the grid both take such a bookmark; the refusal comes only when it is applied.
    ASSERT_EQ(model().bookmarkAt(card)->name, "Hand Edited");
    QTest::mouseClick(browser().grid()->viewport(), Qt::LeftButton, {}, browser().grid()->visualRect(card).center());
    ASSERT_TRUE(alerts.currentAlert());
    EXPECT_EQ(alerts.currentAlert()->title, QStringLiteral("Couldn't Open Bookmark"));
    EXPECT_EQ(alerts.currentAlert()->message,
              QStringLiteral("\u201CHand Edited\u201D can't be shown: its position is not a finite number."));
    EXPECT_EQ(controller->renderGeneration(), generation);
    EXPECT_FALSE(s().names.currentBookmarkName);
    EXPECT_TRUE(browser().isOpen());
    ASSERT_TRUE(alerts.choose(QStringLiteral("OK")));
}

// A way to open a page, the check that it is open, and the title its Escape command must carry
// meanwhile.
struct OpenCase {
    const char* name;
    std::function<void(MacViewController&)> open;
    std::function<bool(MacViewController&)> isOpen;
    QString escapeTitle;
};

TEST_F(BookmarksWiring, EachWayInOpensItsPageAndEscapeOrCloseShutsIt) {
    controller->rootView()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(controller->rootView()));
    MainLayout& chrome = *controller->rootView();
    FullScreenChrome& fullScreen = *controller->fullScreen().chrome();
    auto browserOpen = [](MacViewController& c) { return c.bookmarks().browser()->isOpen(); };
    auto overlayOpen = [](MacViewController& c) { return c.bookmarks().explanations()->isOpen(); };
    const OpenCase cases[] = {
        {"EXPAND", [&](MacViewController&) { QTest::mouseClick(chrome.bookmarksExpandButton, Qt::LeftButton); },
         browserOpen, QStringLiteral("Close Bookmarks")},
        {"full-screen tag", [&](MacViewController& c) {
             // The tag belongs to the full-screen chrome, so full screen is entered first; the end
             // of the loop leaves it again for the next case.
             c.fullScreen().toggle();
             fullScreen.fullScreenBookmarksTag->onTap();
         },
         browserOpen, QStringLiteral("Close Bookmarks")},
        {"explanations link",
         [&](MacViewController&) { QTest::mouseClick(chrome.bookmarksExplanationsLink, Qt::LeftButton); },
         overlayOpen, QStringLiteral("Close Bookmarks Explanations")},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Auto is switched on so that its switching off can be seen. Each page opened turns it
        // off, so this toggle turns it on again in the next round.
        controller->toggleAuto();
        ASSERT_TRUE(s().modes.autoEnabled);
        c.open(*controller);
        fade();
        EXPECT_TRUE(c.isOpen(*controller));
        EXPECT_FALSE(s().modes.autoEnabled);
        // The open page's own command must stand first in the list, so that Escape closes the page
        // before it does anything else.
        const std::vector<KeyCommand> commands = controller->keyCommands();
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(QString::fromStdString(commands.front().title), c.escapeTitle);

        // The key goes to whatever has the focus, as a real key press would, and to the window
        // itself when nothing has it.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : controller->rootView(), Qt::Key_Escape);
        fade();
        EXPECT_FALSE(c.isOpen(*controller));
        if (s().modes.isChromeHidden) controller->fullScreen().toggle();
    }
    // The close buttons do the same.
    openBrowser();
    QTest::mouseClick(browser().closeButton(), Qt::LeftButton);
    fade();
    EXPECT_FALSE(browser().isOpen());
    controller->bookmarks().showExplanations();
    fade();
    QTest::mouseClick(controller->bookmarks().explanations()->closeButton(), Qt::LeftButton);
    fade();
    EXPECT_FALSE(controller->bookmarks().explanations()->isOpen());
}

TEST_F(BookmarksWiring, OpenCloseOpenInOneTurnEndsVisible) {
    // No time passes between the three calls, so the hide is still under way when the second show
    // comes. Its ending must not take the reopened page away.
    controller->bookmarks().showBrowser();
    controller->bookmarks().hideBrowser();
    controller->bookmarks().showBrowser();
    fade();
    EXPECT_TRUE(browser().isOpen());
    EXPECT_EQ(controller->keyCommands().front().title, "Close Bookmarks");
}

// The two roads a link travels: the first argument of a launch, and a later launch
// handing its link to the running window over the single-instance socket.
enum class Road { launch, running };

// Unlike the tests above, this one builds its window itself, because the launch road has to hand
// over the link before the window is shown.
class LinkRoads : public ControllerFixture, public ::testing::WithParamInterface<Road> {
protected:
    // A member, so the listening side outlives deliver() and is still there for the rest of the
    // test.
    std::unique_ptr<SingleInstance> running;

    void TearDown() override {
        // Lets a render started by the link finish before the base class takes the controller
        // down.
        EXPECT_TRUE(settle());
        ControllerFixture::TearDown();
    }
    // Builds the window and sends `link` along this test's road, then waits for an alert.
    void deliver(const QString& link) {
        if (GetParam() == Road::launch) {
            buildTiny(/*showIt=*/false);
            // The first entry stands for the program's name, as in a real argument list, and the
            // link follows it. It is only set aside here and opened once the window appears.
            controller->setPendingIncomingURL(launchLinkFromArguments({QStringLiteral("spiralmonger"), link}));
            controller->rootView()->show();
        } else {
            buildTiny();
            ASSERT_TRUE(QTest::qWaitFor([this] { return controller->hasAppeared(); }, 5000));
            ASSERT_TRUE(settle());
            // A fresh name for each run keeps tests running side by side, or a running copy of the
            // program, from answering on the same socket.
            const QString server = QStringLiteral("spiral-test-") + QUuid::createUuid().toString(QUuid::Id128);
            running = std::make_unique<SingleInstance>(server);
            // The first to claim the name becomes the primary; it has no link of its own to pass
            // on.
            ASSERT_EQ(running->claim(QString()), SingleInstance::Role::primary);
            // Connected before the second claim, so the link cannot arrive while nobody is
            // listening.
            QObject::connect(running.get(), &SingleInstance::linkReceived, controller.get(),
                             &MacViewController::openIncomingURL);
            // Plays the second launch within the same process: finding the name taken, it passes
            // its link over and reports itself as secondary.
            SingleInstance later(server);
            ASSERT_EQ(later.claim(link), SingleInstance::Role::secondary);
        }
        // Waiting also runs the event loop, which the hand-over and the window's appearance both
        // need in order to get through.
        ASSERT_TRUE(QTest::qWaitFor([this] { return alerts.currentAlert().has_value(); }, 5000));
    }
};

TEST_P(LinkRoads, ALinkOpensItsViewAndOffersToKeepIt) {
    Bookmark sent = sampleBookmark("From a Friend", -0.7435);
    sent.soundEnabled = true;  // asks for sound: never switched on by the link itself
    ASSERT_NO_FATAL_FAILURE(deliver(QString::fromStdString(*shareURL(sent))));

    // The view and its name are in place while the offer is still unanswered; the answer decides
    // only whether the bookmark is stored.
    EXPECT_EQ(s().nav.current, (Viewport{sent.xmin, sent.xmax, sent.ymin, sent.ymax}));
    EXPECT_EQ(s().names.currentBookmarkName, "From a Friend");
    EXPECT_TRUE(s().coloring.effects.glowEnabled);
    EXPECT_FALSE(s().modes.soundEnabled);
    EXPECT_EQ(alerts.currentAlert()->title, QStringLiteral("Add Bookmark?"));
    ASSERT_TRUE(alerts.choose(QStringLiteral("Add")));
    EXPECT_EQ(namesOf(controller->bookmarks().library().load()), (std::vector<std::string>{"From a Friend"}));
    EXPECT_EQ(namesOf(s().names.userBookmarksCache), (std::vector<std::string>{"From a Friend"}));
}

// Whatever the reader takes, the hand-over carries: the longest name the writer keeps,
// then padding up to the reader's cap.
TEST_P(LinkRoads, ALinkAsLongAsTheReaderTakesArrivesWhole) {
    // A name of 10,001 characters, with a line separator in the middle. The expected result holds
    // only the letter n, so the cut must fall before the separator.
    const Bookmark sent = sampleBookmark(std::string(5000, 'n') + "\u2028" + std::string(5000, 'm'), -0.7435);
    std::string link = *shareURL(sent) + "&pad=";
    // The link has to be shorter than the cap here, or the resize below would cut off real content
    // instead of adding padding.
    ASSERT_LT(link.size(), kMaxShareLinkBytes);
    // Fills the pad item up to exactly the cap, the longest link the reader accepts.
    link.resize(kMaxShareLinkBytes, 'p');
    ASSERT_NO_FATAL_FAILURE(deliver(QString::fromStdString(link)));
    EXPECT_EQ(alerts.currentAlert()->title, QStringLiteral("Add Bookmark?"));
    EXPECT_EQ(s().names.currentBookmarkName, std::string(kMaxSharedNameLength, 'n'));
    EXPECT_EQ(s().nav.current, (Viewport{sent.xmin, sent.xmax, sent.ymin, sent.ymax}));
    ASSERT_TRUE(alerts.choose(QStringLiteral("Cancel")));
}

INSTANTIATE_TEST_SUITE_P(Both, LinkRoads, ::testing::Values(Road::launch, Road::running),
                         [](const ::testing::TestParamInfo<Road>& p) {
                             return std::string(p.param == Road::launch ? "launch" : "running");
                         });

TEST_F(BookmarksWiring, ALinkArrivingWhileTheBrowserIsOpenShowsInItsStatusLine) {
    // The link is given to the controller directly, by neither road, so the test itself waits for
    // the window to have appeared.
    ASSERT_TRUE(QTest::qWaitFor([this] { return controller->hasAppeared(); }, 5000));
    openBrowser();
    controller->openIncomingURL(QString::fromStdString(*shareURL(sampleBookmark("Postcard", -0.74))));
    // Checked without letting time pass and before the offer is answered: the status line must
    // follow the new view at once.
    EXPECT_TRUE(browser().statusText().contains(QStringLiteral("Postcard"))) << browser().statusText().toStdString();
    EXPECT_TRUE(browser().isOpen());
    ASSERT_TRUE(alerts.choose(QStringLiteral("Add")));
    EXPECT_EQ(mineInBrowser(), (std::vector<std::string>{"Postcard"}));
    EXPECT_TRUE(model().cardIndex(0, 0).data(BookmarkCardRole::marked).toBool());
}

TEST_F(BookmarksWiring, ALinkToAViewThatCannotBeShownIsRefusedWithAMessageAndNoOffer) {
    ASSERT_TRUE(QTest::qWaitFor([this] { return controller->hasAppeared(); }, 5000));
    const uint64_t generation = controller->renderGeneration();
    // The link starts out valid and keeps its name, so the message can still say which bookmark is
    // refused.
    std::string link = *shareURL(sampleBookmark("Overflow", -0.74));
    link += "&xmin=1e308&xmax=1.7e308";  // the last value of an item wins
    controller->openIncomingURL(QString::fromStdString(link));
    ASSERT_TRUE(alerts.currentAlert());
    EXPECT_EQ(alerts.currentAlert()->title, QStringLiteral("Couldn't Open Link"));
    EXPECT_EQ(alerts.currentAlert()->message,
              QStringLiteral("\u201COverflow\u201D can't be shown: its position is not a finite number."));
    ASSERT_TRUE(alerts.choose(QStringLiteral("OK")));
    // The refusal must stand alone: no "Add Bookmark?" may be waiting behind it for a view that
    // cannot be opened.
    EXPECT_FALSE(alerts.currentAlert()) << "nothing to add";
    EXPECT_EQ(controller->renderGeneration(), generation);
    EXPECT_TRUE(s().nav.zoomHistory.empty());
    EXPECT_FALSE(s().names.currentBookmarkName);
}

TEST_F(BookmarksWiring, ALinkIsReadAsWrittenSoAnUpperCaseHostIsRefused) {
    std::string link = *shareURL(sampleBookmark("Shouted", -0.74));
    // The bookmark's name does not contain this word, so the search finds the host. The
    // replacement has the same eight letters, so case is the only difference.
    const size_t host = link.find("bookmark");
    link.replace(host, 8, "BOOKMARK");
    ASSERT_TRUE(QTest::qWaitFor([this] { return controller->hasAppeared(); }, 5000));
    controller->openIncomingURL(QString::fromStdString(link));
    EXPECT_FALSE(s().names.currentBookmarkName);
    EXPECT_TRUE(s().nav.zoomHistory.empty());
    // The link is dropped without a message, unlike one that reads well but leads to a view that
    // cannot be shown.
    EXPECT_FALSE(alerts.currentAlert());
}

}  // namespace
}  // namespace spiral::testing
