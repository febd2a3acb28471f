// Sound-reactive mode in the window: consent, the switches, the per-tick mapping and
// a microphone that goes away, with a scripted microphone on a thread of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <string>
#include <vector>

#include <QAction>

#include "explorer/command_table.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "app/full_screen_chrome.hpp"
#include "bookmarks/share_link.hpp"
#include "app/components/full_screen_mode.hpp"
#include "app/components/sound_reactive_mode.hpp"
#include "app/components/palette_animation_clock.hpp"
#include "controller_fixture.hpp"
#include "sound/microphone_consent.hpp"
#include "sound/sound_analyzer.hpp"
#include "sound/sound_mapping.hpp"

namespace spiral::testing {
namespace {

// A bookmark whose view can be shown (applying refuses empty bounds).
Bookmark showableBookmark() {
    Bookmark b;
    b.xmin = -2.5;
    b.xmax = 1.5;
    b.ymin = -1.5;
    b.ymax = 1.5;
    return b;
}

using std::chrono::milliseconds;

constexpr double kTick = 1.0 / 30;

const QString kConsentTitle = QStringLiteral("Use the Microphone?");
const QString kAccessTitle = QStringLiteral("Microphone Access Needed");
const QString kNoMicrophoneTitle = QStringLiteral("No Microphone");
const QString kLostTitle = QStringLiteral("Microphone Disconnected");

// Where the colouring reads sound from, and the switches sound mode touches.
struct SoundVisibleState {
    bool soundEnabled, glow, relief, animate;
    PaletteMode mode;
    ColorTable colors;
    SoundOutputs outputs;
    bool operator==(const SoundVisibleState&) const = default;
};

class SoundMode : public BuiltControllerFixture {
protected:
    // As if the user had allowed the microphone on an earlier run.
    void grantConsentBefore() {
        settings.settings().setValue(MicrophoneConsent::settingsKey, QStringLiteral("granted"));
    }
    QString currentAlertTitle() const { return alerts.currentAlert() ? alerts.currentAlert()->title : QString(); }
    SoundVisibleState visible() {
        return {s().modes.soundEnabled,         s().coloring.effects.glowEnabled, s().coloring.effects.reliefEnabled,
                s().coloring.animateColorsEnabled, s().coloring.paletteMode, s().coloring.colorTable,
                outputs()};
    }
    SoundOutputs outputs() {
        const SoundState& sound = s().sound;
        return {sound.soundVolumeDisplacement, sound.soundHueAnchorShift, sound.soundGlowIntensity,
                sound.soundReliefDramaBoost};
    }
    // The clock moves by `gap`, then the 30 Hz timer fires once.
    void tickAfter(std::chrono::nanoseconds gap) {
        clock.advance(gap);
        scheduler.advance(milliseconds(33));
    }
};

TEST_F(SoundMode, TheSwitchAsksConsentOnceAndThenRemembersIt) {
    microphone.setPresent(true);
    controller->soundMode().toggle();
    EXPECT_EQ(currentAlertTitle(), kConsentTitle);
    EXPECT_FALSE(s().modes.soundEnabled);
    EXPECT_EQ(microphone.startCount(), 0);  // nothing opens before the answer

    ASSERT_TRUE(alerts.choose(QStringLiteral("Allow")));
    EXPECT_TRUE(s().modes.soundEnabled);
    EXPECT_TRUE(microphone.isCapturing());
    EXPECT_TRUE(controller->soundMode().analyzer().isRunning());

    controller->soundMode().toggle();
    EXPECT_FALSE(s().modes.soundEnabled);
    EXPECT_FALSE(microphone.isCapturing());

    const size_t shown = alerts.presented().size();
    controller->soundMode().toggle();
    EXPECT_TRUE(s().modes.soundEnabled);
    EXPECT_EQ(alerts.presented().size(), shown);
    EXPECT_EQ(microphone.startCount(), 2);
    controller->soundMode().toggle();
}

TEST_F(SoundMode, ARefusedConsentChangesNothingAndIsAnsweredWithTheAccessAlert) {
    microphone.setPresent(true);
    const SoundVisibleState before = visible();
    controller->soundMode().toggle();
    ASSERT_TRUE(alerts.choose(QStringLiteral("Don't Allow")));
    EXPECT_EQ(currentAlertTitle(), kAccessTitle);
    ASSERT_TRUE(alerts.choose(QStringLiteral("Cancel")));
    EXPECT_EQ(visible(), before);
    EXPECT_EQ(microphone.startCount(), 0);

    // Remembered: the next try goes straight to the access alert.
    controller->soundMode().toggle();
    EXPECT_EQ(currentAlertTitle(), kAccessTitle);
    EXPECT_EQ(alerts.presented().size(), 3u);
    // Its "Open Settings" is this program's consent: asked again, and allowed now.
    ASSERT_TRUE(alerts.choose(QStringLiteral("Open Settings")));
    EXPECT_EQ(currentAlertTitle(), kConsentTitle);
    ASSERT_TRUE(alerts.choose(QStringLiteral("Allow")));
    EXPECT_TRUE(s().modes.soundEnabled);
    controller->soundMode().toggle();
}

TEST_F(SoundMode, WithoutAMicrophoneTheSwitchSaysSoAndNothingChanges) {
    grantConsentBefore();
    const SoundVisibleState before = visible();
    controller->soundMode().toggle();
    EXPECT_EQ(currentAlertTitle(), kNoMicrophoneTitle);
    EXPECT_EQ(visible(), before);
    EXPECT_FALSE(controller->soundMode().analyzer().isRunning());
}

TEST_F(SoundMode, GlowAndReliefAreForcedOnAndGivenBack) {
    microphone.setPresent(true);
    struct Case {
        const char* name;
        bool glow, relief;
        PaletteMode mode;
        bool glowOffWhileOn;
        PaletteMode modeWhileOn;
        bool newPalette;
    };
    const Case cases[] = {
        {"both off, random palette", false, false, PaletteMode::random, false, PaletteMode::smooth, true},
        {"both off, smooth palette", false, false, PaletteMode::smooth, false, PaletteMode::smooth, false},
        {"both on, random palette", true, true, PaletteMode::random, false, PaletteMode::random, false},
        {"relief on, random palette", false, true, PaletteMode::random, false, PaletteMode::random, false},
        {"user turns glow off while on", false, false, PaletteMode::smooth, true, PaletteMode::smooth, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s().coloring.effects.glowEnabled = c.glow;
        s().coloring.effects.reliefEnabled = c.relief;
        s().coloring.paletteMode = c.mode;
        const ColorTable palette = s().coloring.colorTable;

        controller->setSoundEnabled(true);
        ASSERT_TRUE(s().modes.soundEnabled);
        EXPECT_TRUE(s().coloring.effects.glowEnabled);
        EXPECT_TRUE(s().coloring.effects.reliefEnabled);
        EXPECT_EQ(s().coloring.paletteMode, c.modeWhileOn);
        EXPECT_EQ(s().coloring.colorTable != palette, c.newPalette);
        EXPECT_TRUE(controller->rootView()->modeToggle(ToggleSlot::sound)->isOn);
        EXPECT_TRUE(controller->rootView()->modeToggle(ToggleSlot::relief)->isOn);
        if (c.glowOffWhileOn) controller->performCommand(CommandId::toggleGlow);

        controller->setSoundEnabled(false);
        EXPECT_FALSE(s().modes.soundEnabled);
        EXPECT_EQ(s().coloring.effects.glowEnabled, c.glow);
        EXPECT_EQ(s().coloring.effects.reliefEnabled, c.relief);
        EXPECT_EQ(s().coloring.paletteMode, c.modeWhileOn);  // not given back
        EXPECT_FALSE(s().sound.soundGlowStateBeforeSound);
        EXPECT_FALSE(s().sound.soundReliefStateBeforeSound);
        EXPECT_FALSE(controller->rootView()->modeToggle(ToggleSlot::sound)->isOn);
        EXPECT_FALSE(microphone.isCapturing());
    }
}

TEST_F(SoundMode, SoundTakesTheClockFromColourAnimationAndStopsItWhenOff) {
    microphone.setPresent(true);
    controller->toggleAnimateColors();
    ASSERT_TRUE(controller->paletteClock().isRunning());

    controller->setSoundEnabled(true);
    EXPECT_FALSE(s().coloring.animateColorsEnabled);
    EXPECT_TRUE(controller->paletteClock().isRunning());
    EXPECT_FALSE(controller->rootView()->modeToggle(ToggleSlot::animate)->isOn);

    controller->setSoundEnabled(false);
    EXPECT_FALSE(controller->paletteClock().isRunning());
    EXPECT_FALSE(s().coloring.animateColorsEnabled);
}

TEST_F(SoundMode, OneFrameMovesEachOutputByItsEasingAndRecolours) {
    microphone.setPresent(true);
    const double pitch = 19 * 48000.0 / 2048;  // 440 Hz lands in bin 19
    const double pitchPosition = std::log(pitch / 80) / std::log(12.5);
    struct Case {
        const char* name;
        double hz;
        double SoundState::*output;
        double expected;  // after one frame of 1/30 s from rest, default tuning
    };
    const Case cases[] = {
        {"loudness pushes the phase", 440, &SoundState::soundVolumeDisplacement, 0.12 * 7 * kTick},
        {"pitch shifts the hue", 440, &SoundState::soundHueAnchorShift, pitchPosition * 4 * kTick},
        {"bass deepens the relief", 120, &SoundState::soundReliefDramaBoost, 0.6 * 8 * kTick},
        {"treble brightens the glow", 4000, &SoundState::soundGlowIntensity, 1 + 2.5 * 6 * kTick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->setSoundEnabled(true);  // a fresh run: the analysis starts from rest
        const std::vector<uint8_t> before = pictureBytes();
        ASSERT_TRUE(microphone.feed(ScriptedMicrophone::tone(c.hz, 0.5)));
        controller->soundMode().applyFrame(kTick);
        EXPECT_NEAR(s().sound.*(c.output), c.expected, 1e-9);
        EXPECT_NE(pictureBytes(), before);
        controller->setSoundEnabled(false);
        EXPECT_EQ(outputs(), SoundOutputs{});
    }
    EXPECT_GT(microphone.blocksFromOtherThreads(), 0);
}

TEST_F(SoundMode, TheTickDrivesTheFramesAndSilenceLetsThePictureSettle) {
    microphone.setPresent(true);
    controller->setSoundEnabled(true);
    ASSERT_TRUE(microphone.feed(ScriptedMicrophone::tone(440, 0.5)));
    tickAfter(milliseconds(33));  // the first tick only notes the time
    EXPECT_EQ(s().sound.soundVolumeDisplacement, 0.0);
    tickAfter(milliseconds(33));
    EXPECT_GT(s().sound.soundVolumeDisplacement, 0.0);
    const double hue = s().sound.soundHueAnchorShift;
    EXPECT_GT(hue, 0.0);

    ASSERT_TRUE(microphone.feed(std::vector<float>(2048, 0.0f), 40));
    for (int i = 0; i < 150; ++i) tickAfter(milliseconds(33));
    EXPECT_NEAR(s().sound.soundVolumeDisplacement, 0.0, 1e-4);
    EXPECT_NEAR(s().sound.soundGlowIntensity, 1.0, 1e-4);
    EXPECT_NEAR(s().sound.soundReliefDramaBoost, 0.0, 1e-4);
    EXPECT_EQ(s().sound.soundHueAnchorShift, hue);  // no pitch in silence: the hue holds
    controller->setSoundEnabled(false);
}

TEST_F(SoundMode, InSilenceRecoloursStopOnceTheOutputsStopMovingVisibly) {
    microphone.setPresent(true);
    controller->setSoundEnabled(true);
    ASSERT_TRUE(microphone.feed(ScriptedMicrophone::tone(440, 0.5), 4));
    for (int i = 0; i < 10; ++i) tickAfter(milliseconds(33));
    ASSERT_GT(s().sound.soundVolumeDisplacement, 0.01);

    ASSERT_TRUE(microphone.feed(std::vector<float>(2048, 0.0f), 40));
    int recolours = controller->recolours;
    for (int i = 0; i < 30; ++i) tickAfter(milliseconds(33));
    EXPECT_GE(controller->recolours - recolours, 25) << "the fading sound still moves the picture";

    for (int i = 0; i < 600; ++i) tickAfter(milliseconds(33));  // 20 s of silence
    recolours = controller->recolours;
    for (int i = 0; i < 300; ++i) tickAfter(milliseconds(33));
    EXPECT_EQ(controller->recolours, recolours) << "10 s of silence at rest";
    // The moves left out were invisible: a recolour now moves no byte by more than the
    // one step that any change at all can flip.
    const std::vector<uint8_t> shown = pictureBytes();
    controller->recolor();
    const std::vector<uint8_t> fresh = pictureBytes();
    ASSERT_EQ(fresh.size(), shown.size());
    int largestStep = 0;
    for (size_t i = 0; i < fresh.size(); ++i) largestStep = std::max(largestStep, std::abs(fresh[i] - shown[i]));
    EXPECT_LE(largestStep, 1);

    // Anything else that changes the picture still recolours, and the ticks stay quiet.
    controller->regeneratePalette();
    recolours = controller->recolours;
    for (int i = 0; i < 30; ++i) tickAfter(milliseconds(33));
    EXPECT_EQ(controller->recolours, recolours);
    // Sound again: the next tick follows it.
    ASSERT_TRUE(microphone.feed(ScriptedMicrophone::tone(440, 0.5)));
    tickAfter(milliseconds(33));
    EXPECT_EQ(controller->recolours, recolours + 1);
    controller->setSoundEnabled(false);
}

TEST_F(SoundMode, NoSampleThatIsNotFiniteReachesThePicture) {
    microphone.setPresent(true);
    controller->setSoundEnabled(true);
    std::vector<float> broken = ScriptedMicrophone::tone(440, 0.5);
    broken[100] = std::nanf("");
    broken[200] = INFINITY;
    ASSERT_TRUE(microphone.feed(broken, 3));
    ASSERT_TRUE(microphone.feed(std::vector<float>(2048, 40.0f)));  // far past full scale
    controller->soundMode().applyFrame(0.25);
    const SoundOutputs out = outputs();
    for (double v : {out.soundVolumeDisplacement, out.soundHueAnchorShift, out.soundGlowIntensity,
                     out.soundReliefDramaBoost}) {
        EXPECT_TRUE(std::isfinite(v)) << v;
    }
    controller->setSoundEnabled(false);
}

TEST_F(SoundMode, ALostMicrophoneSwitchesTheModeOffWithAMessage) {
    microphone.setPresent(true);
    controller->setSoundEnabled(true);
    ASSERT_TRUE(microphone.unplug());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !s().modes.soundEnabled; }, 5000));
    EXPECT_EQ(currentAlertTitle(), kLostTitle);
    EXPECT_FALSE(microphone.isCapturing());
    EXPECT_FALSE(controller->soundMode().analyzer().isRunning());
    EXPECT_FALSE(s().coloring.effects.glowEnabled);
    EXPECT_FALSE(s().coloring.effects.reliefEnabled);
    EXPECT_FALSE(controller->paletteClock().isRunning());
}

TEST_F(SoundMode, TheBarThePanelAndTheKeyAllSwitchSound) {
    grantConsentBefore();
    microphone.setPresent(true);
    MainLayout& root = *controller->rootView();
    FullScreenChrome& chrome = *controller->fullScreen().chrome();
    QAction* key = controller->commandAction(CommandId::toggleSound);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->isEnabled());
    struct Case {
        const char* name;
        std::function<void()> press;
        QWidget* control;
    };
    const Case cases[] = {
        {"bar Sound", [&] { root.modeToggle(ToggleSlot::sound)->click(); }, root.modeToggle(ToggleSlot::sound)},
        {"panel Sound", [&] { chrome.fullScreenModeToggle(ToggleSlot::sound)->click(); },
         chrome.fullScreenModeToggle(ToggleSlot::sound)},
        {"Ctrl+Shift+M", [&] { key->trigger(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.control != nullptr) {
            EXPECT_TRUE(c.control->isEnabled());
            EXPECT_TRUE(c.control->toolTip().isEmpty());
        }
        c.press();
        EXPECT_TRUE(s().modes.soundEnabled);
        EXPECT_TRUE(chrome.fullScreenModeToggle(ToggleSlot::sound)->isOn);
        c.press();
        EXPECT_FALSE(s().modes.soundEnabled);
        EXPECT_FALSE(root.modeToggle(ToggleSlot::sound)->isOn);
    }
}

// Whatever consent was given before, and by either road: the user switches Sound on.
TEST_F(SoundMode, ABookmarkOrALinkWithSoundOnOpensWithSoundOff) {
    microphone.setPresent(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return controller->hasAppeared(); }, 5000));
    Bookmark b = showableBookmark();
    b.name = "Loud";
    b.paletteColors.colors = ColorTable(256, aColor{0.5, 0.5, 0.5});
    b.soundEnabled = true;
    const QString link = QString::fromStdString(*shareURL(b));
    for (const bool consentBefore : {false, true}) {
        SCOPED_TRACE(consentBefore ? "consent given before" : "never asked");
        if (consentBefore) grantConsentBefore();
        const size_t alertsBefore = alerts.presented().size();
        controller->applyBookmark(b);
        scheduler.advance(milliseconds(1000));
        EXPECT_FALSE(s().modes.soundEnabled);
        EXPECT_EQ(alerts.presented().size(), alertsBefore);

        controller->openIncomingURL(link);
        ASSERT_EQ(currentAlertTitle(), QStringLiteral("Add Bookmark?"));
        ASSERT_TRUE(alerts.choose(QStringLiteral("Cancel")));
        scheduler.advance(milliseconds(1000));
        EXPECT_FALSE(s().modes.soundEnabled);
        EXPECT_FALSE(alerts.currentAlert());
        EXPECT_EQ(microphone.startCount(), 0);
        ASSERT_TRUE(settle());
    }
}

TEST_F(SoundMode, ABookmarkAppliedWhileSoundIsOnSwitchesItOffAndShowsItsOwnSwitches) {
    grantConsentBefore();
    microphone.setPresent(true);
    controller->soundMode().toggle();
    ASSERT_TRUE(s().modes.soundEnabled);
    ASSERT_TRUE(microphone.isCapturing());
    Bookmark b = showableBookmark();
    b.name = "Quiet";
    b.paletteColors.colors = ColorTable(256, aColor{0.5, 0.5, 0.5});
    b.effects.glowEnabled = false;
    b.effects.reliefEnabled = true;
    b.soundEnabled = true;
    controller->applyBookmark(b);
    EXPECT_FALSE(s().modes.soundEnabled);
    EXPECT_FALSE(microphone.isCapturing());
    EXPECT_FALSE(s().coloring.effects.glowEnabled);
    EXPECT_TRUE(s().coloring.effects.reliefEnabled);
    EXPECT_TRUE(alerts.presented().empty());
}

TEST_F(SoundMode, ResetAllAndClosingTheWindowLeaveNoCaptureRunning) {
    microphone.setPresent(true);
    controller->setSoundEnabled(true);
    controller->resetAll();
    EXPECT_FALSE(s().modes.soundEnabled);
    EXPECT_FALSE(microphone.isCapturing());
    ASSERT_TRUE(settle());

    controller->setSoundEnabled(true);
    ASSERT_TRUE(microphone.isCapturing());
    controller.reset();
    EXPECT_FALSE(microphone.isCapturing());
}

}  // namespace
}  // namespace spiral::testing
