#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

// One QApplication for every Qt test in a test binary.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Whatever falls back to the user's data folders finds test folders instead.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
