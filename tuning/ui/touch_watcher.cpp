#include "tuning/ui/touch_watcher.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace spiral {

TouchWatcher::TouchWatcher(QWidget* widget, QObject* parent) : QObject(parent), widget_(widget) {
    QCoreApplication::instance()->installEventFilter(this);
}

TouchWatcher::~TouchWatcher() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool TouchWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (!widget_ || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Asked each time: the widget may be put into another window after this was made.
    const QWidget* window = widget_->window();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        if (widget->window() == window && onTouchBegan) onTouchBegan();
        break;
    case QEvent::KeyPress:
        if (widget->window() == window && onKeyPressed) onKeyPressed();
        break;
    case QEvent::WindowDeactivate:
        // Sent to the window and again to each of its widgets: counted once.
        if (widget == window && onDeactivated) onDeactivated();
        break;
    default:
        break;
    }
    return false;  // never takes an event away from its widget
}

}  // namespace spiral
