/*
 * Draws a palette card and reduces a colour table to the few colours its strip needs. The delegate
 * collects name, mark and strip from the model's roles and the hover state from the view's option,
 * then passes them on as one plain struct. Painting therefore needs no palette and works with any
 * model that answers those roles.
 */
#include "palettes/ui/palette_card.hpp"

#include <QPainter>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

#include "widgets/controls/palette_colors.hpp"
#include "widgets/grid/card_painting.hpp"
#include "palettes/palette_browser_model.hpp"

namespace spiral {

namespace {

constexpr double textBottom = 8;   // px from the card's bottom to the text's bottom
constexpr int stripSamples = 12;

}  // namespace

QList<QColor> paletteStripColors(const ColorTable& colors) {
    QList<QColor> strip;
    // Palettes read from files may hold values past 0...1; drawing clamps them.
    for (const aColor& c : paletteGradientSamples(colors, stripSamples)) strip.push_back(opaqueCardColor(c.r, c.g, c.b));
    return strip;
}

QString paletteCardNameLine(const QString& name, bool marked) { return cardNameLine(name, marked); }

// Layers go from back to front: strip, scrim, hover, then the name, which must come last to stay
// readable.
void paintPaletteCard(QPainter& painter, const QRect& rect, const PaletteCardContent& card) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect);
    clipToCard(painter, r);
    paintCardStrip(painter, r, card.strip);
    paintCardScrim(painter, r, paletteCardScrimHeight(r.height()), 0.6);
    if (card.hovered) paintCardHover(painter, r);

    const QFont font = chromeFont(10.5);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    // The text line sits 8 px plus the font's descent above the card's bottom: with a bottom at 76
    // and a descent of 3 that is 65, so letters reaching below the line end at 68.
    paintCardNameLine(painter, r, r.bottom() - textBottom - metrics.descent(), metrics, card.name, card.marked);

    // The ticks are drawn without the card's clip; restore() then brings back the clip state the
    // caller had.
    painter.setClipping(false);
    if (card.marked) paintCardTicks(painter, r);
    painter.restore();
}

void paintPaletteSectionHeader(QPainter& painter, const QRect& rect, const QString& title, int bottomInset) {
    paintCardSectionHeader(painter, rect, title, bottomInset);
}

void PaletteCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    // A role the model does not answer leaves an empty name, no mark or an empty strip.
    PaletteCardContent card;
    card.name = index.data(Qt::DisplayRole).toString();
    card.marked = index.data(PaletteCardRole::marked).toBool();
    card.strip = index.data(PaletteCardRole::strip).value<QList<QColor>>();
    card.hovered = option.state.testFlag(QStyle::State_MouseOver);
    paintPaletteCard(*painter, option.rect, card);
}

QSize PaletteCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The card has no size of its own: it takes whatever rectangle the view laid out.
    return option.rect.size();
}

}  // namespace spiral
