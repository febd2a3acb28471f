#pragma once
// The render area's picture: a widget over the view's own buffers (the RGBA picture,
// the per-pixel records, the unlit relief copy and the height field), painted one
// buffer pixel per device pixel and nearest-neighbour, with the zoom selection box
// on top. It computes nothing: the render, the recolour and the relief pass write
// its buffers and then publish the picture. Input events become the selection state
// machine's calls (GestureTranslator); the owner installs that model's callbacks.
#include <functional>
#include <optional>

#include <QImage>
#include <QWidget>

#include "app/gesture_translator.hpp"
#include "engine/pixel_buffers.hpp"
#include "engine/recolor_cache.hpp"
#include "engine/selection.hpp"
#include "engine/shading.hpp"

namespace spiral {

class Executor;
class Scheduler;

class MandelbrotView : public QWidget {
    Q_OBJECT
public:
    explicit MandelbrotView(Scheduler& scheduler, QWidget* parent = nullptr);
    ~MandelbrotView() override;

    // The selection box and the gesture callbacks (onZoomRequested, onSelectionChanged, ...).
    SelectionModel& selection() { return selection_; }
    const SelectionModel& selection() const { return selection_; }
    void updateSelectionLayer(bool notify) { selection_.updateSelectionLayer(notify); }
    // The box as drawn now, in view points; nothing when hidden.
    const std::optional<RectF>& shownSelection() const { return shownSelection_; }

    // A new picture was published; called by the render and the recolour, never by the view.
    std::function<void(const QImage&)> onImageUpdated;
    // Called at the end of every resize.
    std::function<void()> onLayoutSubviewsChanged;

    // The view's copy of the shading parameters; the relief pass reads it.
    ShadingTuning tuning;

    PixelBuffers& buffers() { return buffers_; }
    const PixelBuffers& buffers() const { return buffers_; }
    int bufferWidth() const { return buffers_.bufferWidth(); }
    int bufferHeight() const { return buffers_.bufferHeight(); }
    RecolorCache& recolorCache() { return recolorCache_; }

    // Buffer pixels for the current bounds and device pixel ratio: each side truncated, at least 1.
    PixelSize pixelSizeForBounds(std::optional<double> maxPixelDimension = std::nullopt) const;
    // Resizes the buffers to that (zero-filled; the same size keeps everything).
    // False when the memory could not be had: the view then has no buffers.
    bool updateBufferSize(std::optional<double> maxPixelDimension = std::nullopt);
    // The most buffer pixels a picture may take; a larger size fails like an allocation
    // that could not be had. None by default.
    void setMaxBufferPixels(std::optional<size_t> pixels) { maxBufferPixels_ = pixels; }

    // An image over the live picture that keeps it alive; null without buffers.
    QImage makeImage() const;
    // Shows the buffer as it is now.
    void publishImage() { update(); }
    // Hands the picture to onImageUpdated; nothing without buffers.
    void handOverImage() const;

    // Copies the picture into the unlit relief copy and, unless it holds one height
    // per pixel already, rebuilds the height field with this ceiling.
    void captureReliefBase(int32_t maxIteration);
    // Lights the picture in place from the height field with the view's tuning; needs
    // a height field of one value per pixel (nothing happens otherwise).
    void applyRelief(float lightX, float lightY, float lightZ, float drama, Executor* executor);
    // Puts the unlit copy back into the picture; false without buffers or heights.
    bool restoreReliefBase();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void syncSelectionGeometry();

    PixelBuffers buffers_;
    std::optional<size_t> maxBufferPixels_;
    RecolorCache recolorCache_;
    double bufferScale_ = 1;  // device pixels per point the buffers were sized for
    SelectionModel selection_;
    std::optional<RectF> shownSelection_;
    GestureTranslator gestures_;
};

}  // namespace spiral
