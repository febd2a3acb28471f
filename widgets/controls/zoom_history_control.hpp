#pragma once
#include <QString>

#include "widgets/controls/bracket_controls.hpp"

namespace spiral {

enum class ChevronDirection { left, right };

// The large zoom-history arrow at one end of the bottom bar: a caption (as passed, monospaced
// 10.5 px) centred over a thin chevron in a 40 px high box, 14 px below it.
class ZoomHistoryControl : public TapControl {
    Q_OBJECT
public:
    ZoomHistoryControl(const QString& caption, ChevronDirection direction,
                       QWidget* parent = nullptr);

    const QString& caption() const { return caption_; }
    ChevronDirection direction() const { return direction_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    ChevronDirection direction_;
};

// The small zoom-history button: a 22 x 16 box with a 1 px amber border around a small chevron,
// with a tool tip.
class ZoomChevronControl : public TapControl {
    Q_OBJECT
public:
    ZoomChevronControl(ChevronDirection direction, const QString& toolTip,
                       QWidget* parent = nullptr);

    ChevronDirection direction() const { return direction_; }

    static constexpr int fixedWidth = 22;
    static constexpr int fixedHeight = 16;
    QSize sizeHint() const override { return {fixedWidth, fixedHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChevronDirection direction_;
};

}  // namespace spiral
