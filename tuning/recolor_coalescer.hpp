#pragma once
// Turns any number of recolour requests within one event-loop turn into one recolour.
#include <functional>

#include <QObject>

namespace spiral {

class RecolorCoalescer : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<bool()> isRendering;
        std::function<void()> deferUntilRenderEnds;  // sets recolorAfterRender
        std::function<void()> recolor;
        // Runs a task on a later event-loop turn; empty: a queued call on the GUI thread.
        // The window passes its scheduler here so its tests can fire the turn by hand.
        std::function<void(std::function<void()>)> post;
    };

    explicit RecolorCoalescer(Actions actions, QObject* parent = nullptr);

    // Queues one recolour for the next turn unless one is queued already. If a render is
    // running when it comes, the recolour is left to the render's end instead.
    void scheduleRecolor();
    bool recolorPending() const { return recolorPending_; }

private:
    void runPending();

    Actions actions_;
    bool recolorPending_ = false;
};

}  // namespace spiral
