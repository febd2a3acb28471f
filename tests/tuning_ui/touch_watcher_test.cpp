/*
 * Checks that a watcher attached to one widget reports presses, key presses and deactivation for
 * the whole window that holds it, and ignores presses in another window. The fixture builds the
 * window, a button and an empty sibling, with `window` and `watched` being either the same widget
 * or a main window and its central widget. The test runs once for each setup, counting callbacks
 * while it sends events.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "tuning/ui/touch_watcher.hpp"

namespace spiral {
namespace {

// The watched widget is a window of its own, or a main window's central widget, as
// the explorer's root is.
class TouchWatcherInWindow : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            auto* central = new QWidget;
            mainWindow.setCentralWidget(central);
            watched = central;
            window = &mainWindow;
        } else {
            watched = &plainWindow;
            window = &plainWindow;
        }
        window->resize(400, 300);
        // Both children are created before show(), since Qt shows existing children along with
        // their parent but leaves later ones hidden.
        button = new QPushButton(QStringLiteral("B"), watched);
        sibling = new QWidget(watched);
        sibling->setGeometry(100, 100, 100, 100);
        window->show();
        otherWindow.show();
    }

    QMainWindow mainWindow;
    QWidget plainWindow;
    QWidget otherWindow;
    QWidget* window = nullptr;
    QWidget* watched = nullptr;
    QPushButton* button = nullptr;
    QWidget* sibling = nullptr;
};

TEST_P(TouchWatcherInWindow, ReportsPressesKeysAndDeactivationOfItsWindowOnly) {
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    TouchWatcher watcher(watched);
    int touches = 0, keys = 0, deactivations = 0;
    watcher.onTouchBegan = [&] { ++touches; };
    watcher.onKeyPressed = [&] { ++keys; };
    watcher.onDeactivated = [&] { ++deactivations; };

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_GE(touches, 1);
    EXPECT_EQ(clicks, 1);  // the press still reached the button

    int before = touches;
    QTest::mouseClick(sibling, Qt::LeftButton);
    EXPECT_GT(touches, before) << "a press on any widget of the window";

    before = touches;
    QTest::mouseClick(&otherWindow, Qt::LeftButton);
    EXPECT_EQ(touches, before);

    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(sibling, &key);
    EXPECT_GE(keys, 1);

    // The event goes to `window`, which in the main-window case is not `watched`: a watcher that
    // listened to its own widget alone would count 0 here.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(window, &deactivate);
    EXPECT_EQ(deactivations, 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, TouchWatcherInWindow, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "InsideAMainWindow" : "OwnWindow";
                         });

}  // namespace
}  // namespace spiral
