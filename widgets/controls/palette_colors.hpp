#pragma once
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

// Colours and the one font of the window chrome. Sizes are logical pixels.
namespace spiral {

// Accent of the close and back buttons of overlays and screens.
inline QColor accentAmber() {
    return QColor::fromRgbF(0.91f, 0.639f, 0.239f, 1.0f);
}

// Second accent, kept distinct from `accentAmber`: advanced-mode dot, slider knobs, tab
// underlines, help-card titles and the zoom chevrons.
inline QColor tuningAmber() {
    return QColor::fromRgbF(0.91f, 0.63f, 0.23f, 1.0f);
}

// White at the given opacity (0 to 1): the chrome draws all its text this way on the dark window.
inline QColor chromeWhite(double alpha) {
    return QColor::fromRgbF(1.0f, 1.0f, 1.0f, static_cast<float>(alpha));
}

// Draws the widget's text (a QLabel's, say) in `color`.
inline void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// The system font of `kind` at `pixelSize` logical px. Fractional sizes (9.5, 10.5) go through a
// point size at the reference 96 dpi, since QFont only takes whole pixel sizes.
inline QFont systemFontAt(QFontDatabase::SystemFont kind, double pixelSize) {
    QFont font = QFontDatabase::systemFont(kind);
    font.setPointSizeF(pixelSize * 72.0 / 96.0);
    return font;
}

// The monospaced system font at `pixelSize` logical px with `letterSpacing` extra px between
// characters.
inline QFont chromeFont(double pixelSize, double letterSpacing = 0.0) {
    QFont font = systemFontAt(QFontDatabase::FixedFont, pixelSize);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::Monospace);
    if (letterSpacing != 0.0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    }
    return font;
}

// The chrome font for texts with arrows and other symbols: when the monospace font lacks one
// of `text`'s characters, families known to carry them stand in for those characters only.
inline QFont chromeSymbolFont(double pixelSize, const QString& text) {
    QFont font = chromeFont(pixelSize);
    const QFontMetricsF metrics(font);
    for (const QChar c : text) {
        if (!metrics.inFont(c)) {
            font.setFamilies({font.family(), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono"),
                              QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Symbols"),
                              QStringLiteral("Noto Sans Symbols2")});
            break;
        }
    }
    return font;
}

}  // namespace spiral
