/*
 * Turns pointer input, accessibility steps and typed numbers into values of one parameter and
 * draws the row. All these changes end in setValue, which clamps, repaints, tells assistive tools
 * and then calls onChange; the control never calls the spec's setter itself. In the other
 * direction, refresh pulls the parameter and the enabled state back in through the spec.
 * beginPress decides by position whether a press asks for help, resets, or starts a drag, and
 * isDragging_ then guards both the move handling and refresh.
 */
#include "tuning/ui/bracket_slider_control.hpp"

#include <algorithm>

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "widgets/controls/palette_colors.hpp"
#include "tuning/ui/bracket_slider_accessible.hpp"
#include "tuning/value_format.hpp"

namespace spiral {
namespace {
constexpr double kTrackGap = 6;       // after the title column
constexpr double kTrackEndGap = 8;    // before the value column
constexpr double kMinTrackWidth = 20;
constexpr double kGrabMargin = 10;    // presses this far past either end still count
constexpr double kKnobDiameter = 8;
constexpr double kAccessibleStep = 0.05;
}  // namespace

BracketSliderControl::BracketSliderControl(TuningSliderSpec spec, QWidget* parent)
    : QWidget(parent), spec_(std::move(spec)) {
    installBracketSliderAccessibility();
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(rowHeight);
    setToolTip(accessibleTitle() + QLatin1Char('\n') + QString::fromStdString(spec_.helpText()));
    setAccessibleName(accessibleTitle());
    current_ = spec_.get ? spec_.get() : spec_.defaultValue;
    refresh();
}

QString BracketSliderControl::accessibleTitle() const {
    return QString::fromStdString(capitalizedWords(spec_.title));
}

QString BracketSliderControl::valueText() const { return QString::fromStdString(spec_.format(current_)); }

QSize BracketSliderControl::sizeHint() const { return QSize(220, rowHeight); }

// At width 220 the track starts at 80 + 6 = 86 and is 220 - 46 - 8 - 86 = 80 wide. Below width 160
// it stays at 20 and runs in under the value column. Painting and hit testing both use this
// rectangle, so they must keep sharing it.
QRectF BracketSliderControl::trackRect() const {
    const double left = titleWidth + kTrackGap;
    const double w = std::max(width() - valueWidth - kTrackEndGap - left, kMinTrackWidth);
    return QRectF(left, height() / 2.0 - 0.6, w, 1.2);
}

void BracketSliderControl::refresh() {
    // During a drag the pointer owns the value; reading the parameter back then could pull the
    // knob away from it.
    if (!isDragging_) current_ = clampToRange(spec_, spec_.get ? spec_.get() : spec_.defaultValue);
    // This copy serves painting only. Presses ask spec_.enabled() again, so they don't depend on
    // the last refresh.
    enabledLook_ = spec_.enabled();
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent change(this, current_);
        QAccessible::updateAccessibility(&change);
    }
}

void BracketSliderControl::setValue(double value) {
    // current_ is set before onChange runs, so a callback that reads current() or valueText() sees
    // the new value.
    current_ = clampToRange(spec_, value);
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent change(this, current_);
        QAccessible::updateAccessibility(&change);
    }
    if (onChange) onChange(current_);
}

void BracketSliderControl::increment() {
    // Works in track fractions, so a knob at 0.40 goes to 0.45 and the mapping turns that into a
    // value. A step past an end is clamped by setValue.
    setValue(valueForFraction(spec_, fractionForValue(spec_, current_) + kAccessibleStep));
}

void BracketSliderControl::decrement() {
    setValue(valueForFraction(spec_, fractionForValue(spec_, current_) - kAccessibleStep));
}

void BracketSliderControl::updateValueFrom(double x) {
    const QRectF track = trackRect();
    // With a track from 86 to 166, x = 126 gives 0.5. In the grab margin the fraction leaves 0 to
    // 1, as x = 78 gives -0.1, and setValue clamps the result.
    setValue(valueForFraction(spec_, (x - track.left()) / track.width()));
}

void BracketSliderControl::beginPress(QMouseEvent* event) {
    const double x = event->position().x();
    const QRectF track = trackRect();
    // For a track from 86 to 166, x below 76 asks for help, 76 to 176 works the slider, and
    // anything further right does nothing. The help test comes before the enabled test so that
    // disabled rows can still explain themselves.
    if (x < track.left() - kGrabMargin) {
        if (onRequestHelp) onRequestHelp();
        return;
    }
    if (x > track.right() + kGrabMargin) return;
    if (!spec_.enabled()) return;
    // Alt is the reset modifier; many window managers take Alt+click, so Ctrl works too.
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) {
        // Returns without starting a drag, so moving the mouse after a reset doesn't change the
        // value again.
        setValue(spec_.defaultValue);
        return;
    }
    isDragging_ = true;
    updateValueFrom(x);
}

void BracketSliderControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    event->accept();
    beginPress(event);
}

void BracketSliderControl::mouseMoveEvent(QMouseEvent* event) {
    if (!isDragging_) return;
    updateValueFrom(event->position().x());
}

void BracketSliderControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    isDragging_ = false;
    if (numericEntryOnRelease_) {
        numericEntryOnRelease_ = false;
        // Opened after the release so a modal dialog cannot swallow it and leave a drag running.
        QTimer::singleShot(0, this, [this] {
            // The timer is bound to this control, so if a tab change deletes the row first, the
            // call is dropped.
            if (onRequestNumericEntry) onRequestNumericEntry();
        });
    }
}

void BracketSliderControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    event->accept();
    beginPress(event);  // the second click moves the value like the first
    // Qt sends the second press here instead of to mousePressEvent, and the release that follows
    // reads this flag. On a disabled row it stays false and no entry opens.
    numericEntryOnRelease_ = spec_.enabled();
}

bool BracketSliderControl::event(QEvent* event) {
    // When the grab is lost no release may follow, and a drag left running would make refresh skip
    // the parameter from then on.
    if (event->type() == QEvent::UngrabMouse) isDragging_ = false;
    return QWidget::event(event);
}

void BracketSliderControl::hideEvent(QHideEvent* event) {
    isDragging_ = false;
    QWidget::hideEvent(event);
}

void BracketSliderControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = chromeFont(9);
    painter.setFont(font);
    const double h = height();
    painter.setPen(chromeWhite(enabledLook_ ? 0.66 : 0.28));
    painter.drawText(QRectF(0, 0, titleWidth, h), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(spec_.title));
    painter.setPen(chromeWhite(enabledLook_ ? 0.88 : 0.28));
    painter.drawText(QRectF(width() - valueWidth, 0, valueWidth, h), Qt::AlignRight | Qt::AlignVCenter, valueText());

    const QRectF track = trackRect();
    painter.fillRect(track, chromeWhite(enabledLook_ ? 0.34 : 0.14));
    // A fraction of 0.25 on a track from 86, 80 wide, puts the knob's centre at 106.
    const QPointF knob(track.left() + fractionForValue(spec_, current_) * track.width(), h / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabledLook_ ? tuningAmber() : chromeWhite(0.22));
    painter.drawEllipse(knob, kKnobDiameter / 2, kKnobDiameter / 2);
}

}  // namespace spiral
