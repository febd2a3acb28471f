/*
 * Drives requestSoundOn through a scripted presenter and checks when the switch-on callback runs
 * and which alert is left up. The fixture keeps one consent object over a settings file in a
 * temporary folder, so an answer given to one request shapes the next request of the same test. A
 * typical test reads as a dialogue: request, look at the current alert, pick a button, count the
 * calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QSettings>
#include <QTemporaryDir>

#include "sound/microphone_consent.hpp"
#include "sound/sound_mode_request.hpp"
#include "tests/support/scripted_alert_presenter.hpp"

namespace spiral {
namespace {

struct SoundModeRequestFixture : testing::Test {
    QTemporaryDir dir;
    // The order of these members matters: the folder must exist before the settings file inside
    // it, and the presenter and the settings before the consent object that receives both.
    QSettings settings{dir.filePath("settings.ini"), QSettings::IniFormat};
    ScriptedAlertPresenter alerts;
    MicrophoneConsent consent{alerts, settings};
    int switchOnCalls = 0;
    bool microphoneWorks = true;

    void request() {
        requestSoundOn(consent, alerts, [this] {
            ++switchOnCalls;
            return microphoneWorks;
        });
    }
};

TEST_F(SoundModeRequestFixture, AllowingTheFirstTimeSwitchesOnAndLaterRequestsDoNotAsk) {
    request();
    EXPECT_EQ(switchOnCalls, 0);
    ASSERT_TRUE(alerts.choose("Allow"));
    EXPECT_EQ(switchOnCalls, 1);
    EXPECT_FALSE(alerts.currentAlert());
    request();
    EXPECT_EQ(switchOnCalls, 2);
    // presented() also keeps alerts already closed, so a size of 1 after two requests shows that
    // the second one asked nothing.
    ASSERT_EQ(alerts.presented().size(), 1u);
    EXPECT_EQ(alerts.presented().front().title, "Use the Microphone?");
}

TEST_F(SoundModeRequestFixture, ARefusalShowsTheAccessAlertAndOpenSettingsAsksAgain) {
    request();
    ASSERT_TRUE(alerts.choose("Don't Allow"));
    EXPECT_EQ(switchOnCalls, 0);
    ASSERT_TRUE(alerts.currentAlert());
    EXPECT_EQ(alerts.currentAlert()->title, "Microphone Access Needed");
    ASSERT_TRUE(alerts.choose("Cancel"));
    EXPECT_FALSE(alerts.currentAlert());

    request();  // remembered: straight to the access alert
    ASSERT_TRUE(alerts.currentAlert());
    EXPECT_EQ(alerts.currentAlert()->title, "Microphone Access Needed");
    ASSERT_TRUE(alerts.choose("Open Settings"));
    ASSERT_TRUE(alerts.currentAlert());
    EXPECT_EQ(alerts.currentAlert()->title, "Use the Microphone?");
    ASSERT_TRUE(alerts.choose("Allow"));
    EXPECT_EQ(switchOnCalls, 1);
}

TEST_F(SoundModeRequestFixture, NoMicrophoneIsSaidPlainly) {
    // Storing the answer before the first request skips the question, so the callback runs at once
    // and its false result brings up the alert.
    settings.setValue(MicrophoneConsent::settingsKey, "granted");
    microphoneWorks = false;
    request();
    EXPECT_EQ(switchOnCalls, 1);
    ASSERT_TRUE(alerts.currentAlert());
    EXPECT_EQ(alerts.currentAlert()->title, "No Microphone");
    EXPECT_EQ(consent.status(), MicrophoneConsent::Status::granted) << "a missing device is no refusal";
}

TEST_F(SoundModeRequestFixture, ClosingTheConsentPromptLeavesEverythingAsItWas) {
    request();
    ASSERT_TRUE(alerts.dismiss());
    EXPECT_EQ(switchOnCalls, 0);
    EXPECT_EQ(consent.status(), MicrophoneConsent::Status::undetermined);
    EXPECT_FALSE(alerts.currentAlert()) << "no \"Microphone Access Needed\" for a question not answered";
    request();
    ASSERT_TRUE(alerts.currentAlert());
    EXPECT_EQ(alerts.currentAlert()->title, "Use the Microphone?");
    ASSERT_TRUE(alerts.choose("Allow"));
    EXPECT_EQ(switchOnCalls, 1);
}

}  // namespace
}  // namespace spiral
