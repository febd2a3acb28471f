/*
 * Exports a picture in two stages. exportImage() prepares a private copy and passes it to the
 * chooser inside a callback, then write() runs once a path comes back. A failed copy or a failed
 * write ends in an alert, while a null image or a busy chooser only gives false.
 */
#include "app/export/image_exporter.hpp"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

#include "app/export/export_names.hpp"
#include "app/export/file_save_chooser.hpp"
#include "app/export/saved_files.hpp"
#include "app/export/wall_clock.hpp"
#include "platform/alert_presenter.hpp"

namespace spiral {

ImageExporter::ImageExporter(AlertPresenter& alerts, FileSaveChooser& chooser, const WallClock& clock, QString folder)
    : alerts_(alerts), chooser_(chooser), clock_(clock), folder_(std::move(folder)) {}

QString ImageExporter::suggestedPath() const {
    QString folder = folder_;
    // The first non-empty folder wins: the given one, the pictures location, then home. The clock
    // is read on each call, so 1700000000.9 suggests "Spiralmonger-1700000000.png".
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(pngExportFileName(clock_.secondsSince1970()));
}

bool ImageExporter::exportImage(const QImage& image) {
    if (image.isNull()) return false;
    // A deep copy now: the published image may share a buffer that the next render
    // writes into while the dialog is open. RGBA with alpha 255, at the buffer's
    // pixel size (the device pixel ratio only tags it).
    QImage picture = image.format() == QImage::Format_RGBA8888 ? image.copy()
                                                                : image.convertToFormat(QImage::Format_RGBA8888);
    if (picture.isNull()) {
        alerts_.present(okAlert(QStringLiteral("Couldn't Save Image"),
                                QStringLiteral("There is not enough memory to copy the picture.")));
        return false;
    }
    picture.setDevicePixelRatio(1.0);
    FileSaveRequest request;
    request.caption = QStringLiteral("Save Image");
    request.suggestedPath = suggestedPath();
    request.nameFilter = QStringLiteral("PNG Image (*.png)");
    request.defaultSuffix = QStringLiteral("png");
    // The weak pointer expires with the exporter, so a late answer does nothing instead of using a
    // dangling `this`. Capturing the picture by value is cheap, as QImage copies share their
    // pixels until one is modified.
    request.onChosen = [this, alive = std::weak_ptr<bool>(alive_), picture](const QString& path) {
        if (alive.lock()) write(picture, path);
    };
    return chooser_.chooseSaveFile(std::move(request));
}

void ImageExporter::write(const QImage& picture, const QString& path) {
    QString error;
    if (savePngAtomically(picture, path, &error)) return;
    // The two-argument arg() fills both places in one pass, so a "%2" inside the file name is not
    // replaced by the error text.
    alerts_.present(okAlert(QStringLiteral("Couldn't Save Image"),
                            QStringLiteral("“%1” couldn't be written: %2").arg(QFileInfo(path).fileName(), error)));
}

}  // namespace spiral
