// The palettes as the window shows them: the sidebar list and the browser read the store in a
// temporary folder, clicks apply and mark, the actions reach the folder and the views follow.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <QTest>

#include "explorer/command_table.hpp"
#include "app/components/palette_feature.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/full_screen_chrome.hpp"
#include "widgets/grid/card_grid_view.hpp"
#include "explorer/key_commands.hpp"
#include "app/components/full_screen_mode.hpp"
#include "controller_fixture.hpp"
#include "palettes/ui/palette_explanations_overlay.hpp"
#include "palettes/palette_library.hpp"
#include "palettes/ui/palette_browser.hpp"
#include "palettes/ui/palette_card.hpp"
#include "palettes/ui/palette_grid_model.hpp"
#include "palettes/ui/palette_list_view.hpp"

namespace spiral::testing {
namespace {

// What Escape runs now: the first of the commands the keyboard offers, when it is an Escape one.
std::optional<CommandId> escapeCommand(const MacViewController& controller) {
    // The list comes back by value and can be empty, so front() is read only after the empty
    // check. A first command that is not an Escape one gives nullopt, which lets the tests compare
    // against a CommandId or against nothing.
    const std::vector<KeyCommand> commands = controller.keyCommands();
    if (commands.empty() || !commands.front().isEscape()) return std::nullopt;
    return commands.front().action;
}

// Builds 256 colours whose components are whole numbers over 255. The seed turns only the red
// channel: with seed 1, entry 0 has red 1/255 and entry 255 wraps to 0. Green falls from 1 to 0
// and blue climbs in steps of 3, wrapping at 256 (entry 86 gives 258 % 256 = 2). Different seeds
// below 256 therefore give different tables, and a table read back from the folder can be compared
// exactly.
ColorTable ramp(int seed) {
    ColorTable colors;
    for (int k = 0; k < 256; ++k) colors.push_back({((k + seed) % 256) / 255.0, (255 - k) / 255.0, ((k * 3) % 256) / 255.0});
    return colors;
}

// Keeps the order of the palettes, so comparing the result also checks the order. Tests that care
// only about the set wrap it in sorted().
QStringList names(const std::vector<SavedPalette>& palettes) {
    QStringList out;
    for (const SavedPalette& p : palettes) out << p.name;
    return out;
}

// Takes the list by value, so the caller's copy keeps its order.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

class PalettesInWindow : public ControllerFixture {
protected:
    // The user's palettes are in the folder before the window is built.
    void buildWith(const QStringList& userNames) {
        // A library of its own on the same folder writes the files first, so the window finds them
        // when it is built. Names are saved in the given order with seeds from 1, so the first
        // name holds ramp(1) and the second ramp(2).
        PaletteLibrary library(paletteDir.path());
        int seed = 1;
        for (const QString& name : userNames) ASSERT_TRUE(library.save(name, ramp(seed++)));
        buildTiny();
        ASSERT_TRUE(settle());
    }
    void TearDown() override {
        // EXPECT and not ASSERT: a fatal failure would return here and skip the base TearDown.
        EXPECT_TRUE(settle());
        ControllerFixture::TearDown();
    }

    // These accessors dereference without a check, so a test calls buildWith() before using them.
    PaletteFeature& feature() { return controller->palettes(); }
    PaletteBrowser& browser() { return *feature().browser(); }
    PaletteListView& list() { return *feature().listView(); }
    // Appends the extension to the name as given. Pass the name as it is stored, "Night-Sky" and
    // not the typed "Night/Sky".
    QString fileIn(const QString& name) { return paletteDir.filePath(name + QStringLiteral(".map")); }

    QStringList sectionTitles() {
        QStringList out;
        for (const PaletteSection& section : browser().model()->sections()) out << section.title;
        return out;
    }
    // Reads the marks of section 0 of the sidebar list, one entry per card in row order. User
    // palettes come first there, so entry 0 is the first user palette, or the first built-in one
    // when the folder is empty.
    std::vector<bool> listMarks() {
        std::vector<bool> marks;
        PaletteGridModel& model = *list().paletteModel();
        for (int row = 0; row < model.rowCount(model.index(0, 0)); ++row) {
            marks.push_back(model.cardIndex(0, row).data(PaletteCardRole::marked).toBool());
        }
        return marks;
    }
    // Clicks a card of a grid where it is on screen.
    void clickCard(CardGridView& grid, const QModelIndex& index) {
        // Scrolling has to come first: visualRect() depends on the scroll position, and a card
        // outside the viewport could not be hit. The rectangle is in viewport coordinates, so the
        // click goes to the viewport and not to the grid.
        grid.scrollTo(index);
        const QPoint at = grid.visualRect(index).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void openBrowser() {
        controller->palettes().showBrowser();
        // Moves the fixture's scheduler on by 400 ms instead of sleeping, then lets Qt deliver
        // what is pending, so the tests act on a browser that has had time to open.
        scheduler.advance(std::chrono::milliseconds(400));
        QCoreApplication::processEvents();
    }
};

// One user folder and what the views make of it: user is the order of saving, sortedUser the order
// expected back, titles the browser's sections, and note whether the label about the user's own
// palettes shows.
struct SectionCase {
    const char* name;
    QStringList user;
    QStringList sortedUser;
    QStringList titles;
    bool note;
};

// GoogleTest finds this overload by the argument's namespace and prints a failing case by its name
// instead of dumping its bytes.
void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }

class PaletteSections : public PalettesInWindow, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(PaletteSections, TheListShowsTheUserPalettesFirstAndTheBrowserHasSections) {
    const SectionCase& c = GetParam();
    buildWith(c.user);
    const std::vector<SavedPalette>& builtIn = feature().builtInPalettes();
    // A lower bound and not an exact count, so adding a built-in palette does not break the test.
    ASSERT_GE(builtIn.size(), 20u);
    // The store's order: file-browser order for the user's, code points for the built-ins.
    EXPECT_EQ(names(feature().userPalettes()), c.sortedUser);
    // The sidebar model has a single section holding both kinds. For the case "four" it has 4 rows
    // more than there are built-in palettes.
    PaletteGridModel& model = *list().paletteModel();
    ASSERT_EQ(model.rowCount(), 1);
    ASSERT_EQ(model.rowCount(model.index(0, 0)), int(c.user.size() + builtIn.size()));
    QStringList shown;
    for (int row = 0; row < model.rowCount(model.index(0, 0)); ++row) shown << model.cardIndex(0, row).data().toString();
    EXPECT_EQ(shown, c.sortedUser + names(builtIn));
    EXPECT_EQ(sectionTitles(), c.titles);
    // The browser has not been opened here, so isVisible() would be false in both cases.
    // isVisibleTo() asks whether the label would show if the browser did.
    EXPECT_EQ(browser().mineNoteLabel()->isVisibleTo(&browser()), c.note);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores. The names in "four" separate the orders: plain code points would give "Fire 10",
// "Fire 9", "Zinc", "apple", while the expected order ignores case and puts 9 before 10.
INSTANTIATE_TEST_SUITE_P(
    UserFolders, PaletteSections,
    ::testing::Values(
        SectionCase{"empty", {}, {}, {QStringLiteral("Built-in")}, true},
        SectionCase{"four",
                    {QStringLiteral("Zinc"), QStringLiteral("apple"), QStringLiteral("Fire 10"), QStringLiteral("Fire 9")},
                    {QStringLiteral("apple"), QStringLiteral("Fire 9"), QStringLiteral("Fire 10"), QStringLiteral("Zinc")},
                    {QStringLiteral("Mine"), QStringLiteral("Built-in")}, false}),
    [](const ::testing::TestParamInfo<SectionCase>& param) { return std::string(param.param.name); });

TEST_F(PalettesInWindow, AClickInTheListAppliesAndMarksThePalette) {
    buildWith({QStringLiteral("Lagoon Test")});
    // Auto exploration, frequency, offset and bookmark name are all moved first, so the values
    // checked after the click can only come from applying the palette.
    controller->toggleAuto();
    s().coloring.frequency = 3.5;
    s().coloring.cycleOffset = 0.4;
    s().names.currentBookmarkName = "Somewhere";
    clickCard(list(), list().paletteModel()->cardIndex(0, 0));
    EXPECT_EQ(s().names.currentPaletteName, std::optional<std::string>("Lagoon Test"));
    // The only user palette was saved with the first seed, so its colours are ramp(1).
    EXPECT_EQ(s().coloring.colorTable, ramp(1));
    EXPECT_EQ(s().coloring.frequency, 2.0);
    EXPECT_EQ(s().coloring.cycleOffset, 0.0);
    EXPECT_FALSE(s().names.currentBookmarkName.has_value());
    EXPECT_FALSE(s().modes.autoEnabled);
    // Sized from the marks themselves, so the check holds for whatever number of built-in palettes
    // there is. Comparing the whole vector proves that row 0 is marked and no other row is.
    std::vector<bool> expected(listMarks().size(), false);
    expected[0] = true;
    EXPECT_EQ(listMarks(), expected);

    // A new palette clears every mark.
    controller->regeneratePalette();
    EXPECT_EQ(listMarks(), std::vector<bool>(expected.size(), false));
}

// Marks go by name and not by colours: the user's copy holds ramp(7), the applied colours are the
// built-in ones, and both cards are marked all the same.
TEST_F(PalettesInWindow, AUserAndABuiltInPaletteOfOneNameAreBothMarked) {
    buildWith({});
    // A copy, so the name and colours stay usable whatever the reload below does to the feature's
    // lists.
    const SavedPalette builtIn = feature().builtInPalettes().front();
    ASSERT_TRUE(feature().library().save(builtIn.name, ramp(7)));
    // The palette was saved straight through the library, past the actions, so the caches have to
    // be read again before the list is checked.
    controller->palettes().reloadCaches();
    controller->applyPalette(builtIn.name.toStdString(), builtIn.colors);
    const std::vector<bool> marks = listMarks();
    // With one user palette the first built-in sits in row 1. The count of 2 rules out a mark on a
    // further row.
    EXPECT_EQ(std::count(marks.begin(), marks.end(), true), 2);
    EXPECT_TRUE(marks[0]);  // the user's copy, first in the list
    EXPECT_TRUE(marks[1]);  // the built-in
    controller->resetAll();
    const std::vector<bool> after = listMarks();
    EXPECT_EQ(std::count(after.begin(), after.end(), true), 0);
}

TEST_F(PalettesInWindow, TheBrowserAppliesOnAClickAndClosesOnADoubleClick) {
    buildWith({});
    openBrowser();
    ASSERT_TRUE(controller->palettes().isBrowserOpen());
    CardGridView& grid = *browser().grid();
    // With no user palettes the built-in section is section 0, so row 1 is the second built-in
    // palette.
    const QModelIndex second = browser().model()->cardIndex(0, 1);
    const SavedPalette palette = *browser().model()->paletteAt(second);
    clickCard(grid, second);
    EXPECT_EQ(s().names.currentPaletteName, std::optional<std::string>(palette.name.toStdString()));
    EXPECT_EQ(s().coloring.colorTable, palette.colors);
    EXPECT_TRUE(second.data(PaletteCardRole::marked).toBool());
    clock.advance(std::chrono::seconds(2));  // the next click is a click of its own
    ASSERT_TRUE(controller->palettes().isBrowserOpen());

    const QModelIndex third = browser().model()->cardIndex(0, 2);
    // The position is taken once, so the click and the double click hit the same card. The third
    // palette must be the applied one afterwards, and the browser must be closed.
    const QPoint at = grid.visualRect(third).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(s().names.currentPaletteName,
              std::optional<std::string>(browser().model()->paletteAt(third)->name.toStdString()));
    EXPECT_FALSE(controller->palettes().isBrowserOpen());
    // The open state changes at once, but the widget is expected to be hidden only after the
    // scheduler has moved on.
    scheduler.advance(std::chrono::milliseconds(400));
    EXPECT_TRUE(browser().isHidden());
}

TEST_F(PalettesInWindow, TheBrowserOpensWhereTheCurrentPaletteIs) {
    buildWith({});
    const SavedPalette last = feature().builtInPalettes().back();
    controller->applyPalette(last.name.toStdString(), last.colors);
    // Calls showBrowser() directly and not openBrowser(): the scroll position is checked without
    // any time passing, so it must be set while opening.
    controller->palettes().showBrowser();
    CardGridView& grid = *browser().grid();
    const QModelIndex card = browser().model()->cardIndex(0, int(feature().builtInPalettes().size()) - 1);
    ASSERT_TRUE(card.data(PaletteCardRole::marked).toBool());
    // The last card lies below the first screenful. A scroll value above 0 shows that the browser
    // really moved and that the card was not visible from the start.
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(grid.isIndexVisible(card));
}

TEST_F(PalettesInWindow, TheChromeOpensTheScreensAndEscapeClosesThemWithoutApplying) {
    buildWith({});
    MainLayout& root = *controller->rootView();
    // Name and colours are remembered here and compared after all the rounds, since neither
    // opening a screen nor Escape may apply anything.
    const std::optional<std::string> before = s().names.currentPaletteName;
    const ColorTable colors = s().coloring.colorTable;
    // The casts give the three different button types one common type, which the braced list
    // needs.
    for (QWidget* control : {static_cast<QWidget*>(root.paletteExpandButton),
                             static_cast<QWidget*>(root.paletteExplanationsLink),
                             static_cast<QWidget*>(controller->fullScreen().chrome()->fullScreenPaletteTag)}) {
        EXPECT_TRUE(control->isEnabled());
        EXPECT_TRUE(control->toolTip().isEmpty());
    }
    EXPECT_TRUE(browser().onlineButton()->isEnabled());
    EXPECT_TRUE(browser().onlineButton()->toolTip().isEmpty());

    // One way into a screen: how to open it, how to ask whether it is open, and the command Escape
    // must run while it is.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> isOpen;
        CommandId escape;
    };
    // Two entries lead to the browser and one to the explanations. The tag's onTap handler is
    // called directly, so the test need not enter full screen first.
    const Case cases[] = {
        {"EXPAND", [&] { root.paletteExpandButton->click(); }, [&] { return controller->palettes().isBrowserOpen(); },
         CommandId::hidePaletteBrowser},
        {"PALETTE tag", [&] { controller->fullScreen().chrome()->fullScreenPaletteTag->onTap(); },
         [&] { return controller->palettes().isBrowserOpen(); }, CommandId::hidePaletteBrowser},
        {"explanations link", [&] { root.paletteExplanationsLink->click(); },
         [&] { return controller->palettes().isExplanationsOpen(); }, CommandId::hidePaletteExplanationsOverlay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening a screen switches auto exploration off, so each round toggles it from off again
        // and the check below has something to detect.
        controller->toggleAuto();
        c.open();
        EXPECT_TRUE(c.isOpen());
        EXPECT_FALSE(s().modes.autoEnabled);
        EXPECT_EQ(escapeCommand(*controller), std::optional<CommandId>(c.escape));
        controller->performEscapeCommand();
        EXPECT_FALSE(c.isOpen());
        // With the screen closed, Escape must have nothing left to do.
        EXPECT_FALSE(escapeCommand(*controller).has_value());
        scheduler.advance(std::chrono::milliseconds(400));
        // Both screens must be hidden before the next round, so that one round's closing cannot
        // overlap the next opening.
        EXPECT_TRUE(QTest::qWaitFor([&] { return browser().isHidden() && feature().explanations()->isHidden(); }));
    }
    EXPECT_EQ(s().names.currentPaletteName, before);
    EXPECT_EQ(s().coloring.colorTable, colors);
}

TEST_F(PalettesInWindow, SaveDuplicateRenameAndDeleteReachTheFolderAndTheViews) {
    buildWith({});
    openBrowser();
    // Save from the browser's button: the note goes and "Mine" appears without reopening.
    browser().saveButton()->click();
    // The typed name loses its outer spaces and the slash becomes a dash, since a slash would
    // separate folders in a path. "  Night/Sky " is stored, and made current, as "Night-Sky".
    ASSERT_TRUE(alerts.confirmPrompt(QStringLiteral("  Night/Sky ")));
    EXPECT_TRUE(QFile::exists(fileIn(QStringLiteral("Night-Sky"))));
    EXPECT_EQ(s().names.currentPaletteName, std::optional<std::string>("Night-Sky"));
    EXPECT_EQ(sectionTitles(), QStringList({QStringLiteral("Mine"), QStringLiteral("Built-in")}));
    EXPECT_FALSE(browser().mineNoteLabel()->isVisibleTo(&browser()));
    EXPECT_TRUE(listMarks()[0]);

    // A copy taken before the list changes. It still names "Night-Sky" when it is passed to the
    // rename below, after the duplicate has been added.
    const SavedPalette saved = feature().userPalettes().front();
    feature().actions().promptDuplicatePalette(saved);
    ASSERT_TRUE(alerts.currentPrompt().has_value());
    EXPECT_EQ(alerts.currentPrompt()->text, QStringLiteral("Night-Sky copy"));
    // The text is copied out first, so the answer does not refer to a prompt that is being closed.
    const QString proposed = alerts.currentPrompt()->text;
    ASSERT_TRUE(alerts.confirmPrompt(proposed));
    EXPECT_EQ(sorted(names(feature().userPalettes())),
              QStringList({QStringLiteral("Night-Sky"), QStringLiteral("Night-Sky copy")}));
    // Duplicating does not apply the copy; the palette saved before stays the current one.
    EXPECT_EQ(s().names.currentPaletteName, std::optional<std::string>("Night-Sky"));

    // Renaming the current palette keeps it marked under its new name.
    feature().actions().promptRenamePalette(saved);
    ASSERT_TRUE(alerts.confirmPrompt(QStringLiteral("Dawn")));
    EXPECT_FALSE(QFile::exists(fileIn(QStringLiteral("Night-Sky"))));
    EXPECT_TRUE(QFile::exists(fileIn(QStringLiteral("Dawn"))));
    EXPECT_EQ(s().names.currentPaletteName, std::optional<std::string>("Dawn"));
    EXPECT_EQ(sorted(names(feature().userPalettes())),
              QStringList({QStringLiteral("Dawn"), QStringLiteral("Night-Sky copy")}));
    EXPECT_EQ(browser().model()->cardIndex(0, 0).data().toString(), QStringLiteral("Dawn"));
    EXPECT_TRUE(browser().model()->cardIndex(0, 0).data(PaletteCardRole::marked).toBool());

    // Deleting both: the mark goes with the current one, the colours stay, the note comes back.
    const ColorTable live = s().coloring.colorTable;
    // Loops over a copy of the list, because each confirmed deletion changes the list behind
    // userPalettes() and would invalidate the iteration.
    for (const SavedPalette& palette : std::vector<SavedPalette>(feature().userPalettes())) {
        feature().actions().confirmDeletePalette(palette);
        ASSERT_TRUE(alerts.choose(QStringLiteral("Delete")));
    }
    // Looks at the folder itself, so a palette gone only from the views would not pass.
    EXPECT_TRUE(QDir(paletteDir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(s().names.currentPaletteName.has_value());
    EXPECT_EQ(s().coloring.colorTable, live);
    EXPECT_EQ(sectionTitles(), QStringList({QStringLiteral("Built-in")}));
    EXPECT_TRUE(browser().mineNoteLabel()->isVisibleTo(&browser()));
}

// The menu starts with the palette's name, and only a user palette offers Rename and Delete. With
// one user palette in row 0, the first built-in is in row 1.
TEST_F(PalettesInWindow, ARightClickOffersTheActionsThePaletteAllows) {
    buildWith({QStringLiteral("Mine A")});
    struct Case {
        const char* name;
        int row;
        QStringList items;
    };
    const Case cases[] = {
        {"user palette", 0,
         {QStringLiteral("Mine A"), QStringLiteral("Share…"), QStringLiteral("Duplicate…"), QStringLiteral("Rename…"),
          QStringLiteral("Delete")}},
        {"built-in palette", 1, {QStringLiteral("Abyss"), QStringLiteral("Share…"), QStringLiteral("Duplicate…")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->toggleAuto();
        const QModelIndex card = list().paletteModel()->cardIndex(0, c.row);
        list().scrollTo(card);
        const QPoint at = list().visualRect(card).center();
        // The event is sent synchronously, and the popup is looked up on the next lines. This
        // works only while the menu opens without blocking; a nested event loop would keep
        // sendEvent() from returning.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list().viewport()->mapToGlobal(at));
        QApplication::sendEvent(list().viewport(), &event);
        EXPECT_FALSE(s().modes.autoEnabled);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Stops the test before a null menu is dereferenced.
        ASSERT_NE(menu, nullptr);
        QStringList items;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) items << action->text();
        }
        EXPECT_EQ(items, c.items);
        // The menu must be gone before the next round, or activePopupWidget() could return this
        // one again.
        menu->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(PalettesInWindow, TheEscapeKeyClosesTheBrowserFromTheKeyboard) {
    buildWith({});
    controller->rootView()->activateWindow();
    // Keyboard focus needs an active window, and activation can take a while, so the test waits
    // for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(controller->rootView()));
    openBrowser();
    // The key goes to whichever widget has the focus after opening, as a real key press would. The
    // test thus covers where the focus is, and not only the command.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(controller->palettes().isBrowserOpen());
}

TEST_F(PalettesInWindow, ImportFromTheBrowserNamesTheFilesItRefused) {
    buildWith({});
    QTemporaryDir source;
    QStringList picked;
    // Writes one source file and notes its path in the order of picking. The QFile closes at the
    // end of the lambda, which flushes the bytes before the import reads them.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(source.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        picked << file.fileName();
    };
    QByteArray good;
    // A full palette has 256 lines of red, green and blue, here with CRLF endings: the first is "0
    // 0 255" and the last "255 0 0".
    for (int k = 0; k < 256; ++k) good += QByteArray::number(k) + " 0 " + QByteArray::number(255 - k) + "\r\n";
    write(QStringLiteral("Sunset.map"), good);
    // Two lines instead of 256, so this is the file that must be refused.
    write(QStringLiteral("short.map"), "1 2 3\n4 5 6\n");
    write(QStringLiteral("Ocean.map"), good);
    openBrowser();
    browser().importButton()->click();
    ASSERT_FALSE(filePicker.requests.empty());
    // The fixture's picker only records the request. Calling its callback plays the user choosing
    // the three files.
    filePicker.requests.back().onOpen(picked);
    // The import may still be running when the callback returns, so the result is read only once
    // isImporting() turns false, with a limit of ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !feature().actions().isImporting(); }, 10000));
    ASSERT_FALSE(alerts.presented().empty());
    const Alert& result = alerts.presented().back();
    EXPECT_EQ(result.title, QStringLiteral("Imported 2 of 3"));
    EXPECT_TRUE(result.message.contains(QStringLiteral("short.map"))) << result.message.toStdString();
    // Sunset was picked first but Ocean comes first, so the order is the store's and not that of
    // the picking.
    EXPECT_EQ(names(feature().userPalettes()), QStringList({QStringLiteral("Ocean"), QStringLiteral("Sunset")}));
    EXPECT_EQ(sectionTitles(), QStringList({QStringLiteral("Mine"), QStringLiteral("Built-in")}));
    // Imports are not applied.
    EXPECT_FALSE(s().names.currentPaletteName.has_value());

    // The same files dropped on the page come in again under free names.
    QMimeData dropped;
    QList<QUrl> urls;
    for (const QString& path : picked) urls << QUrl::fromLocalFile(path);
    urls << QUrl(QStringLiteral("https://example.org/remote.map"));  // not a local file: ignored
    dropped.setUrls(urls);
    const QPoint at(300, 300);
    // The drag is played by hand with an enter and a drop event. Both point to the same mime data,
    // which has to outlive them.
    QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&browser(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&browser(), &drop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !feature().actions().isImporting(); }, 10000));
    // Three local files were dropped plus one remote URL. The remote one is left out of the total
    // too, or the title would say "of 4".
    EXPECT_EQ(alerts.presented().back().title, QStringLiteral("Imported 2 of 3"));
    // The names were taken by the first import, so the second adds "Ocean (1)" and "Sunset (1)"
    // and leaves the earlier palettes in place.
    EXPECT_EQ(sorted(names(feature().userPalettes())),
              QStringList({QStringLiteral("Ocean"), QStringLiteral("Ocean (1)"), QStringLiteral("Sunset"),
                           QStringLiteral("Sunset (1)")}));
}

}  // namespace
}  // namespace spiral::testing
