#pragma once
#include <QColor>
#include <QFlags>
#include <QWidget>

namespace spiral {

// Draws short L-shaped marks in chosen corners of its bounds, as a frame decoration laid over
// another view. Never takes a click.
class CornerTicksView : public QWidget {
    Q_OBJECT
public:
    enum Corner { topLeft = 0x1, topRight = 0x2, bottomLeft = 0x4, bottomRight = 0x8 };
    Q_DECLARE_FLAGS(Corners, Corner)

    explicit CornerTicksView(QWidget* parent = nullptr);

    // Each setter redraws at once.
    double tickLength() const { return tickLength_; }
    void setTickLength(double length);
    const QColor& tickColor() const { return tickColor_; }
    void setTickColor(const QColor& color);
    Corners corners() const { return corners_; }
    void setCorners(Corners corners);

    // Becomes a child of `host` covering it exactly, above its content, and keeps covering it
    // through every resize (and when the host moves to another parent).
    void attachTo(QWidget* host);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double tickLength_ = 14.0;                         // arm length of each L, px
    QColor tickColor_ = QColor::fromRgbF(1, 1, 1, 0.7f);
    Corners corners_ = Corners(topLeft | topRight | bottomLeft | bottomRight);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CornerTicksView::Corners)

}  // namespace spiral
