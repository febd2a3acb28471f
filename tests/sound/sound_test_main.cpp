#include <gtest/gtest.h>

#include <QCoreApplication>

// The sound components are headless: one QCoreApplication for the whole binary.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
