/*
 * Checks that a watcher on one window reports presses, keys and deactivation while the events
 * still reach their widgets, and that it ignores a second window.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include "tuning/touch_watcher.hpp"

namespace spiral {
namespace {

TEST(TouchWatcher, ReportsPressesKeysAndDeactivationOfItsWindowOnly) {
    QWidget window;
    // The window owns the button as its parent, so the raw pointer needs no delete.
    auto* button = new QPushButton(QStringLiteral("B"), &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QWidget otherWindow;
    window.show();
    otherWindow.show();

    TouchWatcher watcher(&window);
    int touches = 0, keys = 0, deactivations = 0;
    watcher.onTouchBegan = [&] { ++touches; };
    watcher.onKeyPressed = [&] { ++keys; };
    watcher.onDeactivated = [&] { ++deactivations; };

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_GE(touches, 1);
    EXPECT_EQ(clicks, 1);  // the press still reached the button

    const int before = touches;
    QTest::mouseClick(&otherWindow, Qt::LeftButton);
    EXPECT_EQ(touches, before);

    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(button, &key);
    // A push button ignores a plain letter and Qt then offers the event to the parent, so one key
    // may be counted more than once.
    EXPECT_GE(keys, 1);

    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&window, &deactivate);
    EXPECT_EQ(deactivations, 1);
}

}  // namespace
}  // namespace spiral
