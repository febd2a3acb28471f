#include "palettes/ui/palette_card.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

#include "app/controls/palette_colors.hpp"
#include "palettes/palette_browser_model.hpp"

namespace spiral {

namespace {

constexpr double cornerRadius = 2;
constexpr double textInset = 10;   // px from the left and, at most, the right edge
constexpr double textBottom = 8;   // px from the card's bottom to the text's bottom
constexpr double tickLength = 14;
constexpr int stripSamples = 12;

QColor opaque(const aColor& c) {
    // Palettes read from files may hold values past 0...1; drawing clamps them.
    auto unit = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; };
    return QColor::fromRgbF(float(unit(c.r)), float(unit(c.g)), float(unit(c.b)), 1.0f);
}

void paintStrip(QPainter& painter, const QRectF& rect, const QList<QColor>& strip) {
    if (strip.isEmpty()) return;
    if (strip.size() == 1) {
        painter.fillRect(rect, strip.front());
        return;
    }
    QLinearGradient gradient(rect.left(), 0, rect.right(), 0);
    for (qsizetype i = 0; i < strip.size(); ++i) gradient.setColorAt(double(i) / double(strip.size() - 1), strip[i]);
    painter.fillRect(rect, gradient);
}

void paintTicks(QPainter& painter, const QRectF& r) {
    const double l = std::min({tickLength, r.width() / 2, r.height() / 2});
    const double x0 = r.left() + 0.5, y0 = r.top() + 0.5, x1 = r.right() - 0.5, y1 = r.bottom() - 0.5;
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

}  // namespace

QList<QColor> paletteStripColors(const ColorTable& colors) {
    QList<QColor> strip;
    for (const aColor& c : paletteGradientSamples(colors, stripSamples)) strip.push_back(opaque(c));
    return strip;
}

QString paletteCardNameLine(const QString& name, bool marked) {
    return (marked ? QStringLiteral("[×]") : QStringLiteral("[ ]")) + QStringLiteral("  ") + name;
}

void paintPaletteCard(QPainter& painter, const QRect& rect, const PaletteCardContent& card) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect);
    QPainterPath clip;
    clip.addRoundedRect(r, cornerRadius, cornerRadius);
    painter.setClipPath(clip);
    paintStrip(painter, r, card.strip);

    const double scrim = paletteCardScrimHeight(r.height());
    QLinearGradient band(0, r.bottom() - scrim, 0, r.bottom());
    band.setColorAt(0, QColor(0, 0, 0, 0));
    band.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.6f));
    painter.fillRect(QRectF(r.left(), r.bottom() - scrim, r.width(), scrim), band);
    if (card.hovered) painter.fillRect(r, chromeWhite(0.06));

    const QFont font = chromeFont(10.5);
    const QFontMetricsF metrics(font);
    const double textWidth = std::max(0.0, r.width() - 2 * textInset);
    const double baseline = r.bottom() - textBottom - metrics.descent();
    const QString mark = card.marked ? QStringLiteral("[×]") : QStringLiteral("[ ]");
    painter.setFont(font);
    painter.setPen(chromeWhite(card.marked ? 0.92 : 0.28));
    painter.drawText(QPointF(r.left() + textInset, baseline), mark);
    const double nameLeft = metrics.horizontalAdvance(mark + QStringLiteral("  "));
    painter.setPen(chromeWhite(card.marked ? 0.92 : 0.75));
    painter.drawText(QPointF(r.left() + textInset + nameLeft, baseline),
                     metrics.elidedText(card.name, Qt::ElideRight, std::max(0.0, textWidth - nameLeft)));

    painter.setClipping(false);
    if (card.marked) paintTicks(painter, r);
    painter.restore();
}

void paintPaletteSectionHeader(QPainter& painter, const QRect& rect, const QString& title, int bottomInset) {
    painter.save();
    painter.setFont(chromeFont(10.0, 2.0));
    painter.setPen(chromeWhite(0.35));
    const QRect textRect = rect.adjusted(0, 0, 0, -bottomInset);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(title.toUpper(), Qt::ElideRight, textRect.width()));
    painter.restore();
}

void PaletteCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    PaletteCardContent card;
    card.name = index.data(Qt::DisplayRole).toString();
    card.marked = index.data(PaletteCardRole::marked).toBool();
    card.strip = index.data(PaletteCardRole::strip).value<QList<QColor>>();
    card.hovered = option.state.testFlag(QStyle::State_MouseOver);
    paintPaletteCard(*painter, option.rect, card);
}

QSize PaletteCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return option.rect.size();
}

}  // namespace spiral
