/*
 * Draws L-shaped ticks in the chosen corners of a host widget, as a transparent child laid over
 * it. attachTo makes the host the parent and watches its events, so the overlay follows each
 * resize. The setters only store a value and schedule a repaint.
 */
#include "widgets/controls/corner_ticks_view.hpp"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace spiral {

CornerTicksView::CornerTicksView(QWidget* parent) : QWidget(parent) {
    // Clicks go through to the host and its other children, although this view covers them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void CornerTicksView::setTickLength(double length) {
    tickLength_ = length;
    update();
}

void CornerTicksView::setTickColor(const QColor& color) {
    tickColor_ = color;
    update();
}

void CornerTicksView::setCorners(Corners corners) {
    corners_ = corners;
    update();
}

void CornerTicksView::attachTo(QWidget* host) {
    // Stops watching the former host; attaching again to the same one is harmless, as Qt does not
    // install a filter twice.
    if (parentWidget() != nullptr && parentWidget() != host) {
        parentWidget()->removeEventFilter(this);
    }
    setParent(host);
    host->installEventFilter(this);
    setGeometry(host->rect());
    raise();
    // Needed because setParent hides a widget.
    show();
}

bool CornerTicksView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    // The resize is only observed, so the host still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void CornerTicksView::paintEvent(QPaintEvent*) {
    if (corners_ == Corners()) {
        return;
    }
    const double w = width();
    const double h = height();
    const double l = tickLength_;
    // 0.5 px inset so the 1 px line falls on whole pixels.
    QPainterPath path;
    if (corners_.testFlag(topLeft)) {
        // With length 8 this runs from (0.5, 8) up to (0.5, 0.5) and across to (8, 0.5); the other
        // corners mirror it.
        path.moveTo(0.5, l);
        path.lineTo(0.5, 0.5);
        path.lineTo(l, 0.5);
    }
    if (corners_.testFlag(topRight)) {
        path.moveTo(w - l, 0.5);
        path.lineTo(w - 0.5, 0.5);
        path.lineTo(w - 0.5, l);
    }
    if (corners_.testFlag(bottomLeft)) {
        path.moveTo(0.5, h - l);
        path.lineTo(0.5, h - 0.5);
        path.lineTo(l, h - 0.5);
    }
    if (corners_.testFlag(bottomRight)) {
        path.moveTo(w - l, h - 0.5);
        path.lineTo(w - 0.5, h - 0.5);
        path.lineTo(w - 0.5, h - l);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(tickColor_, 1.0);
    // Flat caps end each arm exactly at the tick length, and the miter join keeps the corner
    // square.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

}  // namespace spiral
