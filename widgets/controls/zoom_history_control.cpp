/*
 * Paints two controls that share one chevron shape: a large arrow under a caption, and a small
 * bordered button. Both compute a centre, let chevronPath() build the open path around it and pass
 * that to strokeChevron(), which sets the pen. Pressing changes only colours, through isDown(), so
 * the geometry stays the same in both states. For the large arrow, sizeHint() and paintEvent() add
 * up the same vertical distances and must be changed together.
 */
#include "widgets/controls/zoom_history_control.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "widgets/controls/palette_colors.hpp"

namespace spiral {

namespace {

constexpr double captionFontPx = 10.5;
constexpr double captionLetterSpacing = 0.3;
constexpr double captionToArrow = 14.0;  // vertical gap, px
constexpr double arrowBoxHeight = 40.0;
// The large arrow: a thin open chevron about as big as a 36 px ultra-light glyph.
constexpr double arrowWidth = 13.0;
constexpr double arrowHeight = 26.0;
constexpr double arrowLineWidth = 1.2;
// The small chevron inside the 22 x 16 box.
constexpr double chevronWidth = 3.5;
constexpr double chevronHeight = 7.0;
constexpr double chevronLineWidth = 1.6;

QFont captionFont() { return chromeFont(captionFontPx, captionLetterSpacing); }

// An open chevron of the given size centred on `centre`, pointing left or right.
QPainterPath chevronPath(QPointF centre, double width, double height, ChevronDirection direction) {
    // The tip lies half a width from the centre on the side pointed to, and the tails on the
    // other. Centred on (11, 8) at 3.5 by 7 and pointing left, the tip is at (9.25, 8) and the
    // tails are at x = 12.75, y = 4.5 and 11.5.
    const double tipX = direction == ChevronDirection::left ? centre.x() - width / 2.0
                                                            : centre.x() + width / 2.0;
    const double tailX = direction == ChevronDirection::left ? centre.x() + width / 2.0
                                                             : centre.x() - width / 2.0;
    QPainterPath path;
    path.moveTo(tailX, centre.y() - height / 2.0);
    path.lineTo(tipX, centre.y());
    path.lineTo(tailX, centre.y() + height / 2.0);
    return path;
}

void strokeChevron(QPainter& painter, const QPainterPath& path, const QColor& color,
                   double lineWidth) {
    QPen pen(color, lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // A brush left over from earlier drawing would fill the triangle between the two arms.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

}  // namespace

// ---- ZoomHistoryControl ----

ZoomHistoryControl::ZoomHistoryControl(const QString& caption, ChevronDirection direction,
                                       QWidget* parent)
    : TapControl(parent), caption_(caption), direction_(direction) {
    setText(caption_);
    setAccessibleName(caption_);
}

QSize ZoomHistoryControl::sizeHint() const {
    const QFontMetricsF metrics(captionFont());
    // The pen straddles the path, so the arrow needs its line width on top: 13 + 1.2 = 14.2,
    // rounded up to 15 px when the caption is narrower.
    const double width = std::max(metrics.horizontalAdvance(caption_), arrowWidth + arrowLineWidth);
    const double height = metrics.ascent() + metrics.descent() + captionToArrow + arrowBoxHeight;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void ZoomHistoryControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = captionFont();
    const QFontMetricsF metrics(font);
    const double captionWidth = metrics.horizontalAdvance(caption_);
    painter.setFont(font);
    painter.setPen(chromeWhite(isDown() ? 0.8 : 0.5));
    painter.drawText(QPointF((width() - captionWidth) / 2.0, metrics.ascent()), caption_);

    const double boxTop = metrics.ascent() + metrics.descent() + captionToArrow;
    // The 26 px arrow is centred in the 40 px box, which leaves 7 px above and below it.
    const QPointF centre(width() / 2.0, boxTop + arrowBoxHeight / 2.0);
    strokeChevron(painter, chevronPath(centre, arrowWidth, arrowHeight, direction_),
                  chromeWhite(isDown() ? 0.9 : 0.65), arrowLineWidth);
}

// ---- ZoomChevronControl ----

ZoomChevronControl::ZoomChevronControl(ChevronDirection direction, const QString& toolTip,
                                       QWidget* parent)
    : TapControl(parent), direction_(direction) {
    setFixedSize(fixedWidth, fixedHeight);
    setToolTip(toolTip);
    setAccessibleName(toolTip);
}

void ZoomChevronControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = tuningAmber();
    border.setAlphaF(0.85f);
    painter.setPen(QPen(border, 1.0));
    painter.setBrush(isDown() ? QBrush(QColor::fromRgbF(0.91f, 0.63f, 0.23f, 0.2f)) : QBrush());
    // The half-pixel inset puts the 1 px pen on whole pixels: in a 22 by 16 box the rectangle is
    // 21 by 15, and its border fills the outermost pixels.
    painter.drawRect(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
    const QPointF centre(width() / 2.0, height() / 2.0);
    strokeChevron(painter, chevronPath(centre, chevronWidth, chevronHeight, direction_),
                  tuningAmber(), chevronLineWidth);
}

}  // namespace spiral
