#pragma once
// Full screen as a component of the window controller: a layout in which the render area
// takes everything and six small overlays float over the picture, shown on entering, on
// every pointer movement and after each swap, and faded out 2.5 s later; within it the
// Julia view can take the Mandelbrot view's place. The controller owns it and hands it
// the few parts of the window it reaches (FullScreenServices).
#include <functional>

#include <QPointer>

#include "app/full_screen_chrome.hpp"
#include "explorer/explorer_state.hpp"

namespace spiral {

class JuliaView;
class MainLayout;
class MandelbrotView;
class Scheduler;

// What full screen needs from the window. The views are the window's own pointers (null
// until built or once gone); a fade timer that ends after `owner` has gone does nothing.
struct FullScreenServices {
    ExplorerState& state;
    Scheduler& scheduler;
    QObject& owner;
    const QPointer<MainLayout>& root;
    const QPointer<MandelbrotView>& mandelbrotView;
    const QPointer<JuliaView>& juliaView;
    std::function<void()> applyAdvancedLayout;
    // Auto-exploration's cross-fade goes at once; its next step is armed.
    std::function<void()> cancelAutoDissolve;
    std::function<void()> scheduleAutoStep;
};

class FullScreenMode {
public:
    explicit FullScreenMode(FullScreenServices services);
    FullScreenMode(const FullScreenMode&) = delete;
    FullScreenMode& operator=(const FullScreenMode&) = delete;

    // Makes the six overlays over `root`'s render area, hidden, with the enter/exit tag,
    // the swap tag, the hover and the placement wired here. The controller wires the rest
    // (the browser tags, the switch twins).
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

    FullScreenServices window_;
    QPointer<FullScreenChrome> chrome_;  // lives with the root view
};

}  // namespace spiral
