// Sound-reactive mode (delegates to SoundReactiveMode).
#include "app/components/sound_reactive_mode.hpp"
#include "app/mac_view_controller.hpp"

namespace spiral {

void MacViewController::setSoundEnabled(bool enabled) { soundMode_->setEnabled(enabled); }

}  // namespace spiral
