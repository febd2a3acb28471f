/*
 * Asks for consent and acts on the answer: sound is switched on, or an alert explains why not. The
 * access alert can call the same function again, so a user may refuse and retry repeatedly.
 */
#include "sound/sound_mode_request.hpp"

#include <utility>

#include "platform/alert_presenter.hpp"
#include "sound/microphone_consent.hpp"
#include "sound/sound_alerts.hpp"

namespace spiral {

void requestSoundOn(MicrophoneConsent& consent, AlertPresenter& alerts, std::function<bool()> switchOn) {
    consent.request([&consent, &alerts, switchOn = std::move(switchOn)](ConsentAnswer answer) {
        switch (answer) {
        case ConsentAnswer::granted:
            if (!switchOn()) alerts.present(noMicrophoneAlert());
            return;
        case ConsentAnswer::refused:
            // This program's own consent is the setting to open: forget it and ask again.
            alerts.present(microphoneAccessAlert([&consent, &alerts, switchOn] {
                // Forgetting comes first, since a remembered refusal could otherwise answer the
                // repeated request.
                consent.forget();
                requestSoundOn(consent, alerts, switchOn);
            }));
            return;
        case ConsentAnswer::notAsked:
            return;
        }
    });
}

}  // namespace spiral
