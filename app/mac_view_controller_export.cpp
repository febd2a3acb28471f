// PNG export and palette-animation movies (PictureExport), and keeping
// the published picture whole while a new render fills the buffer.
#include <utility>

#include "app/components/picture_export.hpp"
#include "app/mac_view_controller.hpp"
#include "engine/mandelbrot_picture.hpp"

namespace spiral {

PictureExport* MacViewController::pictureExport() const { return pictureExport_.get(); }

void MacViewController::keepPublishedPictureApart() {
    // The published picture shares the view's buffer; the first row of a new render
    // would show through it. One copy per render keeps it the last finished picture.
    const uint8_t* live = picture_->buffers().pixelBytes();
    if (live != nullptr && !lastImage_.isNull() && std::as_const(lastImage_).constBits() == live) {
        lastImage_ = lastImage_.copy();
    }
}

}  // namespace spiral
