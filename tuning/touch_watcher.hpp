#pragma once
// Watches one window for the outside events that close a help card: a press anywhere in
// it, a key press, and the window losing activation. It only watches; every event still
// reaches its widget unchanged.
#include <functional>

#include <QObject>
#include <QPointer>

class QWidget;

namespace spiral {

class TouchWatcher : public QObject {
    Q_OBJECT
public:
    explicit TouchWatcher(QWidget* window, QObject* parent = nullptr);
    ~TouchWatcher() override;

    std::function<void()> onTouchBegan;
    std::function<void()> onKeyPressed;
    std::function<void()> onDeactivated;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
};

}  // namespace spiral
