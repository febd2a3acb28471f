/*
 * Filters events for the whole application and reports those that concern one window through
 * optional callbacks.
 */
#include "tuning/touch_watcher.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace spiral {

TouchWatcher::TouchWatcher(QWidget* window, QObject* parent) : QObject(parent), window_(window) {
    // Installed on the application because a filter on the window alone would not see presses
    // delivered to its child widgets.
    QCoreApplication::instance()->installEventFilter(this);
}

TouchWatcher::~TouchWatcher() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool TouchWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (!window_ || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        // window() climbs to the top-level widget, so a press on a nested child counts and one in
        // a separate dialog does not.
        if (widget->window() == window_ && onTouchBegan) onTouchBegan();
        break;
    case QEvent::KeyPress:
        if (widget->window() == window_ && onKeyPressed) onKeyPressed();
        break;
    case QEvent::WindowDeactivate:
        if (widget == window_ && onDeactivated) onDeactivated();
        break;
    default:
        break;
    }
    return false;  // never takes an event away from its widget
}

}  // namespace spiral
