/*
 * Draws a turning ring of fading spokes: the timer advances step_ and requests a repaint, and
 * paintEvent derives each spoke's opacity from its distance behind step_.
 */
#include "online/ui/busy_spinner.hpp"

#include <algorithm>

#include <QPainter>

namespace spiral {

namespace {
constexpr int spokes = 12;
}

BusySpinner::BusySpinner(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Twelve steps of 80 ms make one turn in 960 ms.
    timer_.setInterval(80);
    connect(&timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % spokes;
        update();
    });
    resize(sizeHint());
    hide();
}

void BusySpinner::startAnimating() {
    animating_ = true;
    timer_.start();
    show();
}

void BusySpinner::stopAnimating() {
    animating_ = false;
    timer_.stop();
    hide();
}

void BusySpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < spokes; ++i) {
        QColor color = color_;
        // Adding spokes keeps the remainder from going negative: step 1 and spoke 3 give age 10.
        const int age = (step_ - i + spokes) % spokes;
        // Opacity falls from the full colour at age 0 to about 22% of it at age 11, so no spoke
        // disappears.
        color.setAlphaF(static_cast<float>(color_.alphaF() * (1.0 - age / double(spokes)) * 0.85 + 0.15 * color_.alphaF()));
        painter.setPen(QPen(color, side / 10.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.44));
        // Rotations add up, 30 degrees per spoke, so the same line serves for all twelve.
        painter.rotate(360.0 / spokes);
    }
}

}  // namespace spiral
