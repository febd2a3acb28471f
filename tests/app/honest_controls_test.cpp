// Controls whose feature is not in this build are off, say why, and do nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/command_table.hpp"
#include "app/controls/bracket_controls.hpp"
#include "app/full_screen_chrome.hpp"
#include "controller_fixture.hpp"

namespace spiral::testing {
namespace {

class HonestControls : public BuiltControllerFixture {};

TEST_F(HonestControls, UnbuiltFeaturesAreOffAndSayWhy) {
    MainLayout& root = *controller->rootView();
    FullScreenChrome& chrome = *controller->fullScreenChrome();
    struct Case {
        const char* name;
        QWidget* control;
    };
    const Case cases[] = {
        {"bar Save Image", root.saveImageControl},
        {"bar Record Animation", root.recordAnimationControl},
        {"bar Sound", root.modeToggle(ToggleSlot::sound)},
        {"panel Sound", chrome.fullScreenModeToggle(ToggleSlot::sound)},
        {"bookmarks EXPAND", root.bookmarksExpandButton},
        {"bookmarks explanations", root.bookmarksExplanationsLink},
        {"BOOKMARKS tag", chrome.fullScreenBookmarksTag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.control, nullptr);
        EXPECT_FALSE(c.control->isEnabled());
        EXPECT_FALSE(c.control->toolTip().isEmpty());
    }
    for (CommandId id : {CommandId::saveImage, CommandId::toggleSoundAction}) {
        QAction* shortcut = controller->commandAction(id);
        ASSERT_NE(shortcut, nullptr);
        EXPECT_FALSE(shortcut->isEnabled()) << commandRow(id).title;
        EXPECT_FALSE(shortcut->toolTip().isEmpty()) << commandRow(id).title;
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
    MainLayout& root = *controller->rootView();
    root.bookmarksExpandButton->click();
    root.modeToggle(ToggleSlot::sound)->click();
    EXPECT_TRUE(s().modes.autoEnabled);
    EXPECT_FALSE(s().modes.soundEnabled);
    EXPECT_FALSE(runCommand(CommandId::toggleSoundAction, *controller));
    EXPECT_TRUE(runCommand(CommandId::toggleGlow, *controller));
    EXPECT_TRUE(s().coloring.glowEnabled);
}

TEST_F(HonestControls, ContextMenuEntriesFollowTheirCommands) {
    for (bool isJulia : {false, true}) {
        std::unique_ptr<QMenu> menu(controller->makeRenderContextMenu(isJulia));
        const QList<QAction*> entries = menu->actions();
        ASSERT_GE(entries.size(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(entries[i]->isEnabled()) << entries[i]->text().toStdString();
            EXPECT_FALSE(entries[i]->toolTip().isEmpty()) << entries[i]->text().toStdString();
        }
    }
}

}  // namespace
}  // namespace spiral::testing
