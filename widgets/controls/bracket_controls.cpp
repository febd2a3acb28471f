/*
 * Paints the chrome's text controls by hand and turns their clicks into callbacks. Measuring and
 * painting use the same fonts and spacings, so a change to one side has to be made on the other or
 * text gets clipped. The toggle and the action share helpers that put a title and an optional
 * smaller key hint on one baseline, while the text link centres a single line in its height.
 * Clicks arrive through the base class, which runs whatever onTap holds at that moment.
 */
#include "widgets/controls/bracket_controls.hpp"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "widgets/controls/palette_colors.hpp"

namespace spiral {

namespace {

constexpr double toggleFontPx = 9.5;
constexpr double actionFontPx = 11.0;
constexpr double keyFontPx = 9.0;
constexpr double toggleSpacing = 7.0;  // mark to name, and before the key hint
constexpr double actionSpacing = 6.0;  // name to key hint
constexpr double keyAlpha = 0.42;

double advance(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

// Height and baseline of a line holding text in each of the given fonts (first-baseline
// alignment: every run shares the baseline of the tallest ascent).
struct LineMetrics {
    double ascent = 0.0;
    double height = 0.0;
};

// Takes the largest ascent and the largest descent separately, so the line can be taller than any
// one font: ascents 9 and 7 with descents 2 and 3 give a height of 9 + 3 = 12.
LineMetrics lineMetrics(std::initializer_list<QFont> fonts) {
    double ascent = 0.0;
    double descent = 0.0;
    for (const QFont& font : fonts) {
        const QFontMetricsF metrics(font);
        ascent = std::max(ascent, metrics.ascent());
        descent = std::max(descent, metrics.descent());
    }
    return {ascent, ascent + descent};
}

QFont keyFont() { return chromeFont(keyFontPx); }

// The line of a control's text in `font`, followed by the key hint when there is one.
LineMetrics keyedLine(const QFont& font, const QString& key) {
    return key.isEmpty() ? lineMetrics({font}) : lineMetrics({font, keyFont()});
}

QSize keyedSize(const QFont& font, double textWidth, const QString& key, double spacing) {
    const double width = key.isEmpty() ? textWidth : textWidth + spacing + advance(keyFont(), key);
    // Rounded up because a widget has whole-pixel sizes and rounding down could cut off the last
    // glyph.
    return QSize(static_cast<int>(std::ceil(width)),
                 static_cast<int>(std::ceil(keyedLine(font, key).height)));
}

void drawRun(QPainter& painter, const QFont& font, const QColor& color, double x, double baseline,
             const QString& text) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QPointF(x, baseline), text);
}

QSize ceilSize(double width, double height) {
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

}  // namespace

void invokeOptionalCallback(const std::function<void()>& callback) {
    // Assigning to onTap from inside the call would otherwise destroy the function object, and its
    // captures, while it is still running.
    const std::function<void()> call = callback;
    if (call) {
        call();
    }
}

// ---- TapControl ----

TapControl::TapControl(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCheckable(false);
    // The lambda reads onTap when the click comes, so the owner may set or replace it at any time
    // after construction.
    connect(this, &QAbstractButton::clicked, this, [this] { invokeOptionalCallback(onTap); });
}

// ---- BracketToggleControl ----

BracketToggleControl::BracketToggleControl(const QString& title, const QString& key,
                                           QWidget* parent)
    : TapControl(parent), title_(title.toUpper()), key_(key) {
    setText(title_);
    setAccessibleName(title_);
    updateAppearance();
}

void BracketToggleControl::updateAppearance() {
    // Painting reads this snapshot and not isOn, so a repaint for some other reason cannot reveal
    // a state the owner has not applied yet.
    shownOn_ = isOn;
    update();
}

QColor BracketToggleControl::markColor() const {
    return chromeWhite(shownOn_ ? 0.92 : 0.28);
}

QColor BracketToggleControl::nameColor() const {
    return chromeWhite(shownOn_ ? 0.92 : 0.42);
}

QSize BracketToggleControl::sizeHint() const {
    const QFont font = chromeFont(toggleFontPx);
    // Both marks have the same advance in a monospaced font; take the wider to be safe.
    const double width = std::max(advance(font, markOn()), advance(font, markOff())) +
                         toggleSpacing + advance(font, title_);
    // The key hint's gap is added inside keyedSize, so only the space between mark and name is
    // counted above.
    return keyedSize(font, width, key_, toggleSpacing);
}

void BracketToggleControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A control whose feature is not built yet stays readable but plainly off.
    if (!isEnabled()) painter.setOpacity(0.35);
    const QFont font = chromeFont(toggleFontPx);
    const double baseline = keyedLine(font, key_).ascent;
    // The wider mark fixes where the name starts, so the title does not shift when the switch
    // flips.
    const double markWidth = std::max(advance(font, markOn()), advance(font, markOff()));
    drawRun(painter, font, markColor(), 0.0, baseline, markText());
    drawRun(painter, font, nameColor(), markWidth + toggleSpacing, baseline, title_);
    if (!key_.isEmpty()) {
        // The hint is aligned to the right edge: at the hinted width it sits about toggleSpacing
        // after the title, and in a stretched control the gap grows.
        drawRun(painter, keyFont(), chromeWhite(keyAlpha), width() - advance(keyFont(), key_),
                baseline, key_);
    }
}

// ---- BracketActionControl ----

BracketActionControl::BracketActionControl(const QString& title, const QString& key,
                                           QWidget* parent)
    : TapControl(parent), title_(title), key_(key) {
    setText(title_);
    setAccessibleName(title_);
}

QSize BracketActionControl::sizeHint() const {
    const QFont font = chromeFont(actionFontPx);
    return keyedSize(font, advance(font, title_), key_, actionSpacing);
}

void BracketActionControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A control whose feature is not built yet stays readable but plainly off.
    if (!isEnabled()) painter.setOpacity(0.35);
    const QFont font = chromeFont(actionFontPx);
    const LineMetrics line = keyedLine(font, key_);
    const double nameWidth = advance(font, title_);
    drawRun(painter, font, chromeWhite(isDown() ? 0.92 : 0.66), 0.0, line.ascent, title_);
    if (!key_.isEmpty()) {
        // Placed straight after the name, unlike the toggle's hint, so extra width stays empty on
        // the right.
        drawRun(painter, keyFont(), chromeWhite(keyAlpha), nameWidth + actionSpacing, line.ascent,
                key_);
    }
}

// ---- TextLinkButton ----

TextLinkButton::TextLinkButton(const QString& text, double pixelSize, double letterSpacing,
                               const QColor& color, QWidget* parent)
    : TapControl(parent), color_(color) {
    // Text and font live in the base widget, and both sizeHint and paintEvent read them back from
    // there, so the two stay in step.
    setText(text);
    setFont(chromeFont(pixelSize, letterSpacing));
    // Makes Qt repaint when the pointer enters or leaves, which the underMouse() test in
    // paintEvent depends on.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

QSize TextLinkButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    return ceilSize(metrics.horizontalAdvance(text()), metrics.ascent() + metrics.descent());
}

void TextLinkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A control whose feature is not built yet stays readable but plainly off.
    if (!isEnabled()) painter.setOpacity(0.35);
    QColor color = color_;
    // Pressed is tested before hover because the pointer is normally over the button during a
    // press, and the dimming has to win.
    if (isDown()) {
        color.setAlphaF(color.alphaF() * 0.5f);
    } else if (underMouse()) {
        // Clamped because alpha may not exceed 1: 0.42 rises to 0.672, while 0.8 would reach 1.28
        // and is held at 1.
        color.setAlphaF(std::min(1.0f, color.alphaF() * 1.6f));
    }
    const QFontMetricsF metrics(font());
    // Centres the line in whatever height the layout gives: height 20 with ascent 9 and descent 3
    // puts the top at 4 and the baseline at 13.
    const double top = (height() - (metrics.ascent() + metrics.descent())) / 2.0;
    drawRun(painter, font(), color, 0.0, top + metrics.ascent(), text());
}

}  // namespace spiral
