#pragma once
// A small painted activity indicator: twelve spokes, one bright one turning. It animates only
// while started and visible; stopped, it hides.
#include <QColor>
#include <QTimer>
#include <QWidget>

namespace spiral {

class BusySpinner : public QWidget {
    Q_OBJECT
public:
    explicit BusySpinner(const QColor& color, QWidget* parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    QTimer timer_;
    int step_ = 0;
    bool animating_ = false;
};

}  // namespace spiral
