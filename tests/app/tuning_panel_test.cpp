// Advanced mode in the window: the tag, the tuning panel in its three placements, the
// sliders' effect on the pictures, the help card and the settings across a relaunch.
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <string>

#include <QAccessible>
#include <QSettings>
#include <QTest>

#include "widgets/controls/hud_stat_view.hpp"
#include "app/full_screen_chrome.hpp"
#include "explorer/key_commands.hpp"
#include "app/components/full_screen_mode.hpp"
#include "app/components/tuning_panel_host.hpp"
#include "controller_fixture.hpp"
#include "tuning/ui/advanced_mode_tag.hpp"
#include "tuning/ui/bracket_slider_control.hpp"
#include "tuning/settings.hpp"
#include "tuning/ui/tuning_help_card.hpp"
#include "tuning/ui/tuning_panel_view.hpp"

namespace spiral::testing {
namespace {

using std::chrono::milliseconds;

class TuningPanelFixture : public BuiltControllerFixture {
protected:
    TuningPanelView& panel() { return *controller->tuningHost().panel(); }
    AdvancedModeTag& tag() { return *controller->tuningHost().tag(); }
    MainLayout& root() { return *controller->rootView(); }

    void setAdvanced(bool on) {
        if (s().modes.isAdvancedMode != on) QTest::mouseClick(&tag(), Qt::LeftButton);
        ASSERT_EQ(s().modes.isAdvancedMode, on);
    }
    void resizeRoot(int width, int height) {
        root().resize(width, height);
        QCoreApplication::processEvents();
    }
    // Selects the tab holding `title` and returns its slider.
    BracketSliderControl* slider(const std::string& title) {
        for (std::size_t t = 0; t < panel().tabs().size(); ++t) {
            for (const TuningSliderSpec& spec : panel().tabs()[t].specs) {
                if (spec.title != title) continue;
                panel().selectTab(static_cast<int>(t));
                for (BracketSliderControl* control : panel().sliders()) {
                    if (control->spec().title == title) return control;
                }
            }
        }
        ADD_FAILURE() << "no slider " << title;
        return nullptr;
    }
    // Drags across the slider's track from `from` to `to` (fractions of the track).
    void drag(BracketSliderControl& control, double from, double to, int steps) {
        const QRectF track = control.trackRect();
        const int y = static_cast<int>(track.center().y());
        const auto at = [&](double f) { return QPoint(static_cast<int>(track.left() + f * track.width()), y); };
        QTest::mousePress(&control, Qt::LeftButton, {}, at(from));
        for (int i = 1; i <= steps; ++i) QTest::mouseMove(&control, at(from + (to - from) * i / steps));
        QTest::mouseRelease(&control, Qt::LeftButton, {}, at(to));
    }
    void fireTurn() { scheduler.advance(milliseconds(0)); }
};

TEST_F(TuningPanelFixture, TheTagSwitchesModeAndThePanelFloatsOverThePictureBelowTheTags) {
    EXPECT_EQ(tag().text(), QStringLiteral("ADVANCED MODE"));
    EXPECT_FALSE(panel().isVisible());
    setAdvanced(true);
    EXPECT_EQ(tag().text(), QStringLiteral("‹ STANDARD MODE"));
    EXPECT_EQ(s().modes.advancedLayoutState, AdvancedLayoutState::overlay);
    ASSERT_TRUE(panel().isVisible());
    EXPECT_TRUE(panel().isOverlayStyle());
    const QRect area = root().renderAreaRect();
    EXPECT_TRUE(area.contains(panel().geometry())) << "the panel stays inside the render area";
    FullScreenChrome& chrome = *controller->fullScreen().chrome();
    for (QWidget* control : {static_cast<QWidget*>(&tag()), static_cast<QWidget*>(chrome.hideChromeTag),
                             static_cast<QWidget*>(chrome.fullScreenSwapTag)}) {
        if (control->isVisible()) {
            EXPECT_FALSE(panel().geometry().intersects(control->geometry()));
        }
    }
    // The tag sits 10 px right of the full-screen tag, on its line.
    EXPECT_EQ(tag().geometry().left(), chrome.hideChromeTag->geometry().right() + 1 + 10);
    EXPECT_EQ(tag().geometry().top(), chrome.hideChromeTag->geometry().top());
    setAdvanced(false);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(s().modes.advancedLayoutState, AdvancedLayoutState::standard);
}

TEST_F(TuningPanelFixture, AWideWindowDocksThePanelAndMovesTheReadoutIntoAColumn) {
    setAdvanced(true);
    resizeRoot(1450, 800);
    ASSERT_EQ(s().modes.advancedLayoutState, AdvancedLayoutState::wide);
    EXPECT_FALSE(panel().isOverlayStyle());
    EXPECT_TRUE(panel().isVisible());
    EXPECT_FALSE(root().barHUDRow->isVisible());
    const QRect bar = root().bottomBar->geometry();
    EXPECT_TRUE(bar.contains(panel().geometry()));
    EXPECT_EQ(panel().geometry().right() + 1, bar.right() + 1 - 20);
    EXPECT_EQ(root().barOuterStack->geometry().left(), 158);
    EXPECT_LE(root().barOuterStack->geometry().right() + 16, panel().geometry().left() - bar.left());
    int lastTop = -1;
    for (HUDStatView* cell : {root().hudZoomStat, root().hudIterStat, root().hudCenterStat, root().hudRenderStat}) {
        EXPECT_NE(cell->parentWidget(), root().barHUDRow);
        EXPECT_GT(cell->geometry().top(), lastTop) << "cells stacked in order";
        lastTop = cell->geometry().top();
    }
    const int barHeight = bar.height();

    resizeRoot(1449, 800);
    EXPECT_EQ(s().modes.advancedLayoutState, AdvancedLayoutState::overlay);
    EXPECT_EQ(root().bottomBar->height(), barHeight) << "the bar keeps its height";
    EXPECT_TRUE(root().barHUDRow->isVisible());
    int lastLeft = -1;
    for (HUDStatView* cell : {root().hudZoomStat, root().hudIterStat, root().hudCenterStat, root().hudRenderStat}) {
        ASSERT_EQ(cell->parentWidget(), root().barHUDRow);
        EXPECT_GT(cell->geometry().left(), lastLeft) << "cells back in the row in order";
        lastLeft = cell->geometry().left();
    }

    // Leaving advanced mode from the docked panel puts the bar back the same way.
    resizeRoot(1500, 800);
    ASSERT_EQ(s().modes.advancedLayoutState, AdvancedLayoutState::wide);
    setAdvanced(false);
    EXPECT_FALSE(panel().isVisible());
    ASSERT_EQ(root().hudRenderStat->parentWidget(), root().barHUDRow);
    const QRect stack = root().barOuterStack->geometry();
    EXPECT_NEAR(stack.center().x(), root().bottomBar->width() / 2, 1) << "the stack is centred again";
}

TEST_F(TuningPanelFixture, FullScreenHidesTagAndPanelAndLeavingRestoresThem) {
    setAdvanced(true);
    controller->fullScreen().toggle();
    EXPECT_FALSE(tag().isVisible());
    EXPECT_FALSE(panel().isVisible());
    controller->fullScreen().toggle();
    EXPECT_TRUE(tag().isVisible());
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(s().modes.advancedLayoutState, AdvancedLayoutState::overlay);
}

TEST_F(TuningPanelFixture, ABurstOfSliderMovesRecoloursBothPicturesOnceWithoutRendering) {
    setAdvanced(true);
    const uint64_t generation = controller->renderGeneration();
    const std::vector<uint8_t> before = pictureBytes();
    const std::vector<uint8_t> juliaBefore = juliaBytes();
    const size_t pendingBefore = scheduler.pendingCount();
    BracketSliderControl* frequency = slider("FREQUENCY");
    ASSERT_NE(frequency, nullptr);
    drag(*frequency, 0.2, 0.95, 8);
    EXPECT_EQ(scheduler.pendingCount(), pendingBefore + 1) << "one recolour queued for the whole drag";
    EXPECT_TRUE(s().render.recolorPending);
    EXPECT_EQ(pictureBytes(), before) << "nothing repaints before the turn";
    fireTurn();
    EXPECT_FALSE(s().render.recolorPending);
    EXPECT_NE(pictureBytes(), before);
    EXPECT_NE(juliaBytes(), juliaBefore) << "the Julia preview follows";
    EXPECT_EQ(controller->renderGeneration(), generation) << "no new render";
}

TEST_F(TuningPanelFixture, AShadingSliderReachesBothPicturesAndIsSaved) {
    setAdvanced(true);
    controller->performCommand(CommandId::toggleGlow);  // so that the glow's strength shows
    BracketSliderControl* strength = slider("STRENGTH");
    ASSERT_NE(strength, nullptr);
    strength->setValue(1.7);
    EXPECT_DOUBLE_EQ(s().coloring.tuning.glowStrength, 1.7);
    const LoadedSettings stored = spiral::loadSettings(settings.settings());
    ASSERT_TRUE(stored.tuning.has_value());
    EXPECT_DOUBLE_EQ(stored.tuning->glowStrength, 1.7);
    fireTurn();
    EXPECT_EQ(pictureBytes(), mandelbrotShadedWith(s().coloring.tuning));
    EXPECT_NE(pictureBytes(), mandelbrotShadedWith(ShadingTuning::defaults()));
    EXPECT_EQ(juliaBytes(), juliaShadedWith(s().coloring.tuning));
}

TEST_F(TuningPanelFixture, ASliderMoveDuringARenderIsLeftToTheRendersEnd) {
    setAdvanced(true);
    controller->render();
    ASSERT_TRUE(controller->isRendering());
    BracketSliderControl* frequency = slider("FREQUENCY");
    ASSERT_NE(frequency, nullptr);
    frequency->setValue(5.0);
    fireTurn();
    EXPECT_TRUE(s().render.recolorAfterRender);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(s().render.recolorAfterRender);
}

TEST_F(TuningPanelFixture, ThePanelHasTheSixTabsAndTwentyFiveRows) {
    const std::vector<std::string> names{"COLOR", "DISTANCE ESTIMATION", "GLOW", "TRAPS", "RELIEF", "SOUND"};
    ASSERT_EQ(panel().tabs().size(), names.size());
    std::size_t rows = 0;
    for (std::size_t t = 0; t < names.size(); ++t) {
        EXPECT_EQ(panel().tabs()[t].name, names[t]);
        panel().selectTab(static_cast<int>(t));
        EXPECT_EQ(panel().sliders().size(), panel().tabs()[t].specs.size());
        rows += panel().sliders().size();
    }
    EXPECT_EQ(rows, 25u);
}

TEST_F(TuningPanelFixture, AScreenReaderSeesEachSlidersNameAndValue) {
    setAdvanced(true);
    struct Case {
        std::string title;
        QString name;
        QString value;
    };
    for (const Case& c : {Case{"FREQUENCY", "Frequency", "2.00"}, Case{"GLOW BOOST", "Glow Boost", "2.5"},
                          Case{"DRAMA", "Drama", "59%"}}) {
        BracketSliderControl* control = slider(c.title);
        ASSERT_NE(control, nullptr);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(access, nullptr) << c.title;
        EXPECT_EQ(access->text(QAccessible::Name), c.name);
        EXPECT_TRUE(access->text(QAccessible::Value).contains(c.value)) << access->text(QAccessible::Value).toStdString();
        ASSERT_NE(access->valueInterface(), nullptr);
    }
}

TEST_F(TuningPanelFixture, TypedValuesAreReadWithACommaAndClampedIntoTheRange) {
    setAdvanced(true);
    struct Case {
        QString typed;
        double expected;
    };
    for (const Case& c : {Case{"3,5", 3.5}, Case{"100", 8.0}, Case{"0.01", 0.1}, Case{"abc", 0.1}}) {
        BracketSliderControl* frequency = slider("FREQUENCY");
        ASSERT_NE(frequency, nullptr);
        panel().presentNumericEntry(frequency);
        ASSERT_TRUE(alerts.currentPrompt().has_value());
        EXPECT_EQ(alerts.currentPrompt()->title, QStringLiteral("Frequency"));
        EXPECT_EQ(alerts.currentPrompt()->message, QStringLiteral("Enter a value from 0.10 to 8.00."));
        ASSERT_TRUE(alerts.confirmPrompt(c.typed));
        EXPECT_DOUBLE_EQ(s().coloring.frequency, c.expected) << c.typed.toStdString();
        fireTurn();
    }
}

TEST_F(TuningPanelFixture, UnderACommaLocaleEntryAndReadoutsStillUsePoints) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const QLocale previousQt;
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    setAdvanced(true);
    BracketSliderControl* frequency = slider("FREQUENCY");
    ASSERT_NE(frequency, nullptr);
    panel().presentNumericEntry(frequency);
    ASSERT_TRUE(alerts.currentPrompt().has_value());
    const QString message = alerts.currentPrompt()->message;
    const QString prefill = alerts.currentPrompt()->text;
    ASSERT_TRUE(alerts.confirmPrompt(QStringLiteral("2,5")));
    const double typed = s().coloring.frequency;
    const QString shown = frequency->valueText();
    std::setlocale(LC_ALL, previous.c_str());
    QLocale::setDefault(previousQt);
    EXPECT_EQ(message, QStringLiteral("Enter a value from 0.10 to 8.00."));
    EXPECT_EQ(prefill, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(typed, 2.5);
    EXPECT_EQ(shown, QStringLiteral("2.50"));
    fireTurn();
}

TEST_F(TuningPanelFixture, TheHelpCardClosesOnClicksKeysEscapeSynchronisationAndResizes) {
    setAdvanced(true);
    const auto openCard = [&] {
        BracketSliderControl* control = slider("CURVE");
        ASSERT_NE(control, nullptr);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
        ASSERT_NE(panel().helpCard(), nullptr);
        EXPECT_EQ(panel().helpCard()->parentWidget(), &root());
        EXPECT_TRUE(QRect(QPoint(0, 0), root().size()).contains(panel().helpCard()->geometry()));
    };
    openCard();
    ASSERT_FALSE(controller->keyCommands().empty());
    EXPECT_EQ(controller->keyCommands().front().title, "Close Help");
    controller->performEscapeCommand();
    EXPECT_EQ(panel().helpCard(), nullptr);

    openCard();
    QTest::mouseClick(root().bottomBar, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(panel().helpCard(), nullptr);

    openCard();
    QTest::keyClick(&root(), Qt::Key_A);
    EXPECT_EQ(panel().helpCard(), nullptr);

    openCard();
    controller->refreshControlsFromState();
    EXPECT_EQ(panel().helpCard(), nullptr);

    openCard();
    resizeRoot(root().width() + 20, root().height());
    EXPECT_EQ(panel().helpCard(), nullptr) << "a resized window drops the card";
}

TEST_F(TuningPanelFixture, SwitchingAnEffectOnSelectsItsTabOnceAStateIsRecorded) {
    setAdvanced(true);
    panel().selectTab(0);
    controller->refreshControlsFromState();  // the first synchronisation only records
    EXPECT_EQ(panel().selectedIndex(), 0);
    controller->performCommand(CommandId::toggleGlow);
    EXPECT_EQ(panel().tabs()[static_cast<std::size_t>(panel().selectedIndex())].name, "GLOW");
    panel().selectTab(0);
    controller->performCommand(CommandId::toggleGlow);  // off: the selection stays
    EXPECT_EQ(panel().selectedIndex(), 0);
    ASSERT_TRUE(settle());
}

TEST_F(TuningPanelFixture, TheDotMarksTuningsOffTheirDefaultsOutsideAdvancedModeAndResetAllClearsIt) {
    EXPECT_FALSE(tag().isDotVisible());
    setAdvanced(true);
    slider("SPEED");  // disabled while animation is off: the setter still stands for the row
    controller->explorer().setAnimationSpeed(0.13);
    BracketSliderControl* spin = slider("SPIN");
    ASSERT_NE(spin, nullptr);
    spin->setValue(0.3);
    EXPECT_FALSE(tag().isDotVisible()) << "never in advanced mode";
    setAdvanced(false);
    EXPECT_TRUE(tag().isDotVisible());

    controller->resetAll();
    EXPECT_EQ(s().sound.soundTuning, SoundTuning{});
    EXPECT_FALSE(tag().isDotVisible());
    const LoadedSettings stored = spiral::loadSettings(settings.settings());
    ASSERT_TRUE(stored.soundTuning.has_value());
    EXPECT_EQ(*stored.soundTuning, SoundTuning{});
    ASSERT_TRUE(settle());
}

// --- Relaunch ------------------------------------------------------------------------

class Relaunch : public ControllerFixture {
protected:
    // The same settings file, a new controller: a relaunch.
    void relaunch() {
        ASSERT_TRUE(settle());
        controller.reset();
        SetUp();
        buildTiny();
        ASSERT_TRUE(settle());
    }
};

TEST_F(Relaunch, KeepsAdvancedModeSpeedAndBothTuningsButNotFrequency) {
    buildTiny();
    ASSERT_TRUE(settle());
    controller->tuningHost().tag()->onTap();
    controller->explorer().setAnimationSpeed(0.5);
    TuningPanelView& panel = *controller->tuningHost().panel();
    const auto set = [&](const std::string& title, double value) {
        for (const TuningTab& tab : panel.tabs()) {
            for (const TuningSliderSpec& spec : tab.specs) {
                if (spec.title == title) spec.set(value);
            }
        }
    };
    set("CURVE", 1.7);
    set("RESPONSE", 3.0);
    set("FREQUENCY", 5.0);
    scheduler.advance(milliseconds(0));
    relaunch();
    EXPECT_TRUE(s().modes.isAdvancedMode);
    EXPECT_DOUBLE_EQ(s().animation.animationSpeed, 0.5);
    EXPECT_DOUBLE_EQ(s().coloring.tuning.curve, 1.7);
    // The first pictures after the relaunch shade with it.
    EXPECT_EQ(pictureBytes(), mandelbrotShadedWith(s().coloring.tuning));
    EXPECT_NE(pictureBytes(), mandelbrotShadedWith(ShadingTuning::defaults()));
    EXPECT_EQ(juliaBytes(), juliaShadedWith(s().coloring.tuning));
    EXPECT_NE(juliaBytes(), juliaShadedWith(ShadingTuning::defaults()));
    EXPECT_DOUBLE_EQ(s().sound.soundTuning.response, 3.0);
    EXPECT_DOUBLE_EQ(s().coloring.frequency, 2.0);
    EXPECT_TRUE(controller->tuningHost().panel()->isVisible()) << "advanced mode comes back with its panel";
}

TEST_F(Relaunch, ACorruptSettingsFileStartsWithDefaultsAndTheNextSaveRepairsIt) {
    QSettings& store = settings.settings();
    store.setValue(kAdvancedModeKey, QStringLiteral("maybe"));
    store.setValue(kAnimationSpeedKey, QStringLiteral("nan"));
    store.setValue(kShadingTuningKey, QByteArray("{\"curve\": 1.5, \"demThick"));
    store.setValue(kSoundTuningKey, QByteArray("[1, 2, 3]"));
    store.sync();
    buildTiny();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(s().modes.isAdvancedMode);
    EXPECT_DOUBLE_EQ(s().animation.animationSpeed, 0.12);
    EXPECT_EQ(s().coloring.tuning, ShadingTuning::defaults());
    EXPECT_EQ(s().sound.soundTuning, SoundTuning{});

    controller->tuningHost().tag()->onTap();
    const LoadedSettings repaired = spiral::loadSettings(store);
    EXPECT_TRUE(repaired.isAdvancedMode);
    EXPECT_EQ(repaired.animationSpeed, 0.12);
    EXPECT_EQ(repaired.tuning, ShadingTuning::defaults());
    EXPECT_EQ(repaired.soundTuning, SoundTuning{});
}

}  // namespace
}  // namespace spiral::testing
