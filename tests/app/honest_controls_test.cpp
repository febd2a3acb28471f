// Controls whose feature is not in this build are off, say why, and do nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/command_table.hpp"
#include "app/controls/bracket_controls.hpp"
#include "app/full_screen_chrome.hpp"
#include "bookmarks/ui/bookmarks_browser.hpp"
#include "controller_fixture.hpp"

namespace spiral::testing {
namespace {

class HonestControls : public BuiltControllerFixture {};

TEST_F(HonestControls, UnbuiltFeaturesAreOffAndSayWhy) {
    MainLayout& root = *controller->rootView();
    struct Case {
        const char* name;
        QWidget* control;
    };
    const Case cases[] = {
        {"bookmarks ONLINE LIBRARY", controller->bookmarksBrowser()->onlineButton()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.control, nullptr);
        EXPECT_FALSE(c.control->isEnabled());
        EXPECT_FALSE(c.control->toolTip().isEmpty());
    }
    // What is built stays on, with no excuse.
    for (QWidget* control : {static_cast<QWidget*>(root.newPaletteControl), static_cast<QWidget*>(root.resetAllControl),
                             static_cast<QWidget*>(root.modeToggle(ToggleSlot::glow))}) {
        EXPECT_TRUE(control->isEnabled());
        EXPECT_TRUE(control->toolTip().isEmpty());
    }
    EXPECT_TRUE(controller->commandAction(CommandId::toggleGlow)->isEnabled());
}

TEST_F(HonestControls, AnOffControlDoesNothing) {
    controller->toggleAuto();
    ASSERT_TRUE(s().modes.autoEnabled);
    controller->bookmarksBrowser()->onlineButton()->click();
    EXPECT_TRUE(s().modes.autoEnabled);
    EXPECT_TRUE(runCommand(CommandId::toggleGlow, *controller));
    EXPECT_TRUE(s().coloring.glowEnabled);
}

TEST_F(HonestControls, ContextMenuEntriesFollowTheirCommands) {
    for (bool isJulia : {false, true}) {
        std::unique_ptr<QMenu> menu(controller->makeRenderContextMenu(isJulia));
        const QList<QAction*> entries = menu->actions();
        ASSERT_GE(entries.size(), 2);
        const CommandId ids[] = {CommandId::saveImage, CommandId::recordPaletteAnimationAction};
        for (int i = 0; i < 2; ++i) {
            const bool enabled = isCommandEnabled(commandRow(ids[i]), *controller);
            EXPECT_EQ(entries[i]->isEnabled(), enabled) << entries[i]->text().toStdString();
            // An action's tooltip falls back to its text; an off entry says why instead.
            EXPECT_EQ(entries[i]->toolTip() == entries[i]->text(), enabled) << entries[i]->text().toStdString();
        }
    }
}

}  // namespace
}  // namespace spiral::testing
