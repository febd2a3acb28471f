// Sound-reactive mode switched on or off by the window (the mode itself: SoundReactiveMode).
#include "app/components/sound_reactive_mode.hpp"
#include "app/mac_view_controller.hpp"

namespace spiral {

void MacViewController::setSoundEnabled(bool enabled) { soundMode_->setEnabled(enabled); }

}  // namespace spiral
