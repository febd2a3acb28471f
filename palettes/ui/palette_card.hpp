#pragma once
// The palette card: the palette as a left-to-right gradient of twelve samples, darkened towards
// its bottom edge, with "[×]  name" or "[ ]  name" in the lower left corner and corner ticks
// while it is the current palette. One look for the sidebar rows (50 px high), the browser's
// cards (76 px) and the online library's entries; built-in and user palettes look alike.
// Painted by a grid delegate, so a card costs no widget.
#include <QAbstractItemDelegate>
#include <QColor>
#include <QList>
#include <QString>

#include "engine/coloring.hpp"

class QPainter;

namespace spiral {

// What a model hands the card delegate, besides the name in Qt::DisplayRole.
namespace PaletteCardRole {
enum : int {
    marked = Qt::UserRole + 1,  // bool: the current palette, or an online entry chosen for import
    strip,                      // QList<QColor>, left to right
};
}

// The twelve opaque gradient colours of a card (components clamped to 0...1 for drawing).
QList<QColor> paletteStripColors(const ColorTable& colors);

// The card's text: "[×]  name" when marked, "[ ]  name" otherwise.
QString paletteCardNameLine(const QString& name, bool marked);

struct PaletteCardContent {
    QString name;
    QList<QColor> strip;
    bool marked = false;
    bool hovered = false;
};

void paintPaletteCard(QPainter& painter, const QRect& rect, const PaletteCardContent& card);

// A section title row: the title in capitals, monospaced 10 px, letter spacing 2, white at alpha
// 0.35, its bottom `bottomInset` px above the row's bottom (6 in the browser, 8 online).
void paintPaletteSectionHeader(QPainter& painter, const QRect& rect, const QString& title, int bottomInset = 6);

// Paints cards from the PaletteCardRole roles of any model.
class PaletteCardDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace spiral
