#pragma once
// The alerts of sound-reactive mode, built here so their texts live in one place.
#include <functional>

#include "platform/alert_presenter.hpp"

namespace spiral {

// Asked once, before the microphone is first opened: "Allow" or "Don't Allow". Return
// never grants; Escape or closing the prompt answers neither and runs `onDismiss`.
Alert microphoneConsentPrompt(std::function<void()> onAllow, std::function<void()> onRefuse,
                              std::function<void()> onDismiss);

// Consent was refused: "Cancel", or "Open Settings", which runs `onOpenSettings`
// (the in-app consent is this program's setting, so it asks again).
Alert microphoneAccessAlert(std::function<void()> onOpenSettings);

// Consent is given but no input device could be opened.
Alert noMicrophoneAlert();

// The microphone failed or vanished while sound-reactive mode was on.
Alert microphoneLostAlert();

}  // namespace spiral
