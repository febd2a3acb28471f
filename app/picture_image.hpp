#pragma once
// Images over a view's shared RGBA buffer, and how the two views paint them.
#include <functional>
#include <memory>

#include <QImage>

#include "engine/pixel_buffers.hpp"

class QPainter;
class QRect;

namespace spiral {

// A read-only image over `buffer` without copying (RGBX: the alpha byte is always
// 255). The image holds a reference to the buffer, so it stays valid after the view
// resizes or goes away; it shows later changes of that buffer. Null without a buffer
// or for a size that does not fit it.
QImage imageOverSharedBuffer(const std::shared_ptr<ByteBuffer>& buffer, int width, int height,
                             double devicePixelRatio);

// Gives `image` to `receiver`; nothing for a null image or without a receiver.
void handOverImage(const QImage& image, const std::function<void(const QImage&)>& receiver);

// Stretches `image` over `target`, nearest neighbour, or fills it black when null.
void paintPicture(QPainter& painter, const QRect& target, const QImage& image);

}  // namespace spiral
