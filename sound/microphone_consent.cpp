/*
 * Answers consent requests from one stored settings value, and prompts only when that value is
 * neither known answer. A button press is stored before the caller hears of it, so status()
 * already agrees with the answer inside the caller's callback.
 */
#include "sound/microphone_consent.hpp"

#include <utility>

#include <QPointer>
#include <QSettings>

#include "platform/alert_presenter.hpp"
#include "sound/sound_alerts.hpp"

namespace spiral {
namespace {

const QString grantedValue = QStringLiteral("granted");
const QString deniedValue = QStringLiteral("denied");

}  // namespace

MicrophoneConsent::MicrophoneConsent(AlertPresenter& presenter, QSettings& settings, QObject* parent)
    : QObject(parent), presenter_(presenter), settings_(settings) {}

MicrophoneConsent::Status MicrophoneConsent::status() const {
    // Anything but the two known answers (a hand-edited file) means: ask again.
    const QString value = settings_.value(settingsKey).toString();
    if (value == grantedValue) return Status::granted;
    if (value == deniedValue) return Status::denied;
    return Status::undetermined;
}

void MicrophoneConsent::request(std::function<void(ConsentAnswer)> answer) {
    switch (status()) {
    case Status::granted:
        answer(ConsentAnswer::granted);
        return;
    case Status::denied:
        answer(ConsentAnswer::refused);
        return;
    case Status::undetermined:
        break;
    }
    // The prompt's callbacks may run after this object is destroyed. The QPointer is null by then,
    // so they return without touching it.
    QPointer<MicrophoneConsent> self(this);
    auto reply = [self, answer](Status status) {
        if (!self) return;
        self->remember(status);
        answer(status == Status::granted ? ConsentAnswer::granted : ConsentAnswer::refused);
    };
    // Closed without an answer: still undetermined, so the next request asks again.
    auto dismissed = [self, answer] {
        if (self) answer(ConsentAnswer::notAsked);
    };
    presenter_.present(microphoneConsentPrompt([reply] { reply(Status::granted); },
                                               [reply] { reply(Status::denied); }, std::move(dismissed)));
}

void MicrophoneConsent::forget() {
    settings_.remove(settingsKey);
    // Writes the removal out now instead of leaving it to a later event loop pass.
    settings_.sync();
}

void MicrophoneConsent::remember(Status status) {
    // Anything but granted is stored as a refusal, so undetermined must not be passed here;
    // request() passes only the two real answers.
    settings_.setValue(settingsKey, status == Status::granted ? grantedValue : deniedValue);
    settings_.sync();
}

}  // namespace spiral
