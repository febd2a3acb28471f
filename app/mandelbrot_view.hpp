#pragma once
// The render area's picture: a widget over a MandelbrotPicture's buffer (the owner
// keeps the picture and hands it over), painted one buffer pixel per device pixel and
// nearest-neighbour, with the zoom selection box on top. It computes nothing: the
// render, the recolour and the relief pass write the picture's buffers and then
// publish it. Input events become the selection state machine's calls
// (GestureTranslator); the owner installs that model's callbacks.
#include <functional>
#include <optional>

#include <QImage>
#include <QWidget>

#include "app/gesture_translator.hpp"
#include "engine/pixel_buffers.hpp"
#include "engine/selection.hpp"

namespace spiral {

class MandelbrotPicture;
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

    // The picture it paints, not owned; without one (null) it paints black.
    void setPicture(const MandelbrotPicture* picture);

    // Buffer pixels for the current bounds and device pixel ratio: each side truncated, at least 1.
    PixelSize pixelSizeForBounds(std::optional<double> maxPixelDimension = std::nullopt) const;
    // The picture's buffers were just sized for the current bounds and pixel ratio:
    // the selection geometry and the paint follow them.
    void pictureResized();

    // An image over the live picture that keeps it alive; null without buffers.
    QImage makeImage() const;
    // Shows the buffer as it is now.
    void publishImage() { update(); }
    // Hands the picture to onImageUpdated; nothing without buffers.
    void handOverImage() const;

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

    const MandelbrotPicture* picture_ = nullptr;
    double bufferScale_ = 1;  // device pixels per point the buffers were sized for
    SelectionModel selection_;
    std::optional<RectF> shownSelection_;
    GestureTranslator gestures_;
};

}  // namespace spiral
