#pragma once
// Auto-exploration as a component of the window controller: some seconds after each
// finished render it zooms into a point near the boundary of the set, and in full screen
// each step cross-fades through a frozen copy of the old picture. The controller owns
// it and its named operations (toggleAuto, scheduleAutoStep, autoStep, ...) delegate here;
// the component reaches the rest of the window through the controller's public operations.
#include <QPointer>

#include "app/auto_dissolve_overlay.hpp"
#include "engine/palette_gen.hpp"

namespace spiral {

class MacViewController;
class Scheduler;

class AutoExploration {
public:
    AutoExploration(MacViewController& controller, Scheduler& scheduler, const RandomSource& random);
    ~AutoExploration();
    AutoExploration(const AutoExploration&) = delete;
    AutoExploration& operator=(const AutoExploration&) = delete;

    // Switches auto on (the first step after the interval) or off (pending step and
    // cross-fade cancelled); refreshes only the two Auto switches.
    void toggle();
    // Arms the next step while auto is on and the Julia view is not full screen.
    void scheduleStep();
    void timerFired();
    // One step: zoom by 1.4...2.2 into a pixel near the boundary of the set.
    void step();

    // The full-screen cross-fade of a step.
    void installDissolveOverlay();
    void fadeDissolve();
    void removeDissolveOverlay(QPointer<AutoDissolveOverlay> overlay);
    void cancelDissolve();
    AutoDissolveOverlay* dissolveOverlay() const { return overlay_; }

private:
    // Replaces any pending step by a one-shot timer; checks nothing.
    void arm();

    MacViewController& controller_;
    Scheduler& scheduler_;
    const RandomSource& random_;
    QPointer<AutoDissolveOverlay> overlay_;  // the cross-fade of the current step
};

}  // namespace spiral
