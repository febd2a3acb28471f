/*
 * Checks the confirmed reset of the whole session and the context menus of the two pictures. A
 * shared fixture builds a small window and can move the state off its defaults; the tests then
 * answer the confirmation and compare state, controls, render generation and picture bytes with
 * what should have changed or stayed. The render generation serves as the counter of started
 * renders: it must stand still on "No" and rise by exactly one on "Yes". The menu tests trigger
 * entries or send context menu events to the views, and use the same fixture under a second name.
 */
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "widgets/controls/bracket_controls.hpp"
#include "app/components/palette_animation_clock.hpp"
#include "controller_fixture.hpp"
#include "engine/relief.hpp"

namespace spiral::testing {
namespace {

class ResetAll : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        buildTiny();
        ASSERT_TRUE(settle());
    }

    // Takes every value Reset All restores off its default.
    void leaveTheDefaults() {
        // Two zooms and one step back leave an entry in both the back and the forward history,
        // which the asserts below confirm before a test relies on it.
        controller->zoomTo(RectF{16, 10, 16, 10});
        controller->zoomTo(RectF{16, 10, 16, 10});
        controller->zoomBack();
        ASSERT_TRUE(settle());
        ExplorerState& s = controller->state();
        ASSERT_FALSE(s.nav.zoomHistory.empty());
        ASSERT_FALSE(s.nav.zoomForwardHistory.empty());
        view().selection().restoreSelection(PointF{0.5, 0.5}, 0.4);
        // The colouring fields are written straight into the state, past the controls. That is why
        // refreshControlsFromState() has to follow at the end.
        ColoringState& c = s.coloring;
        c.frequency = 3.5;
        c.cycleOffset = 0.25;
        c.effects.demEnabled = c.effects.trapsEnabled = c.effects.reliefEnabled = true;
        c.reliefLightRawX = 0.3;
        c.reliefLightRawY = 0.7;
        // The light is derived from the two raw values, so all three are set together to keep them
        // consistent.
        c.reliefLight = reliefLight(0.3, 0.7);
        c.tuning.glowRadius = 0.2;
        c.tuning.curve = 2.0;
        s.animation.animationSpeed = 0.5;
        s.names.currentPaletteName = "Embers";
        s.names.currentBookmarkName = "Seahorse";
        // Goes through the controller and not the field, so that the controller does what belongs
        // to switching the animation on. The test for "Yes" checks that the palette clock has
        // stopped.
        controller->toggleAnimateColors();
        // Sound-reactive mode forces glow on and remembers it was off.
        s.modes.soundEnabled = true;
        s.sound.soundGlowStateBeforeSound = false;
        c.effects.glowEnabled = true;
        controller->toggleAuto();
        controller->refreshControlsFromState();
    }

    // Raises the confirmation and answers it. The result says whether the answer could be given,
    // so callers assert it before looking at the state.
    bool chooseInConfirmation(const QString& answer) {
        controller->confirmResetAll();
        return alerts.choose(answer);
    }
};

TEST_F(ResetAll, AsksFirstWithYesDestructiveAndNo) {
    controller->confirmResetAll();
    ASSERT_TRUE(alerts.currentAlert());
    const Alert& alert = *alerts.currentAlert();
    EXPECT_TRUE(alert.title.isEmpty());
    EXPECT_EQ(alert.message, QStringLiteral("This will clear your zoom history and reset the color palette, "
                                            "frequency, and shading effects to their defaults. Are you sure?"));
    ASSERT_EQ(alert.actions.size(), 2u);
    EXPECT_EQ(alert.actions[0].title, QStringLiteral("Yes"));
    EXPECT_EQ(alert.actions[0].role, AlertActionRole::destructive);
    EXPECT_EQ(alert.actions[1].title, QStringLiteral("No"));
    EXPECT_EQ(alert.actions[1].role, AlertActionRole::cancel);
    // Return keeps the session.
    EXPECT_EQ(alert.defaultAction, QStringLiteral("No"));
    // The default is stored as a title and resolved to a position among the actions: "No" is the
    // second, so index 1.
    EXPECT_EQ(defaultActionIndex(alert.actions, alert.defaultAction), 1u);
}

TEST_F(ResetAll, NoChangesNothing) {
    leaveTheDefaults();
    const ExplorerState& s = controller->state();
    // s refers to the live state, so navigation and colours are copied here. Comparing s with
    // itself later would prove nothing.
    const NavigationState nav = s.nav;
    const ColorTable palette = s.coloring.colorTable;
    const uint64_t generation = controller->renderGeneration();
    ASSERT_TRUE(chooseInConfirmation(QStringLiteral("No")));
    EXPECT_EQ(s.nav.current, nav.current);
    EXPECT_EQ(s.nav.zoomHistory, nav.zoomHistory);
    EXPECT_EQ(s.nav.zoomForwardHistory, nav.zoomForwardHistory);
    EXPECT_EQ(s.coloring.colorTable, palette);
    EXPECT_TRUE(s.coloring.effects.demEnabled && s.coloring.effects.glowEnabled);
    EXPECT_TRUE(s.modes.autoEnabled && s.modes.soundEnabled);
    EXPECT_EQ(s.coloring.frequency, 3.5);
    EXPECT_EQ(controller->renderGeneration(), generation);
}

TEST_F(ResetAll, YesRestoresTheStartingLookAndRenders) {
    leaveTheDefaults();
    // Tuning and colours are copied before the reset overwrites them; they serve below as the
    // values that must no longer be in use.
    const ShadingTuning tuned = controller->state().coloring.tuning;
    const ColorTable palette = controller->state().coloring.colorTable;
    const uint64_t generation = controller->renderGeneration();
    ASSERT_TRUE(chooseInConfirmation(QStringLiteral("Yes")));

    const ExplorerState& s = controller->state();
    EXPECT_FALSE(s.modes.soundEnabled);
    EXPECT_FALSE(s.modes.autoEnabled);
    EXPECT_EQ(s.timers.autoTimer, 0u);
    EXPECT_EQ(s.nav.current, Viewport{});
    EXPECT_TRUE(s.nav.zoomHistory.empty());
    EXPECT_TRUE(s.nav.zoomForwardHistory.empty());
    EXPECT_FALSE(s.nav.currentOutgoingSelection);
    EXPECT_FALSE(view().selection().isSelectionShown());
    EXPECT_FALSE(s.names.currentBookmarkName);
    EXPECT_FALSE(s.names.currentPaletteName);

    const ColoringState& c = s.coloring;
    EXPECT_EQ(c.paletteMode, PaletteMode::random);
    EXPECT_EQ(c.colorTable.size(), 256u);
    // The mode is random, so no particular table can be expected, only a full one that differs
    // from the table before.
    EXPECT_NE(c.colorTable, palette);
    EXPECT_EQ(c.frequency, 2.0);
    EXPECT_EQ(c.cycleOffset, 0.0);
    EXPECT_FALSE(c.animateColorsEnabled);
    EXPECT_FALSE(controller->paletteClock().isRunning());
    EXPECT_FALSE(c.effects.demEnabled || c.effects.glowEnabled || c.effects.trapsEnabled || c.effects.reliefEnabled);
    EXPECT_EQ(c.reliefLightRawX, -0.5);
    EXPECT_EQ(c.reliefLightRawY, -0.5);
    EXPECT_EQ(c.reliefLight, defaultReliefLight());
    EXPECT_EQ(c.tuning, ShadingTuning::defaults());
    // This is 0.6 as a float, widened to double. Comparing with the double literal 0.6 would fail.
    EXPECT_EQ(c.tuning.reliefEdgeCalm, 0.6000000238418579);
    EXPECT_EQ(s.animation.animationSpeed, 0.12);

    MainLayout& chrome = *controller->rootView();
    EXPECT_TRUE(chrome.modeToggle(ToggleSlot::random)->isOn);
    EXPECT_FALSE(chrome.modeToggle(ToggleSlot::smooth)->isOn || chrome.modeToggle(ToggleSlot::glow)->isOn || chrome.modeToggle(ToggleSlot::autoExplore)->isOn);
    // Viewport, palette, effects and tuning all change, yet only one render may start.
    EXPECT_EQ(controller->renderGeneration(), generation + 1);
    ASSERT_TRUE(settle());
    // The new pictures shade with the default tuning.
    EXPECT_EQ(pictureBytes(), mandelbrotShadedWith(ShadingTuning::defaults()));
    EXPECT_NE(pictureBytes(), mandelbrotShadedWith(tuned));
    EXPECT_EQ(juliaBytes(), juliaShadedWith(ShadingTuning::defaults()));
    EXPECT_NE(juliaBytes(), juliaShadedWith(tuned));
}

// Nothing has been zoomed here, so the viewport does not change, and the reset must start a render
// all the same.
TEST_F(ResetAll, RendersAgainEvenAtTheDefaultView) {
    const uint64_t generation = controller->renderGeneration();
    ASSERT_TRUE(chooseInConfirmation(QStringLiteral("Yes")));
    EXPECT_EQ(controller->renderGeneration(), generation + 1);
    EXPECT_EQ(controller->state().coloring.paletteMode, PaletteMode::random);
    EXPECT_TRUE(controller->rootView()->modeToggle(ToggleSlot::random)->isOn);
    ASSERT_TRUE(settle());
}

using RenderContextMenu = ResetAll;

// Leaves the separators out, so positions and counts refer to entries a user can choose.
QList<QAction*> entries(const QMenu& menu) {
    QList<QAction*> items;
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator()) items.push_back(action);
    }
    return items;
}

TEST_F(RenderContextMenu, MandelbrotOffersFourEntriesWithResetAllLastAndSetApart) {
    // The caller owns the returned menu, so the unique_ptr deletes it. The argument is false for
    // the Mandelbrot picture and true for the Julia one.
    std::unique_ptr<QMenu> menu(controller->makeRenderContextMenu(false));
    const QList<QAction*> items = entries(*menu);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Save Image…"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Record Palette Animation…"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("Reset View"));
    EXPECT_EQ(items[3]->text(), QStringLiteral("Reset All"));
    const QList<QAction*> all = menu->actions();
    EXPECT_EQ(all.back(), items[3]);
    // The last action is Reset All, so the one at size - 2 must be the separator that sets it
    // apart.
    EXPECT_TRUE(all[all.size() - 2]->isSeparator());

    controller->zoomTo(RectF{16, 10, 16, 10});
    items[2]->trigger();
    EXPECT_EQ(controller->state().nav.current, Viewport{});
    // Triggering Reset All only raises the confirmation. It is left unanswered, and settle() then
    // waits for the work started by the zoom and Reset View.
    items[3]->trigger();
    ASSERT_TRUE(alerts.currentAlert());
    EXPECT_EQ(alerts.currentAlert()->actions[0].title, QStringLiteral("Yes"));
    ASSERT_TRUE(settle());
}

TEST_F(RenderContextMenu, JuliaOffersTheTwoExports) {
    std::unique_ptr<QMenu> menu(controller->makeRenderContextMenu(true));
    const QList<QAction*> items = entries(*menu);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Save Image…"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Record Palette Animation…"));
}

TEST_F(RenderContextMenu, OpeningOneSwitchesAutoExplorationOff) {
    for (QWidget* target : {static_cast<QWidget*>(&view()), static_cast<QWidget*>(&julia())}) {
        controller->toggleAuto();
        ASSERT_TRUE(controller->state().modes.autoEnabled);
        const QPoint inside = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, target->mapToGlobal(inside));
        QCoreApplication::sendEvent(target, &event);
        EXPECT_FALSE(controller->state().modes.autoEnabled);
        // The menu is looked up as a child of the view that received the event, so a menu opened
        // by the other view would not be found.
        auto* menu = target->findChild<QMenu*>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(entries(*menu).size(), target == &julia() ? 2 : 4);
        menu->close();
        // Deferred deletions are delivered now, so a menu that deletes itself on closing is gone
        // before the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace spiral::testing
