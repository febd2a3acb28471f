#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>

// The sound components are headless: one QCoreApplication for the whole binary.
int main(int argc, char** argv) {
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    // Qt's PulseAudio backend keeps a global mainloop thread that it tears down in a
    // static destructor; on a busy machine that teardown can fault after every result
    // is already reported. Every object of ours is gone by now, so skip it.
    std::fflush(nullptr);
    std::_Exit(result);
}
