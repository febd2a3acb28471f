/*
 * Builds the alerts as plain values: each function fills in the texts and moves the caller's
 * callbacks into the buttons. Nothing is shown here; the caller hands the result to a presenter.
 */
#include "sound/sound_alerts.hpp"

#include <utility>

namespace spiral {

Alert microphoneConsentPrompt(std::function<void()> onAllow, std::function<void()> onRefuse,
                              std::function<void()> onDismiss) {
    // The label after the button list repeats the text of the refusing button, so change the two
    // strings together. Closing the prompt has its own callback and is kept apart from a refusal.
    return Alert{
        QStringLiteral("Use the Microphone?"),
        QStringLiteral("Sound Reactive mode listens to the microphone and turns loudness, pitch, bass and "
                       "treble into colour. The sound is analysed on this computer only; nothing is "
                       "recorded or sent anywhere."),
        {AlertAction{QStringLiteral("Don't Allow"), AlertActionRole::cancel, std::move(onRefuse)},
         AlertAction{QStringLiteral("Allow"), AlertActionRole::standard, std::move(onAllow)}},
        QStringLiteral("Don't Allow"),
        std::move(onDismiss),
    };
}

Alert microphoneAccessAlert(std::function<void()> onOpenSettings) {
    // Cancel carries an empty callback, so only the second button has an effect for the caller.
    return Alert{
        QStringLiteral("Microphone Access Needed"),
        QStringLiteral("Sound Reactive mode reacts to live microphone audio. Allow microphone access in "
                       "System Settings to use it."),
        {AlertAction{QStringLiteral("Cancel"), AlertActionRole::cancel, {}},
         AlertAction{QStringLiteral("Open Settings"), AlertActionRole::standard, std::move(onOpenSettings)}},
    };
}

Alert noMicrophoneAlert() {
    // There is nothing to choose here, so the function takes no callback.
    return okAlert(QStringLiteral("No Microphone"),
        QStringLiteral("Sound Reactive mode needs a microphone, but none could be opened. Connect one or "
                       "check the sound settings of the system, then try again."));
}

Alert microphoneLostAlert() {
    return okAlert(QStringLiteral("Microphone Disconnected"),
        QStringLiteral("The microphone stopped delivering sound, so Sound Reactive mode was switched off."));
}

}  // namespace spiral
