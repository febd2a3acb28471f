#include "platform/main_poster.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

namespace spiral {

MainPoster makeMainPoster(QObject* receiver) {
    QPointer<QObject> guard(receiver);
    return [guard](std::function<void()> closure) {
        // Queued on the application object, which outlives every receiver: a worker
        // must never use the receiver itself as context while the GUI thread may be
        // destroying it. The guard is read on the GUI thread only.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, closure = std::move(closure)] {
                if (guard) closure();
            },
            Qt::QueuedConnection);
    };
}

}  // namespace spiral
