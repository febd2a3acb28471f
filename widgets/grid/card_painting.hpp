#pragma once
// The look the bookmark and palette cards share: a rounded card filled with a left-to-right
// colour strip, a band darkening towards the bottom, a light veil under the pointer, "[×]  name"
// or "[ ]  name" in the lower left corner, and corner ticks around a marked card. Each card
// decides what sits under the band and which lines stand above the bottom edge.
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

class QFontMetricsF;
class QPainter;

namespace spiral {

// An opaque colour from stored components, each clamped to 0...1 (non-finite ones give 0): files
// may hold values past the range, or NaN.
QColor opaqueCardColor(double red, double green, double blue);

// "[×]" for a marked card, "[ ]" otherwise.
QString cardMark(bool marked);
// The name line as text: the mark, two spaces, the name.
QString cardNameLine(const QString& name, bool marked);

// Clips `painter` (saved by the caller) to the card's rounded corners.
void clipToCard(QPainter& painter, const QRectF& card);
// The colours spread evenly from the left edge to the right; one colour fills, none paints nothing.
void paintCardStrip(QPainter& painter, const QRectF& card, const QList<QColor>& strip);
// The darkening band: `height` px at the bottom, from transparent to black at `alpha`.
void paintCardScrim(QPainter& painter, const QRectF& card, double height, double alpha);
// The veil over a card under the pointer.
void paintCardHover(QPainter& painter, const QRectF& card);
// The mark and the name on `baseline`, 10 px in from the left; the name is cut with an ellipsis
// 10 px before the right edge. Uses the painter's font, which `metrics` measures.
void paintCardNameLine(QPainter& painter, const QRectF& card, double baseline, const QFontMetricsF& metrics,
                       const QString& name, bool marked);
// The four corner ticks of a marked card, 14 px long (less on a small card).
void paintCardTicks(QPainter& painter, const QRectF& card);

// A section title row: the title in capitals, monospaced 10 px, letter spacing 2, white at alpha
// 0.35, its bottom `bottomInset` px above the row's bottom.
void paintCardSectionHeader(QPainter& painter, const QRect& rect, const QString& title, int bottomInset);

// Left inset of the card's text, px; the right edge keeps the same.
inline constexpr double cardTextInset = 10;

}  // namespace spiral
