// Sound-reactive mode (delegates to SoundReactiveMode).
#include "app/components/sound_reactive_mode.hpp"
#include "app/mac_view_controller.hpp"

namespace spiral {

void MacViewController::setSoundEnabled(bool enabled) { soundMode_->setEnabled(enabled); }

void MacViewController::toggleSoundAction() { soundMode_->toggle(); }

void MacViewController::applySoundFrame(double dt) { soundMode_->applyFrame(dt); }

SoundAnalyzer& MacViewController::soundAnalyzer() { return soundMode_->analyzer(); }

}  // namespace spiral
