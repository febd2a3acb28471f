#pragma once
// The ADVANCED MODE tag at the top of the render area: a translucent plate with the mode
// text and the amber dot that marks tunings off their defaults. A click calls onTap.
// The window attaches its corner ticks (top right and bottom left) over it.
#include <functional>

#include <QWidget>

class QLabel;

namespace spiral {

class AdvancedModeTag : public QWidget {
    Q_OBJECT
public:
    explicit AdvancedModeTag(QWidget* parent = nullptr);

    std::function<void()> onTap;

    // "ADVANCED MODE" in standard mode, "‹ STANDARD MODE" in advanced mode.
    void setAdvancedMode(bool isAdvancedMode);
    // The hidden dot keeps its room, so showing it never changes the tag's width.
    void setDotVisible(bool visible);
    bool isDotVisible() const { return dotVisible_; }
    QString text() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* label_;
    bool dotVisible_ = false;
};

}  // namespace spiral
