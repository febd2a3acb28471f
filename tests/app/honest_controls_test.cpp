// Controls are on when their feature is built, and an off entry says why.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "explorer/command_table.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/full_screen_chrome.hpp"
#include "app/components/palette_feature.hpp"
#include "bookmarks/ui/bookmarks_browser.hpp"
#include "palettes/ui/palette_browser.hpp"
#include "app/components/bookmarks_feature.hpp"
#include "controller_fixture.hpp"

namespace spiral::testing {
namespace {

class HonestControls : public BuiltControllerFixture {};

TEST_F(HonestControls, EveryFeatureOfTheBuildIsOnWithoutExcuse) {
    MainLayout& root = *controller->rootView();
    const QWidget* controls[] = {root.newPaletteControl, root.resetAllControl, root.modeToggle(ToggleSlot::glow),
                                 controller->bookmarks().browser()->onlineButton(),
                                 controller->palettes().browser()->onlineButton()};
    for (const QWidget* control : controls) {
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isEnabled()) << control->metaObject()->className();
        EXPECT_TRUE(control->toolTip().isEmpty()) << control->toolTip().toStdString();
    }
    EXPECT_TRUE(controller->commandAction(CommandId::toggleGlow)->isEnabled());
    // No command waits for a feature that is not built: every row has its operation or
    // opens a screen of its own feature.
    for (const CommandRow& row : commandTable()) {
        const QAction* shortcut = controller->commandAction(row.id);
        if (shortcut != nullptr) {
            EXPECT_TRUE(shortcut->isEnabled()) << row.title;
        }
    }
}

TEST_F(HonestControls, ContextMenuEntriesFollowTheirCommands) {
    for (bool isJulia : {false, true}) {
        std::unique_ptr<QMenu> menu(controller->makeRenderContextMenu(isJulia));
        const QList<QAction*> entries = menu->actions();
        ASSERT_GE(entries.size(), 2);
        const CommandId ids[] = {CommandId::saveImage, CommandId::recordPaletteAnimation};
        for (int i = 0; i < 2; ++i) {
            // The entry's words come from its command's row, and it is on like the command.
            EXPECT_EQ(entries[i]->text(), QString::fromUtf8(commandRow(ids[i]).menuTitle));
            EXPECT_TRUE(entries[i]->isEnabled()) << entries[i]->text().toStdString();
            // An action's tooltip falls back to its text: no entry carries an excuse.
            EXPECT_EQ(entries[i]->toolTip(), entries[i]->text());
        }
    }
}

}  // namespace
}  // namespace spiral::testing
