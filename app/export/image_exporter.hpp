#pragma once
// PNG export of the Mandelbrot or the Julia picture.
//
// exportImage() copies the picture at once (on the GUI thread, so later renders
// cannot reach it), asks where to save it with the suggested name
// "Spiralmonger-<seconds>.png", and writes it there atomically when the user has
// chosen. A failed write shows "Couldn't Save Image" and leaves no file behind.
#include <memory>

#include <QString>

class QImage;

namespace spiral {

class AlertPresenter;
class FileSaveChooser;
class WallClock;

class ImageExporter {
public:
    // `folder`: where the save dialog starts; empty: the user's pictures folder.
    ImageExporter(AlertPresenter& alerts, FileSaveChooser& chooser, const WallClock& clock, QString folder = {});

    // Nothing at all for a null image (no picture yet). Returns whether the save
    // dialog was asked (false also while another chooser is up).
    bool exportImage(const QImage& image);

    // Where the save dialog would start and what it would suggest now.
    QString suggestedPath() const;

private:
    void write(const QImage& picture, const QString& path);

    AlertPresenter& alerts_;
    FileSaveChooser& chooser_;
    const WallClock& clock_;
    QString folder_;
    // Watched by pending dialog answers, which may come after this exporter is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace spiral
