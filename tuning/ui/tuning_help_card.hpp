#pragma once
// The small dark card with a slider's title in amber, its help text and "Click to close".
// The panel sizes and places it; a click on it calls onTap.
#include <functional>

#include <QWidget>

class QLabel;

namespace spiral {

class TuningHelpCard : public QWidget {
    Q_OBJECT
public:
    TuningHelpCard(const QString& title, const QString& body, QWidget* parent = nullptr);

    std::function<void()> onTap;
    QLabel* label() const { return label_; }
    const QString& title() const { return title_; }
    const QString& body() const { return body_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString title_;
    QString body_;
    QLabel* label_;
};

}  // namespace spiral
