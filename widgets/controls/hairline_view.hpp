#pragma once
#include <QWidget>

namespace spiral {

// A horizontal separator exactly 1 px high in white at alpha 0.14, as wide as its placement.
class HairlineView : public QWidget {
    Q_OBJECT
public:
    explicit HairlineView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace spiral
