/*
 * Draws a one-pixel separator that stretches to the width its layout gives it, and lets mouse
 * events pass to whatever lies beneath.
 */
#include "widgets/controls/hairline_view.hpp"

#include <QPainter>

#include "widgets/controls/palette_colors.hpp"

namespace spiral {

HairlineView::HairlineView(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HairlineView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), chromeWhite(0.14));
}

}  // namespace spiral
