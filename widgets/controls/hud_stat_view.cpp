/*
 * Paints a caption with a value below it, and reports a size that fits both. sizeHint() and
 * paintEvent() build the same fonts and add up the same line heights, so a change to the spacing
 * has to reach both. setValue() always repaints for a new value but asks for a new layout only
 * when the text width changes.
 */
#include "widgets/controls/hud_stat_view.hpp"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "widgets/controls/palette_colors.hpp"

namespace spiral {

namespace {

constexpr double keyFontPx = 8.0;
constexpr double keyLetterSpacing = 1.5;
constexpr double valueFontPx = 13.0;
constexpr double keyToValue = 2.0;  // vertical gap, px

QFont keyFont() { return chromeFont(keyFontPx, keyLetterSpacing); }
QFont valueFont() { return chromeFont(valueFontPx); }

double lineHeight(const QFontMetricsF& metrics) { return metrics.ascent() + metrics.descent(); }

}  // namespace

HUDStatView::HUDStatView(const QString& key, QWidget* parent)
    : QWidget(parent), key_(key.toUpper()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(key_);
}

void HUDStatView::setValue(const QString& value) {
    if (value == value_) {
        return;
    }
    const QFontMetricsF metrics(valueFont());
    // In a fixed-width font, going from 1.25 to 1.26 keeps the width, so frequent updates cost a
    // repaint and no layout pass.
    const bool widthChanges = metrics.horizontalAdvance(value) != metrics.horizontalAdvance(value_);
    value_ = value;
    setAccessibleDescription(value_);
    if (widthChanges) {
        updateGeometry();
    }
    update();
}

QSize HUDStatView::sizeHint() const {
    const QFontMetricsF keyMetrics(keyFont());
    const QFontMetricsF valueMetrics(valueFont());
    const double width =
        std::max(keyMetrics.horizontalAdvance(key_), valueMetrics.horizontalAdvance(value_));
    // The value line keeps its height while empty, so the row does not jump at the first render.
    const double height = lineHeight(keyMetrics) + keyToValue + lineHeight(valueMetrics);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void HUDStatView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont captionFont = keyFont();
    const QFontMetricsF keyMetrics(captionFont);
    painter.setFont(captionFont);
    painter.setPen(chromeWhite(0.35));
    // drawText() takes the baseline, hence the ascent: the line's top then lies at y = 0.
    painter.drawText(QPointF(0.0, keyMetrics.ascent()), key_);
    if (value_.isEmpty()) {
        return;
    }
    const QFont numberFont = valueFont();
    const QFontMetricsF valueMetrics(numberFont);
    painter.setFont(numberFont);
    painter.setPen(chromeWhite(0.88));
    // With a caption line of 10 px and a value ascent of 12, the baseline is at 10 + 2 + 12 = 24.
    painter.drawText(QPointF(0.0, lineHeight(keyMetrics) + keyToValue + valueMetrics.ascent()),
                     value_);
}

}  // namespace spiral
