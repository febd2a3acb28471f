/*
 * Wraps the picture's buffer in a fresh image whenever it is painted or published, so no second
 * copy of the state is held here. Resizing the widget only fires a callback; the buffers change
 * when updateBufferSize is called.
 */
#include "app/julia_view.hpp"

#include <QPainter>

#include "app/picture_image.hpp"

namespace spiral {

JuliaView::JuliaView(QWidget* parent) : QWidget(parent) {
    // Qt skips clearing the background, so paintEvent has to cover the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

JuliaView::~JuliaView() = default;

PixelSize JuliaView::pixelSizeForBounds(std::optional<double> maxPixelDimension) const {
    return pixelSizeFor(width(), height(), devicePixelRatioF(), maxPixelDimension);
}

bool JuliaView::updateBufferSize(std::optional<double> maxPixelDimension) {
    const PixelSize size = pixelSizeForBounds(maxPixelDimension);
    // Equal dimensions are not enough, since the buffers themselves may be absent.
    if (size.width == bufferWidth() && size.height == bufferHeight() && picture_.hasBuffers()) return true;
    bufferScale_ = devicePixelRatioF();
    const bool ok = picture_.resizeBuffers(size.width, size.height);
    update();
    return ok;
}

QImage JuliaView::makeImage() const {
    return imageOverSharedBuffer(picture_.pixelBuffer(), bufferWidth(), bufferHeight(), bufferScale_);
}

void JuliaView::publishImage() {
    // Only queues a repaint; the painting happens later, from the event loop.
    update();
    handOverImage(makeImage(), onImageUpdated);
}

void JuliaView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paintPicture(painter, rect(), makeImage());
}

void JuliaView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onLayoutSubviewsChanged) onLayoutSubviewsChanged();
}

}  // namespace spiral
