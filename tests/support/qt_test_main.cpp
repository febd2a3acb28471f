#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

// One QApplication for every Qt test in a test binary.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Whatever a test leaves to the default folders lands in a test area, never in the
    // user's own data.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
