#pragma once
// One row of the tuning panel: title, a thin track with an amber knob, the formatted value.
// It edits one parameter through its table row and reports every change through onChange;
// the owner calls the row's setter.
#include <functional>

#include <QRectF>
#include <QWidget>

#include "tuning/tuning_slider_spec.hpp"

namespace spiral {

class BracketSliderControl : public QWidget {
    Q_OBJECT
public:
    static constexpr double titleWidth = 80;
    static constexpr double valueWidth = 46;
    static constexpr int rowHeight = 21;

    explicit BracketSliderControl(TuningSliderSpec spec, QWidget* parent = nullptr);

    std::function<void(double)> onChange;
    std::function<void()> onRequestNumericEntry;
    std::function<void()> onRequestHelp;

    const TuningSliderSpec& spec() const { return spec_; }
    double current() const { return current_; }
    bool isDragging() const { return isDragging_; }

    // Re-reads the parameter (not during a drag) and the enabled state.
    void refresh();
    // Clamps into the range, shows it and reports it through onChange, changed or not.
    void setValue(double value);
    void increment();  // a twentieth of the track, whatever the mapping
    void decrement();
    QString valueText() const;
    QString accessibleTitle() const;
    QRectF trackRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void beginPress(QMouseEvent* event);
    void updateValueFrom(double x);

    TuningSliderSpec spec_;
    double current_ = 0;
    bool isDragging_ = false;
    bool enabledLook_ = true;
    bool numericEntryOnRelease_ = false;
};

}  // namespace spiral
