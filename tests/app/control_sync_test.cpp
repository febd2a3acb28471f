/*
 * Checks that switches, zoom history controls and HUD readouts agree with the explorer state. The
 * opening tests call the mapping functions on plain values, without a window. The later ones run
 * on a controller from the shared fixture: they write its state or click a switch, call a refresh
 * or update method where a direct write needs one, and compare the widgets with the state. Widgets
 * do not follow a direct write by themselves, so the update call has to come before the
 * comparison. Some tests put a field back at the end, because the fixture still waits for the
 * controller to settle afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <QRegularExpression>

#include "explorer/control_sync.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/hud_stat_view.hpp"
#include "widgets/controls/zoom_history_control.hpp"
#include "app/full_screen_chrome.hpp"
#include "app/components/full_screen_mode.hpp"
#include "tuning/tuning_slider_spec.hpp"
#include "tuning/ui/tuning_panel_view.hpp"
#include "app/components/tuning_panel_host.hpp"
#include "controller_fixture.hpp"

namespace spiral::testing {
namespace {

// Turns a switch name into the index shared by ToggleStates and both arrays of switch widgets.
size_t slot(ToggleSlot s) { return static_cast<size_t>(s); }

TEST(ToggleStates, ExactlyOneOfSmoothAndRandomIsOn) {
    ExplorerState state;
    for (PaletteMode mode : {PaletteMode::smooth, PaletteMode::random}) {
        state.coloring.paletteMode = mode;
        const ToggleStates on = toggleStates(state);
        // Inequality alone would also pass with the two switches swapped; the next check ties
        // random to its own mode.
        EXPECT_NE(on[slot(ToggleSlot::smooth)], on[slot(ToggleSlot::random)]);
        EXPECT_EQ(on[slot(ToggleSlot::random)], mode == PaletteMode::random);
    }
}

// Each row turns on one field in a fresh state, so a switch wired to a neighbour's field shows up
// as two wrong entries.
TEST(ToggleStates, EverySwitchFollowsItsOwnFieldOnly) {
    struct Field {
        ToggleSlot slot;
        void (*set)(ExplorerState&);
    };
    // Smooth and random have no row because they share paletteMode, which the test above covers.
    const Field fields[] = {
        {ToggleSlot::animate, [](ExplorerState& s) { s.coloring.animateColorsEnabled = true; }},
        {ToggleSlot::dem, [](ExplorerState& s) { s.coloring.effects.demEnabled = true; }},
        {ToggleSlot::glow, [](ExplorerState& s) { s.coloring.effects.glowEnabled = true; }},
        {ToggleSlot::traps, [](ExplorerState& s) { s.coloring.effects.trapsEnabled = true; }},
        {ToggleSlot::relief, [](ExplorerState& s) { s.coloring.effects.reliefEnabled = true; }},
        {ToggleSlot::sound, [](ExplorerState& s) { s.modes.soundEnabled = true; }},
        {ToggleSlot::autoExplore, [](ExplorerState& s) { s.modes.autoEnabled = true; }},
    };
    for (const Field& field : fields) {
        ExplorerState state;
        field.set(state);
        const ToggleStates on = toggleStates(state);
        for (size_t i = 0; i < kToggleSlotCount; ++i) {
            // Smooth is expected as well because a default state starts in that palette mode: for
            // the dem row exactly dem and smooth are on, and the other switches must be off.
            const bool expected = i == slot(field.slot) || i == slot(ToggleSlot::smooth);
            EXPECT_EQ(on[i], expected) << "field " << slot(field.slot) << ", switch " << i;
        }
    }
}

TEST(ZoomHistoryVisibility, ArrowsOutsideTheWideLayoutChevronsInsideEachOnlyWithAStep) {
    struct Case {
        AdvancedLayoutState layout;
        bool back;
        bool forward;
        ZoomHistoryVisibility shown;
    };
    using L = AdvancedLayoutState;
    // The four expected flags are back arrow, forward arrow, back chevron, forward chevron. With a
    // back step alone, standard gives the first flag and wide gives the third; overlay behaves
    // like standard.
    const Case cases[] = {
        {L::standard, false, false, {false, false, false, false}},
        {L::standard, true, false, {true, false, false, false}},
        {L::standard, true, true, {true, true, false, false}},
        {L::overlay, false, true, {false, true, false, false}},
        {L::overlay, true, true, {true, true, false, false}},
        {L::wide, false, false, {false, false, false, false}},
        {L::wide, true, false, {false, false, true, false}},
        {L::wide, true, true, {false, false, true, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zoomHistoryVisibility(c.layout, c.back, c.forward), c.shown)
            << "layout " << int(c.layout) << " back " << c.back << " forward " << c.forward;
    }
}

// Adds access to the two sets of switches, the bar in the window and its twins in the full screen
// chrome, on top of a controller whose first render has landed.
class ControlSyncTest : public BuiltControllerFixture {
protected:
    // The base must run first: it creates the controller and builds the window, and rootView() is
    // null before that.
    void SetUp() override {
        BuiltControllerFixture::SetUp();
        root = controller->rootView();
    }

    std::array<BracketToggleControl*, kToggleSlotCount> bar() const {
        return root->modeToggles;
    }
    // Dereferences the chrome without a check, so tests that reach this through expectShown first
    // assert that it exists.
    std::array<BracketToggleControl*, kToggleSlotCount> twins() const {
        return controller->fullScreen().chrome()->fullScreenModeToggles;
    }

    // Both sets show `on`, and show it on screen (the mark), not only in isOn.
    void expectShown(const ToggleStates& on) {
        for (const auto& set : {bar(), twins()}) {
            for (size_t i = 0; i < kToggleSlotCount; ++i) {
                EXPECT_EQ(set[i]->isOn, on[i]) << set[i]->title().toStdString();
                EXPECT_EQ(set[i]->markText(), on[i] ? BracketToggleControl::markOn() : BracketToggleControl::markOff())
                    << set[i]->title().toStdString();
            }
        }
    }

    MainLayout* root = nullptr;
};

// Two rounds with mostly opposite values: dem and sound go from on to off, while glow, relief and
// animate go from off to on. A refresh that could only switch things on, or only off, would fail
// the second round.
TEST_F(ControlSyncTest, RefreshWritesEveryStateIntoBothSetsOfSwitches) {
    ASSERT_NE(controller->fullScreen().chrome(), nullptr);
    ExplorerState& s = controller->state();
    s.coloring.paletteMode = PaletteMode::random;
    s.coloring.effects.demEnabled = true;
    s.coloring.effects.trapsEnabled = true;
    s.modes.soundEnabled = true;
    controller->refreshControlsFromState();
    expectShown(toggleStates(s));

    s.coloring.paletteMode = PaletteMode::smooth;
    s.coloring.effects.demEnabled = false;
    s.coloring.effects.glowEnabled = true;
    s.coloring.effects.reliefEnabled = true;
    s.modes.soundEnabled = false;
    s.coloring.animateColorsEnabled = true;
    controller->refreshControlsFromState();
    expectShown(toggleStates(s));
    // Colour animation is off again before the teardown waits for the controller to settle.
    s.coloring.animateColorsEnabled = false;
}

// Every switch with a tuning mode names a tab of the panel, each such tab's mode is its
// switch's state, and the other tabs have no mode that could turn on.
TEST_F(ControlSyncTest, EveryTuningModeIsTheStateOfTheSwitchNamedLikeItsTab) {
    const std::vector<TuningTab>& tabs = controller->tuningHost().panel()->tabs();
    std::set<std::string> tabNames;
    for (const TuningTab& tab : tabs) tabNames.insert(tab.name);
    std::set<std::string> switchTabs;
    for (const ModeSwitch& entry : kModeSwitches) {
        // The upper-case title is the key that joins a switch to its tab, so changing the wording
        // on one side alone breaks the match.
        if (entry.tuningEffect) switchTabs.insert(upperCaseTitle(entry));
    }
    // The set drops duplicates, so this also proves that the five titles differ. The loop below
    // sets the five matching fields.
    EXPECT_EQ(switchTabs.size(), 5u);
    for (const std::string& name : switchTabs) EXPECT_TRUE(tabNames.contains(name)) << name;

    ExplorerState& state = s();
    // The off pass catches a mode that is stuck on, the on pass one that ignores its field.
    for (bool on : {false, true}) {
        state.coloring.effects.demEnabled = state.coloring.effects.glowEnabled = on;
        state.coloring.effects.trapsEnabled = state.coloring.effects.reliefEnabled = on;
        state.modes.soundEnabled = on;
        const std::map<std::string, bool> modes = tuningModeStates(state);
        for (const TuningTab& tab : tabs) {
            const bool hasSwitch = switchTabs.contains(tab.name);
            // Tabs without a switch must report off in both passes, hence the combination with
            // hasSwitch.
            EXPECT_EQ(tab.isModeOn(), on && hasSwitch) << tab.name;
            EXPECT_EQ(modes.contains(tab.name), hasSwitch) << tab.name;
            if (hasSwitch) {
                EXPECT_EQ(modes.at(tab.name), on) << tab.name;
            }
        }
    }
    state.modes.soundEnabled = false;  // no microphone was started
}

// Refreshing goes one way, from state to widgets. Setting a switch from code must not act like a
// click, which would roll a new palette or flip an effect.
TEST_F(ControlSyncTest, RefreshChangesNoStateAndStartsNoRender) {
    // A copy, not a reference, so that it still holds the old colours if the refresh replaces the
    // table.
    const ColorTable palette = controller->state().coloring.colorTable;
    const uint64_t generation = controller->renderGeneration();
    const QString zoomText = root->hudZoomStat->value();
    controller->refreshControlsFromState();
    controller->refreshControlsFromState();
    EXPECT_EQ(controller->state().coloring.colorTable, palette);
    EXPECT_EQ(controller->renderGeneration(), generation);
    EXPECT_EQ(root->hudZoomStat->value(), zoomText);
    // Nothing may be left waiting in the manual scheduler either, since such work would act later,
    // after these checks.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(ControlSyncTest, TappingTheChosenPaletteModeAgainRollsAnotherPaletteOfThatMode) {
    ASSERT_NE(controller->fullScreen().chrome(), nullptr);
    ExplorerState& s = controller->state();
    // The state starts in smooth, so the first two taps and the last one hit the mode already
    // chosen; the third tap is the one that changes mode.
    for (PaletteMode mode : {PaletteMode::smooth, PaletteMode::smooth, PaletteMode::random, PaletteMode::random}) {
        // Both names are set again in each round, otherwise the later rounds would find them
        // already cleared and prove nothing.
        s.names.currentPaletteName = "Fire";
        s.names.currentBookmarkName = "Seahorse";
        const ColorTable before = s.coloring.colorTable;
        BracketToggleControl* tapped = mode == PaletteMode::smooth ? root->modeToggle(ToggleSlot::smooth) : root->modeToggle(ToggleSlot::random);
        tapped->click();
        EXPECT_EQ(s.coloring.paletteMode, mode);
        EXPECT_NE(s.coloring.colorTable, before);
        EXPECT_FALSE(s.names.currentPaletteName);
        EXPECT_FALSE(s.names.currentBookmarkName);
        expectShown(toggleStates(s));
    }
}

// Clicks go through the real handlers, so the state, the switch and the picture are all expected
// to change without a refresh call from the test.
TEST_F(ControlSyncTest, EffectSwitchesFlipTheirEffectAndRecolourWithoutARender) {
    const uint64_t generation = controller->renderGeneration();
    // copy() detaches the pixels, so recolouring the controller's picture cannot change the
    // reference.
    const QImage before = controller->lastImage().copy();
    root->modeToggle(ToggleSlot::dem)->click();
    EXPECT_TRUE(controller->state().coloring.effects.demEnabled);
    EXPECT_TRUE(root->modeToggle(ToggleSlot::dem)->isOn);
    root->modeToggle(ToggleSlot::glow)->click();
    EXPECT_TRUE(controller->state().coloring.effects.glowEnabled);
    // An unchanged generation together with a different image shows that the new colours came
    // without computing the fractal again.
    EXPECT_EQ(controller->renderGeneration(), generation);
    EXPECT_NE(controller->lastImage(), before);
    root->modeToggle(ToggleSlot::glow)->click();
    root->modeToggle(ToggleSlot::dem)->click();
    EXPECT_FALSE(controller->state().coloring.effects.glowEnabled || controller->state().coloring.effects.demEnabled);
    EXPECT_FALSE(root->modeToggle(ToggleSlot::glow)->isOn || root->modeToggle(ToggleSlot::dem)->isOn);
}

using ControlSyncBeforeFirstPicture = ControllerFixture;

// Runs on the plain fixture because the built one already has a finished picture. The window is
// built but not shown, so no render starts and there is no image to save.
TEST_F(ControlSyncBeforeFirstPicture, SaveImageDoesNothing) {
    buildTiny(/*showIt=*/false);
    ASSERT_TRUE(controller->lastImage().isNull());
    controller->rootView()->saveImageControl->click();
    EXPECT_TRUE(alerts.presented().empty());
    EXPECT_FALSE(alerts.isPresenting());
}

TEST_F(ControlSyncTest, HistoryArrowsInTheStandardLayoutChevronsInTheWideOne) {
    // Makes the window larger than the fixture's 900 by 600 and lays it out at once, so the check
    // on chevrons below sees the new size.
    root->resize(1600, 900);
    root->layoutPass();
    ASSERT_FALSE(root->usesHistoryChevrons());
    ExplorerState& s = controller->state();
    // isVisibleTo asks whether the widget would show when the root is shown, so the answer does
    // not depend on the window's own visibility.
    auto shown = [this](QWidget* w) { return w->isVisibleTo(root); };

    // A default entry is enough, because what counts here is whether a step exists, not where it
    // leads.
    s.nav.zoomHistory.push_back(ZoomBounds{});
    controller->updateZoomHistoryControls();
    EXPECT_TRUE(shown(root->zoomBackControl));
    EXPECT_FALSE(shown(root->zoomForwardControl));
    EXPECT_FALSE(shown(root->zoomBackChevron) || shown(root->zoomForwardChevron));

    // Both histories now hold one step, so the wide layout must swap both arrows for both
    // chevrons.
    s.nav.zoomForwardHistory.push_back(ZoomBounds{});
    s.modes.advancedLayoutState = AdvancedLayoutState::wide;
    controller->updateZoomHistoryControls();
    EXPECT_FALSE(shown(root->zoomBackControl) || shown(root->zoomForwardControl));
    EXPECT_TRUE(shown(root->zoomBackChevron) && shown(root->zoomForwardChevron));

    // With the back step gone, the forward step alone remains for the wide check here and the
    // overlay check below.
    s.nav.zoomHistory.clear();
    controller->updateZoomHistoryControls();
    EXPECT_FALSE(shown(root->zoomBackChevron));
    EXPECT_TRUE(shown(root->zoomForwardChevron));

    s.modes.advancedLayoutState = AdvancedLayoutState::overlay;
    controller->updateZoomHistoryControls();
    EXPECT_FALSE(shown(root->zoomBackControl));
    EXPECT_TRUE(shown(root->zoomForwardControl));
    EXPECT_FALSE(shown(root->zoomBackChevron) || shown(root->zoomForwardChevron));
    s.modes.advancedLayoutState = AdvancedLayoutState::standard;
}

TEST_F(ControlSyncTest, ReadoutShowsTheFinishedRenderAndTheFullScreenCopyMatches) {
    ASSERT_NE(controller->fullScreen().chrome(), nullptr);
    // The default view spans -2.5 to 1.5 and -1.5 to 1.5, so its centre is -0.5 + 0i and its zoom
    // is 1.
    EXPECT_EQ(root->hudZoomStat->value(), QStringLiteral("1.0×"));
    EXPECT_EQ(root->hudCenterStat->value(), QStringLiteral("-0.5000+0.0000i"));
    EXPECT_EQ(root->hudIterStat->value(), QStringLiteral("255"));
    // The time differs from run to run, so only its form is checked: digits, a point, two decimals
    // and an s, as in 0.03s.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\ds$")).match(root->hudRenderStat->value()).hasMatch())
        << root->hudRenderStat->value().toStdString();

    // The width is 0.001 against 4 for the default view, so the zoom is 4 / 0.001 = 4000, shown as
    // 4.0×10³. The centre is the midpoint, -0.75 + 0.1i.
    controller->state().nav.current = Viewport{-0.7505, -0.7495, 0.0995, 0.1005};
    controller->render();
    // The readout is written when a render finishes, so reading it earlier would give the old
    // values.
    ASSERT_TRUE(settle());
    EXPECT_EQ(root->hudZoomStat->value(), QStringLiteral("4.0×10³×"));
    EXPECT_EQ(root->hudCenterStat->value(), QStringLiteral("-0.7500+0.1000i"));
    EXPECT_EQ(root->hudIterStat->value(), QString::number(controller->lastMaxIteration()));
    const FullScreenChrome& fs = *controller->fullScreen().chrome();
    EXPECT_EQ(fs.fullScreenHudZoomStat->value(), root->hudZoomStat->value());
    EXPECT_EQ(fs.fullScreenHudCenterStat->value(), root->hudCenterStat->value());
    EXPECT_EQ(fs.fullScreenHudIterStat->value(), root->hudIterStat->value());
    EXPECT_EQ(fs.fullScreenHudRenderStat->value(), root->hudRenderStat->value());
}

TEST_F(ControlSyncTest, ReadoutOfAViewportWithoutWidthDoesNotFail) {
    // Both x bounds are 0.25, so the width is zero and the zoom has no finite value; the readout
    // must show a dash instead.
    controller->state().nav.current = Viewport{0.25, 0.25, -0.1, 0.1};
    controller->updateHUD(0.5);
    EXPECT_EQ(root->hudZoomStat->value(), QStringLiteral("—×"));
    EXPECT_EQ(root->hudRenderStat->value(), QStringLiteral("0.50s"));
    // Restores a view with a real width before the teardown.
    controller->state().nav.current = Viewport{};
}

}  // namespace
}  // namespace spiral::testing
