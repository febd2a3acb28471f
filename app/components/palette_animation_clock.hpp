#pragma once
// The window's one 30 Hz clock of colour animation and sound frames, as a component of the
// window controller. Each tick measures its real time since the previous one (at most a
// quarter second) and hands it to sound-reactive mode while that is on, else turns the
// palette phase at the animation speed; while a render is in flight the phase stands still
// and the skipped time is not made up. The timer id lives in the explorer's state.
#include <functional>

class QObject;

namespace spiral {

class Explorer;
class Scheduler;
class TimeSource;

// A tick that fires after `owner` has gone does nothing.
struct PaletteAnimationClockServices {
    Explorer& explorer;
    Scheduler& scheduler;
    const TimeSource& clock;
    QObject& owner;
    // One step of sound-reactive mode, dt seconds since the previous tick.
    std::function<void(double dt)> applySoundFrame;
};

class PaletteAnimationClock {
public:
    explicit PaletteAnimationClock(PaletteAnimationClockServices window);

    // A second start keeps the running timer and its tick time.
    void start();
    // Ends the timer and forgets the tick time; animateColorsEnabled is left to the caller.
    void stop();
    bool isRunning() const;

private:
    void tick();

    PaletteAnimationClockServices window_;
};

}  // namespace spiral
