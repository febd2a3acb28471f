/*
 * Tests how MicrophoneConsent asks for the microphone, remembers the answer and reports it, along
 * with the alerts it shows. A request with no stored decision puts up a prompt and leaves the
 * callback pending until a button is pressed or the prompt is closed. Allow and Don't Allow are
 * written to the settings and answer later requests without a prompt; closing stores nothing. The
 * scripted presenter plays the user, so each step happens when the test says so.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QSettings>
#include <QTemporaryDir>

#include "sound/microphone_consent.hpp"
#include "sound/sound_alerts.hpp"
#include "tests/support/scripted_alert_presenter.hpp"

namespace spiral {
namespace {

// The folder is declared before the settings because members are built in that order and the
// settings path comes from it. The file is new for each test, so no decision carries over from
// another.
struct ConsentFixture : testing::Test {
    QTemporaryDir dir;
    QSettings settings{dir.filePath("settings.ini"), QSettings::IniFormat};
    ScriptedAlertPresenter alerts;
    std::vector<ConsentAnswer> answers;

    void ask(MicrophoneConsent& consent) {
        consent.request([this](ConsentAnswer a) { answers.push_back(a); });
    }
};

TEST_F(ConsentFixture, TheFirstRequestAsksAndTheAnswerIsRemembered) {
    for (const bool allow : {true, false}) {
        // Both rounds share one settings file; without this the second round would find the first
        // answer and show no prompt.
        settings.clear();
        answers.clear();
        MicrophoneConsent consent(alerts, settings);
        ask(consent);
        ASSERT_TRUE(alerts.currentAlert());
        EXPECT_EQ(alerts.currentAlert()->title, "Use the Microphone?");
        EXPECT_TRUE(answers.empty()) << "nothing is decided before the user picks";
        ASSERT_TRUE(alerts.choose(allow ? "Allow" : "Don't Allow"));
        const ConsentAnswer expected = allow ? ConsentAnswer::granted : ConsentAnswer::refused;
        EXPECT_EQ(answers, std::vector<ConsentAnswer>{expected});

        // A later run of the program reads the same file and does not ask again.
        QSettings reread(dir.filePath("settings.ini"), QSettings::IniFormat);
        // A separate MicrophoneConsent on a separate QSettings object has no state of its own from
        // the first, so its status can only come from the stored value.
        MicrophoneConsent later(alerts, reread);
        EXPECT_EQ(later.status(), allow ? MicrophoneConsent::Status::granted : MicrophoneConsent::Status::denied);
        ask(later);
        EXPECT_FALSE(alerts.currentAlert());
        // The second request appended its own answer at once, from the stored decision; the
        // missing alert shows that nobody was asked.
        EXPECT_EQ(answers.back(), expected);
    }
}

TEST_F(ConsentFixture, AnUnknownStoredValueAsksAgain) {
    // A value that is neither known answer counts as no decision, so a damaged setting neither
    // grants nor refuses.
    settings.setValue(MicrophoneConsent::settingsKey, "maybe");
    MicrophoneConsent consent(alerts, settings);
    EXPECT_EQ(consent.status(), MicrophoneConsent::Status::undetermined);
    ask(consent);
    EXPECT_TRUE(alerts.currentAlert());
}

TEST_F(ConsentFixture, ForgettingARefusalAsksAgain) {
    MicrophoneConsent consent(alerts, settings);
    ask(consent);
    alerts.choose("Don't Allow");
    // The refusal is on record at this point, and a new request would be answered from it without
    // a prompt.
    consent.forget();
    ask(consent);
    ASSERT_TRUE(alerts.currentAlert());
    alerts.choose("Allow");
    EXPECT_EQ(answers, (std::vector<ConsentAnswer>{ConsentAnswer::refused, ConsentAnswer::granted}));
}

TEST_F(ConsentFixture, ThePromptWaitsBehindAnotherAlert) {
    // An unrelated alert takes the screen first, so the prompt has to queue. Closing the first
    // with OK brings it up, and only then can the request be answered.
    alerts.present(noMicrophoneAlert());
    MicrophoneConsent consent(alerts, settings);
    ask(consent);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(alerts.choose("OK"));
    ASSERT_TRUE(alerts.currentAlert());
    EXPECT_EQ(alerts.currentAlert()->title, "Use the Microphone?");
    ASSERT_TRUE(alerts.choose("Allow"));
    EXPECT_EQ(answers, std::vector<ConsentAnswer>{ConsentAnswer::granted});
}

TEST_F(ConsentFixture, ClosingThePromptAnswersNeitherAndTheNextRequestAsksAgain) {
    MicrophoneConsent consent(alerts, settings);
    ask(consent);
    ASSERT_TRUE(alerts.dismiss());
    // The callback still runs when the prompt is closed, so the caller is not left waiting;
    // notAsked keeps this apart from a refusal.
    EXPECT_EQ(answers, std::vector<ConsentAnswer>{ConsentAnswer::notAsked});
    EXPECT_EQ(consent.status(), MicrophoneConsent::Status::undetermined);
    EXPECT_FALSE(settings.contains(MicrophoneConsent::settingsKey));
    ask(consent);
    ASSERT_TRUE(alerts.currentAlert());
    EXPECT_EQ(alerts.currentAlert()->title, "Use the Microphone?");
}

TEST_F(ConsentFixture, AnAnswerAfterTheConsentIsGoneIsDropped) {
    auto consent = std::make_unique<MicrophoneConsent>(alerts, settings);
    ask(*consent);
    // The prompt outlives the object that asked. Pressing Allow still works as a button, but must
    // neither reach the destroyed consent nor call back nor store a decision.
    consent.reset();
    ASSERT_TRUE(alerts.choose("Allow"));
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(settings.contains(MicrophoneConsent::settingsKey));
}

TEST(SoundAlerts, ReturnNeverGrantsTheMicrophoneAndEscapeIsNoRefusal) {
    bool dismissed = false;
    const Alert prompt = microphoneConsentPrompt({}, {}, [&] { dismissed = true; });
    ASSERT_EQ(prompt.actions.size(), 2u);
    // The default action is the one Return triggers, so a stray key press must not land on Allow.
    EXPECT_EQ(prompt.actions[defaultActionIndex(prompt.actions, prompt.defaultAction)].title, "Don't Allow");
    ASSERT_TRUE(prompt.onDismiss);
    prompt.onDismiss();
    EXPECT_TRUE(dismissed);
}

TEST(SoundAlerts, TheAccessAlertKeepsItsTextsAndButtonOrder) {
    bool opened = false;
    Alert alert = microphoneAccessAlert([&] { opened = true; });
    EXPECT_EQ(alert.title, "Microphone Access Needed");
    EXPECT_EQ(alert.message, "Sound Reactive mode reacts to live microphone audio. Allow microphone access in "
                             "System Settings to use it.");
    ASSERT_EQ(alert.actions.size(), 2u);
    EXPECT_EQ(alert.actions[0].title, "Cancel");
    EXPECT_EQ(alert.actions[0].role, AlertActionRole::cancel);
    // Cancel carries no handler, so code that runs an action has to check for an empty function
    // before calling it.
    EXPECT_FALSE(alert.actions[0].handler);
    EXPECT_EQ(alert.actions[1].title, "Open Settings");
    alert.actions[1].handler();
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace spiral
