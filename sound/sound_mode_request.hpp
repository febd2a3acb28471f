#pragma once
// The road from "the user wants sound on" to a running analyser, with the right
// message on every way it can fail: consent asked once (or remembered), a refusal
// answered with the access alert whose "Open Settings" asks again, and no usable
// microphone answered with its own alert. Share links and bookmarks take the
// same road, so nothing switches the microphone on without consent.
#include <functional>

namespace spiral {

class AlertPresenter;
class MicrophoneConsent;

// `switchOn` switches the mode on (the controller's setSoundEnabled(true)) and
// says whether it is on afterwards; it runs on the GUI thread, maybe later, once
// consent is known. Both objects must outlive any alert this shows.
void requestSoundOn(MicrophoneConsent& consent, AlertPresenter& alerts, std::function<bool()> switchOn);

}  // namespace spiral
