/*
 * Checks the key command list twice: as a pure function of KeyCommandFlags, and through a live
 * controller that receives real key presses. The list is a block of Escape commands, one for each
 * thing that is open, followed by twelve commands that are present in every state tested. Two
 * expectation tables hold the wanted titles, keys and actions in order, and the tests compare
 * against them by position. The controller tests then confirm that the list is rebuilt from the
 * current state and that one Escape press closes one thing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include <QTest>

#include "explorer/command_table.hpp"
#include "app/explanations_overlay.hpp"
#include "explorer/key_commands.hpp"
#include "app/main_layout.hpp"
#include "app/components/full_screen_mode.hpp"
#include "controller_fixture.hpp"

namespace spiral::testing {
namespace {

struct Expected {
    const char* title;
    const char* keys;
    CommandId action;
};

// Order matters here, because expectFixedTail compares entry by entry. A new fixed command needs a
// row at its place and also changes the literal totals 12, 13, 14 and 20 in the tests below.
const Expected kFixed[] = {
    {"Save Image\u2026", "Ctrl+S", CommandId::saveImage},
    {"New Random Palette", "Ctrl+Shift+R", CommandId::regeneratePalette},
    {"Reset View", "Ctrl+0", CommandId::resetView},
    {"Distance Estimation", "Ctrl+D", CommandId::toggleDistanceEstimation},
    {"Glow", "Ctrl+G", CommandId::toggleGlow},
    {"Orbit Traps", "Ctrl+T", CommandId::toggleOrbitTraps},
    {"3D Relief", "Ctrl+E", CommandId::toggle3DRelief},
    {"Animate Colors", "Ctrl+Y", CommandId::toggleAnimateColors},
    {"Sound Reactive", "Ctrl+Shift+M", CommandId::toggleSound},
    {"Auto Explore", "Ctrl+Shift+A", CommandId::toggleAuto},
    {"Zoom Backward", "Ctrl+\u2190", CommandId::zoomBack},
    {"Zoom Forward", "Ctrl+\u2192", CommandId::zoomForward},
};

// The pointer to member lets one loop switch on any flag by `flags.*condition`, without a branch
// for each of them.
struct EscapeCase {
    bool KeyCommandFlags::*condition;
    const char* title;
    CommandId action;
};

// Listed by priority: when several flags are set, the earliest row here is the one Escape runs.
// Full screen comes last, so whatever is open on top of it closes first.
const EscapeCase kEscapes[] = {
    {&KeyCommandFlags::onlineLibraryShown, "Close Online Library", CommandId::hideOnlineLibraryScreen},
    {&KeyCommandFlags::tuningHelpShown, "Close Help", CommandId::hideTuningHelp},
    {&KeyCommandFlags::paletteBrowserShown, "Close Palette Browser", CommandId::hidePaletteBrowser},
    {&KeyCommandFlags::explanationsShown, "Close Explanations", CommandId::hideExplanationsOverlay},
    {&KeyCommandFlags::paletteExplanationsShown, "Close Palette Explanations",
     CommandId::hidePaletteExplanationsOverlay},
    {&KeyCommandFlags::bookmarksBrowserShown, "Close Bookmarks", CommandId::hideBookmarksBrowser},
    {&KeyCommandFlags::bookmarksExplanationsShown, "Close Bookmarks Explanations",
     CommandId::hideBookmarksExplanationsOverlay},
    {&KeyCommandFlags::chromeHidden, "Exit Full Screen", CommandId::toggleFullScreen},
};

void expectFixedTail(const std::vector<KeyCommand>& commands) {
    // Guards the subtraction below, which would wrap around in size_t for a list that is too
    // short. The assertion leaves only this helper, and the calling test goes on.
    ASSERT_GE(commands.size(), std::size(kFixed));
    // The fixed commands sit at the end, so with 13 commands the comparison starts at index 1.
    const size_t start = commands.size() - std::size(kFixed);
    for (size_t i = 0; i < std::size(kFixed); ++i) {
        const KeyCommand& command = commands[start + i];
        EXPECT_EQ(command.title, kFixed[i].title);
        EXPECT_EQ(keyCommandText(command), kFixed[i].keys) << command.title;
        EXPECT_EQ(command.action, kFixed[i].action) << command.title;
    }
}

TEST(KeyCommandTable, NothingOpenGivesExactlyTheTwelveFixedCommands) {
    const std::vector<KeyCommand> commands = buildKeyCommands({});
    EXPECT_EQ(commands.size(), 12u);
    expectFixedTail(commands);
    EXPECT_FALSE(escapeKeyAction({}));
}

TEST(KeyCommandTable, EachOpenThingAddsItsEscapeCommandInFront) {
    for (const EscapeCase& c : kEscapes) {
        KeyCommandFlags flags;
        flags.*c.condition = true;
        const std::vector<KeyCommand> commands = buildKeyCommands(flags);
        // Twelve fixed commands plus one. It is an assertion because front() on an empty vector is
        // undefined.
        ASSERT_EQ(commands.size(), 13u) << c.title;
        EXPECT_EQ(commands.front().title, c.title);
        EXPECT_TRUE(commands.front().isEscape());
        EXPECT_EQ(keyCommandText(commands.front()), "Esc");
        EXPECT_EQ(commands.front().action, c.action);
        EXPECT_EQ(escapeKeyAction(flags), c.action);
        expectFixedTail(commands);
    }
}

TEST(KeyCommandTable, EscapeCommandsKeepTheirOrderAndEscapeRunsTheFirst) {
    KeyCommandFlags helpInFullScreen;
    helpInFullScreen.tuningHelpShown = true;
    helpInFullScreen.chromeHidden = true;
    std::vector<KeyCommand> commands = buildKeyCommands(helpInFullScreen);
    ASSERT_EQ(commands.size(), 14u);
    EXPECT_EQ(commands[0].title, "Close Help");
    EXPECT_EQ(commands[1].title, "Exit Full Screen");
    EXPECT_EQ(escapeKeyAction(helpInFullScreen), CommandId::hideTuningHelp);

    KeyCommandFlags everything;
    for (const EscapeCase& c : kEscapes) everything.*c.condition = true;
    commands = buildKeyCommands(everything);
    // All eight Escape rows plus the twelve fixed ones. The loop after it checks that the whole
    // block keeps the order of kEscapes.
    ASSERT_EQ(commands.size(), 20u);
    for (size_t i = 0; i < std::size(kEscapes); ++i) EXPECT_EQ(commands[i].title, kEscapes[i].title);
    expectFixedTail(commands);
}

TEST(KeyCommandTable, EveryCommandHasExactlyOneRow) {
    std::map<CommandId, int> rows;
    for (const CommandRow& row : commandTable()) ++rows[row.id];
    // Relies on the ids running without gaps from 0 to count - 1. An id without a row reads as 0,
    // because operator[] inserts a zero, and so fails the comparison with 1.
    for (int id = 0; id < static_cast<int>(CommandId::count); ++id) {
        EXPECT_EQ(rows[static_cast<CommandId>(id)], 1) << "command " << id;
    }
    for (const CommandRow& row : commandTable()) {
        // Compares addresses: the lookup must hand back the table's own row, not an equal copy or
        // a duplicate.
        EXPECT_EQ(&commandRow(row.id), &row) << row.title;
        // Only Escape rows depend on what is open, and every Escape row has a flag.
        EXPECT_EQ(row.escapeWhen != nullptr, row.key.special == SpecialKey::escape) << row.title;
    }
    // With one row for each valid id, an equal total rules out rows whose id lies outside the
    // range.
    EXPECT_EQ(commandTable().size(), static_cast<size_t>(CommandId::count));
}

TEST(KeyCommandTableDeathTest, AnIdWithoutARowStopsInsteadOfRunningAnotherCommand) {
    // This style runs the death test in a freshly started process instead of continuing in a
    // forked copy, which matters once other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(commandRow(CommandId::count), "");
}

class KeyCommands : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // The controller has to be built before root() is used. The window is then activated and
        // focused, because Qt delivers window shortcuts only to an active window. A failed
        // assertion here skips the test body.
        buildTiny();
        root().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&root()));
        root().setFocus();
    }

    MainLayout& root() { return *controller->rootView(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&root(), key, modifiers); }
};

TEST_F(KeyCommands, ControlKeysRunTheirActions) {
    const ExplorerState& s = controller->state();
    press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(s.coloring.effects.glowEnabled);
    press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(s.coloring.effects.glowEnabled);
    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(s.coloring.effects.demEnabled);

    // A copy, not a reference, since the state changes underneath. Ctrl+R must leave it equal, so
    // Shift has to be part of the match.
    const ColorTable before = s.coloring.colorTable;
    press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(s.coloring.colorTable, before) << "Ctrl+R is none of the commands";
    press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(s.coloring.colorTable, before);
    EXPECT_EQ(s.coloring.paletteMode, PaletteMode::smooth);
}

TEST_F(KeyCommands, TheListFollowsWhatIsOpenAtEachQuery) {
    EXPECT_EQ(controller->keyCommands().size(), 12u);
    controller->fullScreen().toggle();
    std::vector<KeyCommand> commands = controller->keyCommands();
    ASSERT_EQ(commands.size(), 13u);
    EXPECT_EQ(commands.front().title, "Exit Full Screen");
    // Opened after full screen, yet listed before it: the position follows the table's priority,
    // not the order of opening.
    controller->showExplanationsOverlay();
    commands = controller->keyCommands();
    ASSERT_EQ(commands.size(), 14u);
    EXPECT_EQ(commands[0].title, "Close Explanations");
    EXPECT_EQ(commands[1].title, "Exit Full Screen");
}

TEST_F(KeyCommands, EscapeClosesOnlyTheInnermostThing) {
    controller->fullScreen().toggle();
    controller->showExplanationsOverlay();
    // Lets scheduled parts of the opening run before the test relies on the overlay being open.
    // The same wait follows the first Escape.
    scheduler.advance(std::chrono::milliseconds{1000});
    ASSERT_TRUE(explanationsOverlay()->isOpen());

    press(Qt::Key_Escape);
    scheduler.advance(std::chrono::milliseconds{1000});
    EXPECT_FALSE(explanationsOverlay()->isOpen());
    EXPECT_TRUE(controller->state().modes.isChromeHidden);

    press(Qt::Key_Escape);
    EXPECT_FALSE(controller->state().modes.isChromeHidden);
    // Nothing left to close: Escape changes nothing.
    press(Qt::Key_Escape);
    EXPECT_FALSE(controller->state().modes.isChromeHidden);
    EXPECT_EQ(controller->keyCommands().size(), 12u);
}

}  // namespace
}  // namespace spiral::testing
