/*
 * Wraps an RGBA buffer in a QImage that shares its memory, and paints such images. Each image owns
 * a heap-allocated shared_ptr to the buffer, which Qt deletes through the cleanup function once
 * the last user of the pixels is gone.
 */
#include "app/picture_image.hpp"

#include <QPainter>
#include <QRect>

namespace spiral {

namespace {
void releaseBufferReference(void* info) { delete static_cast<std::shared_ptr<ByteBuffer>*>(info); }
}  // namespace

QImage imageOverSharedBuffer(const std::shared_ptr<ByteBuffer>& buffer, int width, int height,
                             double devicePixelRatio) {
    if (!buffer || width <= 0 || height <= 0) return {};
    const qsizetype bytesPerLine = static_cast<qsizetype>(width) * 4;
    // Rows are packed at four bytes per pixel: 100 x 50 needs 400 x 50 = 20000 bytes, and a
    // smaller buffer gives a null image.
    if (buffer->size() < static_cast<size_t>(bytesPerLine) * static_cast<size_t>(height)) return {};
    const uchar* bytes = buffer->data();
    QImage image(bytes, width, height, bytesPerLine, QImage::Format_RGBX8888, &releaseBufferReference,
                 new std::shared_ptr<ByteBuffer>(buffer));
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

void handOverImage(const QImage& image, const std::function<void(const QImage&)>& receiver) {
    if (!image.isNull() && receiver) receiver(image);
}

void paintPicture(QPainter& painter, const QRect& target, const QImage& image) {
    if (image.isNull()) {
        painter.fillRect(target, Qt::black);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The source rect counts image pixels, not points: a 2600 x 1620 image is drawn whole onto a
    // 1300 x 810 target.
    painter.drawImage(QRectF(target), image, QRectF(0, 0, image.width(), image.height()));
}

}  // namespace spiral
