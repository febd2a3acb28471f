#pragma once
// Screen-reader view (the action interface comes with QAccessibleWidget) of a tuning slider: an adjustable element with name, value and steps.
#include <QAccessibleWidget>

namespace spiral {

class BracketSliderControl;

class BracketSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit BracketSliderAccessible(BracketSliderControl* slider);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    BracketSliderControl* slider() const;
};

// Registers the factory once per process; the control's constructor calls it.
void installBracketSliderAccessibility();

}  // namespace spiral
