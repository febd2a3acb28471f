// SIGTERM and SIGINT reach the GUI thread as one request to quit, and the handlers that
// were there before come back afterwards.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <QSignalSpy>

#include "platform/termination_signals.hpp"

namespace spiral {
namespace {

// A volatile sig_atomic_t is a type that a signal handler may portably write while ordinary code
// reads it.
volatile sig_atomic_t gBefore = 0;
extern "C" void handlerBefore(int) { gBefore = 1; }

struct SignalCase {
    const char* name;
    int number;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class TerminationSignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(TerminationSignalTest, BecomesARequestOnTheGuiThreadThenThePreviousHandlerIsBack) {
    const int number = GetParam().number;
    // A known handler goes in first, so the test can tell whether it comes back; the one found
    // here is saved in original for the end.
    struct sigaction before {};
    before.sa_handler = handlerBefore;
    sigemptyset(&before.sa_mask);
    struct sigaction original {};
    ASSERT_EQ(sigaction(number, &before, &original), 0);
    {
        TerminationSignals handlers;
        ASSERT_TRUE(handlers.isInstalled());
        // The temporary is built and destroyed while handlers is active. The signal raised below
        // must still be reported, so its destructor must leave the first object's handlers in
        // place.
        EXPECT_FALSE(TerminationSignals().isInstalled()) << "one at a time";
        QSignalSpy requested(&handlers, &TerminationSignals::terminationRequested);
        ASSERT_EQ(std::raise(number), 0);
        EXPECT_EQ(requested.count(), 0) << "nothing runs inside the handler";
        // The wait turns the event loop, which is where the request is emitted.
        ASSERT_TRUE(requested.wait(5000));
        ASSERT_EQ(requested.count(), 1);
        EXPECT_EQ(requested.front().at(0).toInt(), number);
        EXPECT_EQ(gBefore, 0);
    }
    // Leaving the scope destroyed handlers. Without a restored handler, the default action of
    // these signals would end the test process.
    ASSERT_EQ(std::raise(number), 0);
    EXPECT_EQ(gBefore, 1) << "the previous handler is back";
    gBefore = 0;
    sigaction(number, &original, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalTest,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGINT", SIGINT}),
                         [](const ::testing::TestParamInfo<SignalCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace spiral
