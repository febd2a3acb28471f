#pragma once
// Watches the window a widget is in for the outside events that close a help card: a
// press anywhere in it, a key press, and the window losing activation. It only watches;
// every event still reaches its widget unchanged.
#include <functional>

#include <QObject>
#include <QPointer>

class QWidget;

namespace spiral {

class TouchWatcher : public QObject {
    Q_OBJECT
public:
    // `widget` may be any widget of the window, such as a main window's central widget.
    explicit TouchWatcher(QWidget* widget, QObject* parent = nullptr);
    ~TouchWatcher() override;

    std::function<void()> onTouchBegan;
    std::function<void()> onKeyPressed;
    std::function<void()> onDeactivated;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> widget_;
};

}  // namespace spiral
