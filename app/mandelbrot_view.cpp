#include "app/mandelbrot_view.hpp"

#include <cstring>

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/picture_image.hpp"
#include "engine/relief.hpp"

namespace spiral {

namespace {
// The selection box: white fill at alpha 0.15, a yellow outline 1.5 points wide.
const QColor kSelectionFill = QColor::fromRgbF(1, 1, 1, 0.15f);
const QColor kSelectionStroke = QColor::fromRgbF(1, 0.8f, 0);
constexpr double kSelectionLineWidth = 1.5;
}  // namespace

MandelbrotView::MandelbrotView(Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), gestures_(selection_, scheduler) {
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

bool MandelbrotView::updateBufferSize(std::optional<double> maxPixelDimension) {
    const PixelSize size = pixelSizeForBounds(maxPixelDimension);
    bufferScale_ = devicePixelRatioF();
    const bool changed = size.width != buffers_.bufferWidth() || size.height != buffers_.bufferHeight();
    const bool allowed = !maxBufferPixels_ || static_cast<size_t>(size.width) * static_cast<size_t>(size.height) <=
                                                  *maxBufferPixels_;
    if (!allowed) buffers_.release();
    const bool ok = allowed && buffers_.resizeBuffers(size.width, size.height);
    if (changed) recolorCache_.invalidate();
    syncSelectionGeometry();
    update();
    return ok;
}

QImage MandelbrotView::makeImage() const {
    return imageOverSharedBuffer(buffers_.pixelBuffer(), buffers_.bufferWidth(), buffers_.bufferHeight(),
                                 bufferScale_);
}

void MandelbrotView::handOverImage() const { spiral::handOverImage(makeImage(), onImageUpdated); }

void MandelbrotView::captureReliefBase(int32_t maxIteration) {
    uint8_t* pixels = buffers_.pixelBytes();
    uint8_t* base = buffers_.reliefBase();
    const PixelExtendedData* records = buffers_.pixelData();
    if (pixels == nullptr || base == nullptr || records == nullptr) return;
    const size_t count = buffers_.pixelCount();
    std::memcpy(base, pixels, count * 4);
    if (buffers_.reliefElevationCache().size() != count) {
        buffers_.reliefElevationCache() = reliefElevation(records, count, maxIteration);
    }
}

void MandelbrotView::applyRelief(float lightX, float lightY, float lightZ, float drama, Executor* executor) {
    uint8_t* pixels = buffers_.pixelBytes();
    const std::vector<float>& heights = buffers_.reliefElevationCache();
    if (pixels == nullptr || bufferWidth() <= 0 || bufferHeight() <= 0) return;
    if (heights.size() != buffers_.pixelCount()) return;
    const ReliefPassParams params = reliefPassParams(lightX, lightY, lightZ, drama, tuning);
    applyReliefPass(params, bufferWidth(), bufferHeight(), heights.data(), pixels, executor);
}

bool MandelbrotView::restoreReliefBase() {
    uint8_t* pixels = buffers_.pixelBytes();
    const uint8_t* base = buffers_.reliefBase();
    if (pixels == nullptr || base == nullptr || buffers_.reliefElevationCache().empty()) return false;
    std::memcpy(pixels, base, buffers_.pixelCount() * 4);
    return true;
}

void MandelbrotView::syncSelectionGeometry() {
    selection_.setViewSize(width(), height(), bufferScale_);
}

void MandelbrotView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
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
    if (event->type() == QEvent::NativeGesture && gestures_.nativeGesture(*static_cast<QNativeGestureEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

}  // namespace spiral
