/*
 * Paints the shared picture buffer with the selection box on top and forwards input to the gesture
 * translator. The selection model reports the box to draw through its showSelection callback,
 * which stores it and schedules a repaint. The view keeps only a pointer to the picture, and each
 * paint wraps the current buffer in a new image, so pixels written in place need just an update().
 * After resizing the buffers the owner has to call pictureResized, which records the pixel ratio
 * that the image and the selection geometry use.
 */
#include "app/mandelbrot_view.hpp"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/picture_image.hpp"
#include "engine/mandelbrot_picture.hpp"

namespace spiral {

namespace {
// The selection box: white fill at alpha 0.15, a yellow outline 1.5 points wide.
const QColor kSelectionFill = QColor::fromRgbF(1, 1, 1, 0.15f);
const QColor kSelectionStroke = QColor::fromRgbF(1, 0.8f, 0);
constexpr double kSelectionLineWidth = 1.5;
}  // namespace

MandelbrotView::MandelbrotView(Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), gestures_(selection_, scheduler) {
    // paintEvent covers the whole rect, with black when there is no picture, so Qt need not erase
    // the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    selection_.showSelection = [this](std::optional<RectF> box) {
        shownSelection_ = box;
        update();
    };
    syncSelectionGeometry();
}

MandelbrotView::~MandelbrotView() = default;

PixelSize MandelbrotView::pixelSizeForBounds(std::optional<double> maxPixelDimension) const {
    return pixelSizeFor(width(), height(), devicePixelRatioF(), maxPixelDimension);
}

void MandelbrotView::setPicture(const MandelbrotPicture* picture) {
    picture_ = picture;
    update();
}

void MandelbrotView::pictureResized() {
    // Recorded when the buffers are sized, not read at paint time: on a screen with another ratio
    // the old buffer keeps its own scale until this runs again.
    bufferScale_ = devicePixelRatioF();
    syncSelectionGeometry();
    update();
}

QImage MandelbrotView::makeImage() const {
    if (picture_ == nullptr) return {};
    return imageOverSharedBuffer(picture_->buffers().pixelBuffer(), picture_->bufferWidth(), picture_->bufferHeight(),
                                 bufferScale_);
}

void MandelbrotView::handOverImage() const { spiral::handOverImage(makeImage(), onImageUpdated); }

void MandelbrotView::syncSelectionGeometry() {
    selection_.setViewSize(width(), height(), bufferScale_);
}

void MandelbrotView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The image is stretched to the widget's rect, so after a resize the old buffer still fills
    // the view until a new one is ready.
    paintPicture(painter, rect(), makeImage());
    if (!shownSelection_) return;
    const RectF& box = *shownSelection_;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kSelectionStroke, kSelectionLineWidth));
    painter.setBrush(kSelectionFill);
    painter.drawRect(QRectF(box.x, box.y, box.width, box.height));
}

void MandelbrotView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The model needs the new size before updateSelectionLayer places the box from it.
    syncSelectionGeometry();
    // The box follows the view from its fractions; a layout reports nothing.
    selection_.updateSelectionLayer(false);
    if (onLayoutSubviewsChanged) onLayoutSubviewsChanged();
}

void MandelbrotView::mousePressEvent(QMouseEvent* event) {
    gestures_.mousePress(*event);
    event->accept();
}

void MandelbrotView::mouseMoveEvent(QMouseEvent* event) {
    gestures_.mouseMove(*event);
    event->accept();
}

void MandelbrotView::mouseReleaseEvent(QMouseEvent* event) {
    gestures_.mouseRelease(*event);
    event->accept();
}

void MandelbrotView::mouseDoubleClickEvent(QMouseEvent* event) {
    gestures_.mouseDoubleClick(*event);
    event->accept();
}

void MandelbrotView::wheelEvent(QWheelEvent* event) {
    gestures_.wheel(*event);
    event->accept();
}

bool MandelbrotView::event(QEvent* event) {
    // Only a native gesture the translator takes ends here; paint, mouse and other events must
    // reach QWidget::event, which calls the handlers above.
    if (event->type() == QEvent::NativeGesture && gestures_.nativeGesture(*static_cast<QNativeGestureEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

}  // namespace spiral
