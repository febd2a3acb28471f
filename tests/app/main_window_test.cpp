#include <gtest/gtest.h>

#include <random>
#include <utility>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>

#include "tests/support/temp_settings.hpp"
#include "app/export/file_save_chooser.hpp"
#include "app/export/wall_clock.hpp"
#include "app/main_layout.hpp"
#include "app/main_window.hpp"
#include "bookmarks/share_link.hpp"
#include "engine/parallel.hpp"
#include "platform/alert_presenter.hpp"
#include "platform/dialog_alert_presenter.hpp"
#include "platform/clock.hpp"
#include "platform/scheduler.hpp"
#include "tests/support/manual_scheduler.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/scripted_alert_presenter.hpp"

namespace spiral {
namespace {

// The window with its services; the alerts are the test's to choose.
template <class Alerts>
struct WindowRig {
    Executor executor{1};
    ManualScheduler scheduler;
    ManualTimeSource clock;
    Alerts alerts;
    TempSettings settings;
    std::mt19937_64 rng{7};
    ScriptedFileSaveChooser files;
    const FixedWallClock wallClock{0};
    MainWindow window{ControllerServices{executor, scheduler, clock, alerts, settings.settings(),
                                         [this] { return uint64_t(rng()); }, files, wallClock}};

    ~WindowRig() { executor.waitIdle(); }
};

TEST(MainWindow, HoldsTheControllersRootViewWithTitleAndMinimumSize) {
    WindowRig<ScriptedAlertPresenter> rig;
    MainWindow& window = rig.window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Spiralmonger"));
    EXPECT_EQ(window.minimumSize(), QSize(860, 560));
    ASSERT_NE(window.controller().rootView(), nullptr);
    EXPECT_EQ(window.centralWidget(), window.controller().rootView());
    // Built, not yet shown: no render has started.
    EXPECT_EQ(window.controller().renderGeneration(), 0u);
}

TEST(MainWindow, ASecondLaunchBringsTheWindowBack) {
    WindowRig<ScriptedAlertPresenter> rig;
    MainWindow& window = rig.window;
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
}

TEST(MainWindow, ASecondLaunchKeepsTheOpenDialogAboveTheWindowAndItsLinkWaitsItsTurn) {
    WindowRig<DialogAlertPresenter> rig;
    MainWindow& window = rig.window;
    DialogAlertPresenter& alerts = rig.alerts;
    alerts.setParentWidget(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QCoreApplication::processEvents();  // the window has appeared: links open at once

    alerts.presentTextPrompt(TextPrompt{QStringLiteral("Save Current Location"), QString(), QString(), QString(),
                                        QStringLiteral("Save"), QStringLiteral("Cancel"), {}, {}});
    auto* prompt = window.findChild<QInputDialog*>();
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(prompt));

    Bookmark shared;
    shared.name = "Shared";
    shared.xmin = -0.75;
    shared.xmax = -0.73;
    shared.ymin = 0.12;
    shared.ymax = 0.1325;
    shared.paletteColors.colors = ColorTable(256, aColor{0.2, 0.4, 0.8});
    window.handleSecondLaunch(QString::fromStdString(*shareURL(shared)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), prompt) << "the dialog keeps the keyboard";
    EXPECT_EQ(alerts.waitingCount(), 1u);

    prompt->reject();
    QMessageBox* offer = nullptr;
    for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
        if (box->isVisible()) offer = box;
    }
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->text(), QStringLiteral("Add Bookmark?"));
    offer->reject();
}

}  // namespace
}  // namespace spiral
