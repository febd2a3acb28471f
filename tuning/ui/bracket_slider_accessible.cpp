/*
 * Lets assistive tools read and change a slider row. Names, values and bounds are read from the
 * control on each call, so no copy here can go stale. Writes go through the control's setValue,
 * increment and decrement, so they are clamped and reported through onChange as a drag is.
 */
#include "tuning/ui/bracket_slider_accessible.hpp"

#include "tuning/ui/bracket_slider_control.hpp"

namespace spiral {

BracketSliderAccessible::BracketSliderAccessible(BracketSliderControl* slider)
    : QAccessibleWidget(slider, QAccessible::Slider) {}

// The cast holds because the constructor accepts nothing but a BracketSliderControl.
BracketSliderControl* BracketSliderAccessible::slider() const { return static_cast<BracketSliderControl*>(widget()); }

void* BracketSliderAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The value interface is a second base class at its own address, so the pointer must be cast
    // to that base before it becomes a void*.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString BracketSliderAccessible::text(QAccessible::Text kind) const {
    switch (kind) {
    case QAccessible::Name:
        return slider()->accessibleTitle();
    case QAccessible::Value:
        return slider()->valueText();
    case QAccessible::Description:
        return QString::fromStdString(slider()->spec().helpText());
    default:
        return QAccessibleWidget::text(kind);
    }
}

QVariant BracketSliderAccessible::currentValue() const { return slider()->current(); }

void BracketSliderAccessible::setCurrentValue(const QVariant& value) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    // A variant that doesn't convert to a number leaves the slider as it was.
    if (ok) slider()->setValue(v);
}

QVariant BracketSliderAccessible::maximumValue() const { return slider()->spec().range.upper; }
QVariant BracketSliderAccessible::minimumValue() const { return slider()->spec().range.lower; }
// There is no fixed step in value units: increment and decrement move along the track, and the
// mapping decides how much value that is.
QVariant BracketSliderAccessible::minimumStepSize() const { return 0.0; }

QStringList BracketSliderAccessible::actionNames() const {
    return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
}

void BracketSliderAccessible::doAction(const QString& actionName) {
    // Steps apply on disabled rows too, as the pointer's help zone does.
    if (actionName == QAccessibleActionInterface::increaseAction()) slider()->increment();
    // The two tests are independent, and an action name other than these two does nothing.
    if (actionName == QAccessibleActionInterface::decreaseAction()) slider()->decrement();
}

QStringList BracketSliderAccessible::keyBindingsForAction(const QString&) const { return {}; }

namespace {
QAccessibleInterface* bracketSliderFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("spiral::BracketSliderControl") && object && object->isWidgetType()) {
        return new BracketSliderAccessible(static_cast<BracketSliderControl*>(object));
    }
    return nullptr;
}
}  // namespace

void installBracketSliderAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(bracketSliderFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace spiral
