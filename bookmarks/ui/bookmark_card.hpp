#pragma once
// The bookmark card: a colour strip sampled from the bookmark's palette (or a thumbnail of the
// view when one is supplied), darkened towards the bottom, with "[×] name" or "[ ] name" over the
// zoom in the lower left corner, and corner ticks while the card is marked. Painted by a grid
// delegate, so one card costs no widget. The section header is the grid's plain title row.
#include <QAbstractItemDelegate>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <vector>

#include "engine/coloring.hpp"

class QPainter;

namespace spiral {

// What a model hands the card delegate, besides the name in Qt::DisplayRole.
namespace BookmarkCardRole {
enum : int {
    zoomText = Qt::UserRole + 1,  // QString, already formatted
    marked,                        // bool: the current bookmark, or a selected online entry
    strip,                         // QList<QColor>, left to right
    thumbnail,                     // QImage; a null image shows the strip
};
}

// `count` opaque colours spread evenly over the palette, first and last included. An empty
// palette gives none; a one-colour palette gives that colour once, whatever the count.
std::vector<QColor> gradientColors(const ColorTable& colors, int count);
// The strip of a bookmark card: twelve samples.
QList<QColor> bookmarkStripColors(const ColorTable& colors);

// Height of the darkening band at the bottom of a card `cardHeight` px high.
double bookmarkScrimHeight(double cardHeight);
// The first line of a card: "[×]  name" when marked, "[ ]  name" otherwise.
QString bookmarkCardNameLine(const QString& name, bool marked);

struct BookmarkCardContent {
    QString name;
    QString zoomText;
    QList<QColor> strip;
    QImage thumbnail;
    bool marked = false;
    bool hovered = false;
};

void paintBookmarkCard(QPainter& painter, const QRect& rect, const BookmarkCardContent& card);
// A section title row: the title in capitals, 10 px, white at alpha 0.35, 8 px above the bottom.
void paintBookmarkSectionHeader(QPainter& painter, const QRect& rect, const QString& title);

// Paints cards from the BookmarkCardRole roles of any model.
class BookmarkCardDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace spiral
