// Closing the window while a render is in flight ends cleanly: the controller supersedes its
// renders and waits for the jobs before the views and buffers go, and rows still posted find
// nobody.
#include <gtest/gtest.h>

#include <ostream>

#include <QPointer>
#include <QTest>

#include "controller_fixture.hpp"

namespace spiral::testing {
namespace {

struct ShutdownCase {
    const char* name;
    Viewport view;
};

void PrintTo(const ShutdownCase& c, std::ostream* os) { *os << c.name; }

class ShutdownDuringRender : public ControllerFixture, public ::testing::WithParamInterface<ShutdownCase> {};

TEST_P(ShutdownDuringRender, LeavesNothingRunningAndNothingToWriteInto) {
    controller->state().nav.current = GetParam().view;
    buildTiny();
    view().setFixedSize(260, 162);
    ASSERT_TRUE(controller->isRendering());
    // Some rows arrive first, so stored rows, posted rows and rows still to come all exist.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !controller->storedGenerations.empty(); }, 20000));
    const QPointer<QWidget> root(controller->rootView());
    const QPointer<QWidget> picture(controller->mandelbrotView());
    const QPointer<QWidget> juliaPicture(controller->juliaView());

    controller.reset();
    EXPECT_TRUE(root.isNull());
    EXPECT_TRUE(picture.isNull());
    EXPECT_TRUE(juliaPicture.isNull());
    // Every job has ended by the time the controller is gone: the executor is idle at once,
    // and what the jobs posted runs into nothing.
    executor.waitIdle();
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    EXPECT_FALSE(alerts.isPresenting());
}

INSTANTIATE_TEST_SUITE_P(Views, ShutdownDuringRender,
                         ::testing::Values(ShutdownCase{"default", Viewport{}},
                                           // Deep and slow: most rows are still to come when the window closes.
                                           ShutdownCase{"seahorse", Viewport{-0.743645887037151, -0.743641887037151,
                                                                             0.131824658, 0.131827150}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace spiral::testing
