// PNG export and palette-animation movies (delegating to PictureExport), and keeping
// the published picture whole while a new render fills the buffer.
#include <utility>

#include "app/components/picture_export.hpp"
#include "app/mac_view_controller.hpp"
#include "engine/mandelbrot_picture.hpp"

namespace spiral {

void MacViewController::exportImage(const QImage& image) { pictureExport_->exportImage(image); }

void MacViewController::saveJuliaImage() { exportImage(lastJuliaImage_); }

void MacViewController::recordPaletteAnimationAction() { pictureExport_->recordMandelbrot(); }

void MacViewController::recordJuliaPaletteAnimation() { pictureExport_->recordJulia(); }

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
