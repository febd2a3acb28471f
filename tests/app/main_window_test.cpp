#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "tests/support/temp_settings.hpp"
#include "app/export/file_save_chooser.hpp"
#include "app/export/wall_clock.hpp"
#include "app/main_layout.hpp"
#include "app/main_window.hpp"
#include "engine/parallel.hpp"
#include "platform/alert_presenter.hpp"
#include "platform/clock.hpp"
#include "platform/scheduler.hpp"
#include "tests/support/manual_scheduler.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/scripted_alert_presenter.hpp"

namespace spiral {
namespace {

TEST(MainWindow, HoldsTheControllersRootViewWithTitleAndMinimumSize) {
    Executor executor(1);
    ManualScheduler scheduler;
    ManualTimeSource clock;
    ScriptedAlertPresenter alerts;
    TempSettings settings;
    std::mt19937_64 rng(7);
    ScriptedFileSaveChooser files;
    const FixedWallClock wallClock(0);
    MainWindow window(ControllerServices{executor, scheduler, clock, alerts, settings.settings(),
                                         [&rng] { return uint64_t(rng()); }, files, wallClock});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Spiralmonger"));
    EXPECT_EQ(window.minimumSize(), QSize(860, 560));
    ASSERT_NE(window.controller().rootView(), nullptr);
    EXPECT_EQ(window.centralWidget(), window.controller().rootView());
    // Built, not yet shown: no render has started.
    EXPECT_EQ(window.controller().renderGeneration(), 0u);
}

TEST(MainWindow, ASecondLaunchBringsTheWindowBack) {
    Executor executor(1);
    ManualScheduler scheduler;
    ManualTimeSource clock;
    ScriptedAlertPresenter alerts;
    TempSettings settings;
    std::mt19937_64 rng(7);
    ScriptedFileSaveChooser files;
    const FixedWallClock wallClock(0);
    MainWindow window(ControllerServices{executor, scheduler, clock, alerts, settings.settings(),
                                         [&rng] { return uint64_t(rng()); }, files, wallClock});
    using Hide = void (*)(MainWindow&);
    const std::pair<const char*, Hide> cases[] = {
        {"minimised", [](MainWindow& w) { w.showMinimized(); }},
        {"hidden", [](MainWindow& w) { w.hide(); }},
        {"minimised while hidden", [](MainWindow& w) {
             w.setWindowState(Qt::WindowMinimized);
             w.hide();
         }},
    };
    for (const auto& [name, hide] : cases) {
        SCOPED_TRACE(name);
        window.show();
        hide(window);
        window.handleSecondLaunch(QString());
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.isMinimized());
    }
    executor.waitIdle();
}

}  // namespace
}  // namespace spiral
