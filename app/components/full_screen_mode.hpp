#pragma once
// Full screen as a component of the window controller: a layout in which the render area
// takes everything and six small overlays float over the picture, shown on entering, on
// every pointer movement and after each swap, and faded out 2.5 s later; within it the
// Julia view can take the Mandelbrot view's place. The controller owns it and its named
// operations (handleHideChromeTagTap, handleFullScreenSwapTap, ...) delegate here.
#include <QPointer>

#include "app/full_screen_chrome.hpp"

namespace spiral {

class MacViewController;
class MainLayout;
class Scheduler;

class FullScreenMode {
public:
    FullScreenMode(MacViewController& controller, Scheduler& scheduler);
    FullScreenMode(const FullScreenMode&) = delete;
    FullScreenMode& operator=(const FullScreenMode&) = delete;

    // Makes the six overlays over `root`'s render area, hidden, with the enter/exit tag,
    // the swap tag, the hover and the placement wired to the controller. The controller
    // wires the rest (the browser tags, the switch twins).
    FullScreenChrome& build(MainLayout& root);
    // Null until build().
    FullScreenChrome* chrome() const { return chrome_; }

    // Enters or leaves full screen (the enter/exit tag, Escape's "Exit Full Screen").
    void toggle();
    // Swaps the Mandelbrot and Julia views; in full screen only.
    void swap();
    // The pointer moved over the window: the overlays show again, in full screen only.
    void hover();
    void showOverlaysTemporarily();
    void fadeOutOverlays();
    // Lays the full-screen Julia view over the render area after a layout pass.
    void placeJulia();

private:
    void enter();
    void exit();
    void showJulia();
    void restoreJuliaToSidebar();

    MacViewController& controller_;
    Scheduler& scheduler_;
    QPointer<FullScreenChrome> chrome_;  // lives with the root view
};

}  // namespace spiral
