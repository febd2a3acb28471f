/*
 * Draws the layers of a card, and section titles, straight onto the caller's painter. The fills
 * are plain rectangles that cover what lies beneath them, so rounded corners come only from a clip
 * set beforehand, and the order of the calls decides what stays visible. The card functions leave
 * their pen, brush and clip on the painter; only the section header restores its state.
 */
#include "widgets/grid/card_painting.hpp"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "widgets/controls/palette_colors.hpp"

namespace spiral {

namespace {

constexpr double cornerRadius = 2;
constexpr double tickLength = 14;

}  // namespace

QColor opaqueCardColor(double red, double green, double blue) {
    // The finite test has to come first, since std::clamp passes NaN through. Infinity also
    // becomes 0, not 1.
    auto unit = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; };
    return QColor::fromRgbF(float(unit(red)), float(unit(green)), float(unit(blue)), 1.0f);
}

QString cardMark(bool marked) { return marked ? QStringLiteral("[×]") : QStringLiteral("[ ]"); }

QString cardNameLine(const QString& name, bool marked) { return cardMark(marked) + QStringLiteral("  ") + name; }

// setClipPath replaces the clip already on the painter instead of intersecting with it, so only
// the caller's restore brings the old one back.
void clipToCard(QPainter& painter, const QRectF& card) {
    QPainterPath clip;
    clip.addRoundedRect(card, cornerRadius, cornerRadius);
    painter.setClipPath(clip);
}

void paintCardStrip(QPainter& painter, const QRectF& card, const QList<QColor>& strip) {
    if (strip.isEmpty()) return;
    // One colour needs its own branch, as the stop formula below would divide by zero.
    if (strip.size() == 1) {
        painter.fillRect(card, strip.front());
        return;
    }
    QLinearGradient gradient(card.left(), 0, card.right(), 0);
    // Dividing by size - 1 puts the last colour exactly on the right edge: three colours land at
    // 0, 0.5 and 1.
    for (qsizetype i = 0; i < strip.size(); ++i) gradient.setColorAt(double(i) / double(strip.size() - 1), strip[i]);
    painter.fillRect(card, gradient);
}

void paintCardScrim(QPainter& painter, const QRectF& card, double height, double alpha) {
    QLinearGradient band(0, card.bottom() - height, 0, card.bottom());
    band.setColorAt(0, QColor(0, 0, 0, 0));
    band.setColorAt(1, QColor::fromRgbF(0, 0, 0, float(alpha)));
    painter.fillRect(QRectF(card.left(), card.bottom() - height, card.width(), height), band);
}

void paintCardHover(QPainter& painter, const QRectF& card) { painter.fillRect(card, chromeWhite(0.06)); }

// The mark and the name are drawn separately because an unmarked card dims its mark more than its
// name.
void paintCardNameLine(QPainter& painter, const QRectF& card, double baseline, const QFontMetricsF& metrics,
                       const QString& name, bool marked) {
    const double textWidth = std::max(0.0, card.width() - 2 * cardTextInset);
    const QString mark = cardMark(marked);
    painter.setPen(chromeWhite(marked ? 0.92 : 0.28));
    painter.drawText(QPointF(card.left() + cardTextInset, baseline), mark);
    // Measured with the two spaces, so the name starts where the gap of cardNameLine ends. On a
    // 190 px card with an advance of 30, the name gets 170 - 30 = 140 px.
    const double nameLeft = metrics.horizontalAdvance(mark + QStringLiteral("  "));
    painter.setPen(chromeWhite(marked ? 0.92 : 0.75));
    painter.drawText(QPointF(card.left() + cardTextInset + nameLeft, baseline),
                     metrics.elidedText(name, Qt::ElideRight, std::max(0.0, textWidth - nameLeft)));
}

void paintCardTicks(QPainter& painter, const QRectF& card) {
    // Half the card's side caps the arms: a card 20 px wide gets 10 px instead of 14.
    const double l = std::min({tickLength, card.width() / 2, card.height() / 2});
    // The half pixel centres the 1 px line on a pixel row, inside the card's edge.
    const double x0 = card.left() + 0.5, y0 = card.top() + 0.5;
    const double x1 = card.right() - 0.5, y1 = card.bottom() - 0.5;
    QPainterPath path;
    path.moveTo(x0, y0 + l); path.lineTo(x0, y0); path.lineTo(x0 + l, y0);
    path.moveTo(x1 - l, y0); path.lineTo(x1, y0); path.lineTo(x1, y0 + l);
    path.moveTo(x0, y1 - l); path.lineTo(x0, y1); path.lineTo(x0 + l, y1);
    path.moveTo(x1 - l, y1); path.lineTo(x1, y1); path.lineTo(x1, y1 - l);
    QPen pen(chromeWhite(0.7), 1.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void paintCardSectionHeader(QPainter& painter, const QRect& rect, const QString& title, int bottomInset) {
    painter.save();
    painter.setFont(chromeFont(10.0, 2.0));
    painter.setPen(chromeWhite(0.35));
    const QRect textRect = rect.adjusted(0, 0, 0, -bottomInset);
    // Capitals are made before eliding and measured in the font set above, so the cut fits the
    // text as drawn.
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(title.toUpper(), Qt::ElideRight, textRect.width()));
    painter.restore();
}

}  // namespace spiral
