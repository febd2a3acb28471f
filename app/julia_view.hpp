#pragma once
// The live Julia picture of the sidebar (and of full screen): a widget over a
// JuliaPicture's buffer, painted one buffer pixel per device pixel, nearest-neighbour.
// The controller requests the pictures and publishes them; the view only shows them.
#include <functional>
#include <optional>

#include <QImage>
#include <QWidget>

#include "engine/julia_job.hpp"

namespace spiral {

class JuliaView : public QWidget {
    Q_OBJECT
public:
    explicit JuliaView(QWidget* parent = nullptr);
    ~JuliaView() override;

    // A new picture was published, by an applied result or by a recolour.
    std::function<void(const QImage&)> onImageUpdated;
    // Called at the end of every resize.
    std::function<void()> onLayoutSubviewsChanged;

    JuliaPicture& picture() { return picture_; }
    const JuliaPicture& picture() const { return picture_; }
    int bufferWidth() const { return picture_.bufferWidth(); }
    int bufferHeight() const { return picture_.bufferHeight(); }

    // Buffer pixels for the current bounds and device pixel ratio.
    PixelSize pixelSizeForBounds(std::optional<double> maxPixelDimension = std::nullopt) const;
    // The same size keeps everything; otherwise zeroed buffers. False when the
    // memory could not be had.
    bool updateBufferSize(std::optional<double> maxPixelDimension = std::nullopt);

    // An image over the live picture that keeps it alive; null without buffers.
    QImage makeImage() const;
    // Shows the buffer as it is now and hands the picture to onImageUpdated.
    void publishImage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    JuliaPicture picture_;
    double bufferScale_ = 1;
};

}  // namespace spiral
