#pragma once
// Auto-exploration as a component of the window controller: some seconds after each
// finished render it zooms into a point near the boundary of the set, and in full screen
// each step cross-fades through a frozen copy of the old picture. The controller owns it
// and hands it the few parts of the window it reaches (AutoExplorationServices).
#include <cstdint>
#include <functional>

#include <QImage>
#include <QPointer>

#include "app/auto_dissolve_overlay.hpp"
#include "engine/palette_gen.hpp"
#include "explorer/explorer_state.hpp"

namespace spiral {

class FullScreenChrome;
class MainLayout;
class MandelbrotPicture;
class MandelbrotView;
class Scheduler;

// What a step needs from the window. The views are the window's own pointers (null
// until built or once gone); a timer or fade that ends after `owner` has gone does nothing.
struct AutoExplorationServices {
    ExplorerState& state;
    Scheduler& scheduler;
    const RandomSource& random;
    QObject& owner;
    const QPointer<MandelbrotView>& mandelbrotView;
    const MandelbrotPicture& mandelbrotPicture;  // the picture auto steps read
    const QPointer<MainLayout>& root;
    const QImage& lastImage;  // the last picture handed over
    std::function<FullScreenChrome*()> fullScreenChrome;
    std::function<int32_t()> lastMaxIteration;
    std::function<void(ZoomBounds)> pushZoomHistory;
    std::function<void()> render;
};

class AutoExploration {
public:
    explicit AutoExploration(AutoExplorationServices services);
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

    AutoExplorationServices window_;
    QPointer<AutoDissolveOverlay> overlay_;  // the cross-fade of the current step
};

}  // namespace spiral
