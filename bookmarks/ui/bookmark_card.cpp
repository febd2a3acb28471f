/*
 * Draws one grid card in layers, from the background picture up to the text and corner ticks, and
 * samples palettes into short lists of opaque colours. The delegate reads a card's values from the
 * model roles into a BookmarkCardContent and hands it to paintBookmarkCard, which keeps nothing
 * between calls. Sampling is kept out of painting: the grid model calls bookmarkStripColors when
 * its sections are set, and a paint just reads the finished list.
 */
#include "bookmarks/ui/bookmark_card.hpp"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "widgets/controls/palette_colors.hpp"
#include "widgets/grid/card_painting.hpp"

namespace spiral {

namespace {

constexpr double zoomBottom = 8;      // px from the card's bottom to the zoom line's bottom
constexpr double lineGap = 1;         // px between the name line and the zoom line

QColor opaque(const aColor& c) { return opaqueCardColor(c.r, c.g, c.b); }

void paintThumbnail(QPainter& painter, const QRectF& rect, const QImage& image) {
    // Fill the card, cropping the longer side around the centre.
    const QSizeF source = image.size();
    // The larger ratio makes the image cover the card both ways. A 200x100 card and a 400x400
    // image give 0.5 and 0.25, so the scale is 0.5 and the part shown is 400x200, starting at y =
    // 100.
    const double scale = std::max(rect.width() / source.width(), rect.height() / source.height());
    const QSizeF shown(rect.width() / scale, rect.height() / scale);
    const QRectF from((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2, shown.width(),
                      shown.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, image, from);
}

}  // namespace

std::vector<QColor> gradientColors(const ColorTable& colors, int count) {
    const size_t n = colors.size();
    if (n == 0) return {};
    // Decided before the count is looked at, so even a count of zero gives one colour here.
    if (n == 1) return {opaque(colors.front())};
    // A count of one has no spacing to spread over; it shows the first colour.
    if (count <= 0) return {};
    if (count == 1) return {opaque(colors.front())};
    std::vector<QColor> out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // The position is truncated to an entry, not blended between two. With 5 colours and 12
        // samples, i = 5 gives t = 1.82 and takes entry 1; only i = 11 reaches entry 4.
        const double t = double(i) / double(count - 1) * double(n - 1);
        out.push_back(opaque(colors[std::min(n - 1, size_t(t))]));
    }
    return out;
}

QList<QColor> bookmarkStripColors(const ColorTable& colors) {
    const std::vector<QColor> samples = gradientColors(colors, 12);
    return QList<QColor>(samples.begin(), samples.end());
}

// The 48 px cap takes over above a height of about 74 px; a 60 px card gets 39 px.
double bookmarkScrimHeight(double cardHeight) { return std::min(cardHeight * 0.65, 48.0); }

QString bookmarkCardNameLine(const QString& name, bool marked) { return cardNameLine(name, marked); }

void paintBookmarkCard(QPainter& painter, const QRect& rect, const BookmarkCardContent& card) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect);
    clipToCard(painter, r);
    painter.fillRect(r, QColor(12, 12, 12));
    // The size checks matter to paintThumbnail, which divides by the image's width and height.
    if (!card.thumbnail.isNull() && card.thumbnail.width() > 0 && card.thumbnail.height() > 0) {
        paintThumbnail(painter, r, card.thumbnail);
    } else {
        paintCardStrip(painter, r, card.strip);
    }
    paintCardScrim(painter, r, bookmarkScrimHeight(r.height()), 0.65);
    if (card.hovered) paintCardHover(painter, r);

    const QFont zoomFont = chromeFont(9.0);
    const QFont nameFont = chromeFont(10.5);
    const QFontMetricsF zoomMetrics(zoomFont);
    const QFontMetricsF nameMetrics(nameFont);
    const double textWidth = std::max(0.0, r.width() - 2 * cardTextInset);
    // Text is placed from the bottom up by baseline. With a bottom of 100, zoom ascent 9 and
    // descent 2, and name descent 3, the baselines are 90 and 77.
    const double zoomBaseline = r.bottom() - zoomBottom - zoomMetrics.descent();
    const double nameBaseline = zoomBaseline - zoomMetrics.ascent() - lineGap - nameMetrics.descent();

    painter.setFont(zoomFont);
    painter.setPen(chromeWhite(card.marked ? 0.7 : 0.45));
    painter.drawText(QPointF(r.left() + cardTextInset, zoomBaseline),
                     zoomMetrics.elidedText(card.zoomText, Qt::ElideRight, textWidth));

    painter.setFont(nameFont);
    paintCardNameLine(painter, r, nameBaseline, nameMetrics, card.name, card.marked);

    // The ticks are drawn unclipped so the card's shape can't cut them; restore() then brings back
    // the caller's clip, font and pen.
    painter.setClipping(false);
    if (card.marked) paintCardTicks(painter, r);
    painter.restore();
}

void paintBookmarkSectionHeader(QPainter& painter, const QRect& rect, const QString& title) {
    paintCardSectionHeader(painter, rect, title, 8);
}

void BookmarkCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    BookmarkCardContent card;
    card.name = index.data(Qt::DisplayRole).toString();
    card.zoomText = index.data(BookmarkCardRole::zoomText).toString();
    card.marked = index.data(BookmarkCardRole::marked).toBool();
    card.strip = index.data(BookmarkCardRole::strip).value<QList<QColor>>();
    card.thumbnail = index.data(BookmarkCardRole::thumbnail).value<QImage>();
    // Hover comes from the view's option, so the model keeps no hover state.
    card.hovered = option.state.testFlag(QStyle::State_MouseOver);
    paintBookmarkCard(*painter, option.rect, card);
}

QSize BookmarkCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return option.rect.size();
}

}  // namespace spiral
