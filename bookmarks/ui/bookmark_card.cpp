#include "bookmarks/ui/bookmark_card.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "app/controls/palette_colors.hpp"

namespace spiral {

namespace {

constexpr double cornerRadius = 2;
constexpr double textInset = 10;      // px from the left and, at most, the right edge
constexpr double zoomBottom = 8;      // px from the card's bottom to the zoom line's bottom
constexpr double lineGap = 1;         // px between the name line and the zoom line
constexpr double tickLength = 14;

QColor opaque(const aColor& c) {
    // Stored colours may lie outside 0...1 (and a bad file may hold NaN); the strip clamps.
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

void paintThumbnail(QPainter& painter, const QRectF& rect, const QImage& image) {
    // Fill the card, cropping the longer side around the centre.
    const QSizeF source = image.size();
    const double scale = std::max(rect.width() / source.width(), rect.height() / source.height());
    const QSizeF shown(rect.width() / scale, rect.height() / scale);
    const QRectF from((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2, shown.width(),
                      shown.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, image, from);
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

std::vector<QColor> gradientColors(const ColorTable& colors, int count) {
    const size_t n = colors.size();
    if (n == 0) return {};
    if (n == 1) return {opaque(colors.front())};
    // A count of one has no spacing to spread over; it shows the first colour.
    if (count <= 0) return {};
    if (count == 1) return {opaque(colors.front())};
    std::vector<QColor> out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / double(count - 1) * double(n - 1);
        out.push_back(opaque(colors[std::min(n - 1, size_t(t))]));
    }
    return out;
}

QList<QColor> bookmarkStripColors(const ColorTable& colors) {
    const std::vector<QColor> samples = gradientColors(colors, 12);
    return QList<QColor>(samples.begin(), samples.end());
}

double bookmarkScrimHeight(double cardHeight) { return std::min(cardHeight * 0.65, 48.0); }

QString bookmarkCardNameLine(const QString& name, bool marked) {
    return (marked ? QStringLiteral("[×]") : QStringLiteral("[ ]")) + QStringLiteral("  ") + name;
}

void paintBookmarkCard(QPainter& painter, const QRect& rect, const BookmarkCardContent& card) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect);
    QPainterPath clip;
    clip.addRoundedRect(r, cornerRadius, cornerRadius);
    painter.setClipPath(clip);
    painter.fillRect(r, QColor(12, 12, 12));
    if (!card.thumbnail.isNull() && card.thumbnail.width() > 0 && card.thumbnail.height() > 0) {
        paintThumbnail(painter, r, card.thumbnail);
    } else {
        paintStrip(painter, r, card.strip);
    }
    const double scrim = bookmarkScrimHeight(r.height());
    QLinearGradient band(0, r.bottom() - scrim, 0, r.bottom());
    band.setColorAt(0, QColor(0, 0, 0, 0));
    band.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.65f));
    painter.fillRect(QRectF(r.left(), r.bottom() - scrim, r.width(), scrim), band);
    if (card.hovered) painter.fillRect(r, chromeWhite(0.06));

    const QFont zoomFont = chromeFont(9.0);
    const QFont nameFont = chromeFont(10.5);
    const QFontMetricsF zoomMetrics(zoomFont);
    const QFontMetricsF nameMetrics(nameFont);
    const double textWidth = std::max(0.0, r.width() - 2 * textInset);
    const double zoomBaseline = r.bottom() - zoomBottom - zoomMetrics.descent();
    const double nameBaseline = zoomBaseline - zoomMetrics.ascent() - lineGap - nameMetrics.descent();

    painter.setFont(zoomFont);
    painter.setPen(chromeWhite(card.marked ? 0.7 : 0.45));
    painter.drawText(QPointF(r.left() + textInset, zoomBaseline),
                     zoomMetrics.elidedText(card.zoomText, Qt::ElideRight, textWidth));

    painter.setFont(nameFont);
    const QString mark = card.marked ? QStringLiteral("[×]") : QStringLiteral("[ ]");
    const QString markAndGap = mark + QStringLiteral("  ");
    painter.setPen(chromeWhite(card.marked ? 0.92 : 0.28));
    painter.drawText(QPointF(r.left() + textInset, nameBaseline), mark);
    const double nameLeft = nameMetrics.horizontalAdvance(markAndGap);
    painter.setPen(chromeWhite(card.marked ? 0.92 : 0.75));
    painter.drawText(QPointF(r.left() + textInset + nameLeft, nameBaseline),
                     nameMetrics.elidedText(card.name, Qt::ElideRight, std::max(0.0, textWidth - nameLeft)));

    painter.setClipping(false);
    if (card.marked) paintTicks(painter, r);
    painter.restore();
}

void paintBookmarkSectionHeader(QPainter& painter, const QRect& rect, const QString& title) {
    painter.save();
    painter.setFont(chromeFont(10.0, 2.0));
    painter.setPen(chromeWhite(0.35));
    const QRect textRect = rect.adjusted(0, 0, 0, -8);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(title.toUpper(), Qt::ElideRight, textRect.width()));
    painter.restore();
}

void BookmarkCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    BookmarkCardContent card;
    card.name = index.data(Qt::DisplayRole).toString();
    card.zoomText = index.data(BookmarkCardRole::zoomText).toString();
    card.marked = index.data(BookmarkCardRole::marked).toBool();
    card.strip = index.data(BookmarkCardRole::strip).value<QList<QColor>>();
    card.thumbnail = index.data(BookmarkCardRole::thumbnail).value<QImage>();
    card.hovered = option.state.testFlag(QStyle::State_MouseOver);
    paintBookmarkCard(*painter, option.rect, card);
}

QSize BookmarkCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return option.rect.size();
}

}  // namespace spiral
