// Closing the window while a render is in flight must end cleanly: the controller
// supersedes its renders and waits for the jobs before the buffers go.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include <QTest>

#include "app/main_window.hpp"
#include "app/mac_view_controller.hpp"
#include "engine/parallel.hpp"
#include "platform/alert_presenter.hpp"
#include "platform/clock.hpp"
#include "platform/scheduler.hpp"

namespace spiral {
namespace {

struct ShutdownCase {
    const char* name;
    Viewport view;
};

class ShutdownDuringRender : public ::testing::TestWithParam<ShutdownCase> {};

TEST_P(ShutdownDuringRender, ClosingTheWindowMidRenderEndsCleanly) {
    Executor executor;
    ManualScheduler scheduler;
    ManualTimeSource clock;
    ScriptedAlertPresenter alerts;
    std::mt19937_64 rng{7};
    auto window = std::make_unique<MainWindow>(
        ControllerServices{executor, scheduler, clock, alerts, [&rng] { return uint64_t(rng()); }});
    window->controller().state().nav.current = GetParam().view;
    window->resize(1300, 810);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->controller().isRendering(); }, 5000));
    // Let some rows arrive so that stored rows, progress images and posted rows all exist.
    QTest::qWait(20);
    window->close();
    window.reset();
    // Rows already posted now find nobody; processing them must do nothing.
    QTest::qWait(20);
    executor.waitIdle();
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Views, ShutdownDuringRender,
                         ::testing::Values(ShutdownCase{"default", Viewport{}},
                                           // Deep and slow: most rows are still to come when the window closes.
                                           ShutdownCase{"seahorse", Viewport{-0.743645887037151, -0.743641887037151,
                                                                             0.131824658, 0.131827150}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace spiral
