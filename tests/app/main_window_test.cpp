#include <gtest/gtest.h>

#include <QApplication>

#include "app/main_window.hpp"

TEST(MainWindow, OpensWithTitleAndMinimumSize) {
    int argc = 1;
    char name[] = "app_tests";
    char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    spiral::MainWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Spiralmonger"));
    EXPECT_EQ(window.minimumSize(), QSize(860, 560));
}
