/*
 * One pending flag folds a burst of requests into a single posted task, which either recolours or
 * leaves the work to the render's end.
 */
#include "tuning/recolor_coalescer.hpp"

#include <QMetaObject>
#include <QPointer>

namespace spiral {

RecolorCoalescer::RecolorCoalescer(Actions actions, QObject* parent) : QObject(parent), actions_(std::move(actions)) {}

void RecolorCoalescer::scheduleRecolor() {
    if (recolorPending_) return;
    recolorPending_ = true;
    if (actions_.post) {
        QPointer<RecolorCoalescer> self(this);
        actions_.post([self] {
            if (self) self->runPending();
        });
        return;
    }
    // Queued on this object: a destroyed coalescer drops the call.
    QMetaObject::invokeMethod(this, &RecolorCoalescer::runPending, Qt::QueuedConnection);
}

void RecolorCoalescer::runPending() {
    // Cleared before the callbacks run, so a request made from inside recolor queues a new turn
    // instead of being swallowed.
    recolorPending_ = false;
    if (actions_.isRendering && actions_.isRendering()) {
        if (actions_.deferUntilRenderEnds) actions_.deferUntilRenderEnds();
        return;
    }
    if (actions_.recolor) actions_.recolor();
}

}  // namespace spiral
