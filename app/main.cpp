#include <clocale>

#include <QApplication>

#include <QSettings>
#include <QtGlobal>

#include "app/app_style.hpp"
#include "app/export/file_save_chooser.hpp"
#include "app/export/recording_leftovers.hpp"
#include "app/export/wall_clock.hpp"
#include "app/launch_options.hpp"
#include "app/main_window.hpp"
#include "engine/palette_gen.hpp"
#include "engine/parallel.hpp"
#include "platform/dialog_alert_presenter.hpp"
#include "platform/clock.hpp"
#include "platform/scheduler.hpp"
#include "platform/single_instance.hpp"
#include "platform/termination_signals.hpp"
#include "tuning/settings.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // SIGTERM and SIGINT quit like the window does. exit(), not quit(): quit() first asks
    // every window to close, and the recording's progress dialog refuses.
    spiral::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &spiral::TerminationSignals::terminationRequested, &app,
                     [] { QCoreApplication::exit(0); });
    // Numbers in files, links and readouts never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("Spiralmonger"));
    QApplication::setApplicationName(QStringLiteral("Spiralmonger"));
    QApplication::setDesktopFileName(QStringLiteral("spiralmonger"));
    spiral::applyDarkStyle(app);

    const spiral::LaunchOptions options = spiral::launchOptionsFrom(QApplication::arguments());
    if (!options.warning.isEmpty()) qWarning("%s", qUtf8Printable(options.warning));
    // A share link opens in the explorer that is already running, if there is one.
    const QString& launchLink = options.link;
    spiral::SingleInstance instance(spiral::SingleInstance::defaultServerName());
    if (instance.claim(launchLink) == spiral::SingleInstance::Role::secondary) return 0;
    // Only the running instance may sweep: a movie a killed run was recording, or was
    // still offering as a copy, would otherwise stay in the cache for good.
    spiral::removeLeftoverRecordings(spiral::defaultRecordingsFolder());

    // Declared before the window: the window's controller waits for its jobs.
    spiral::Executor executor;
    spiral::QtScheduler scheduler;
    spiral::SystemTimeSource clock;
    spiral::DialogAlertPresenter alerts;
    const std::unique_ptr<QSettings> settings = spiral::openUserSettings();
    spiral::DialogFileSaveChooser files;
    const spiral::SystemWallClock wallClock;
    spiral::ControllerServices services{executor, scheduler, clock, alerts, *settings,
                                        spiral::makeSystemRandomSource(), files, wallClock};
    services.onlineLibraryRoot = options.onlineLibraryRoot;
    spiral::MainWindow window(std::move(services));
    alerts.setParentWidget(&window);
    files.setParentWidget(&window);
    spiral::MacViewController& controller = window.controller();
    QObject::connect(&instance, &spiral::SingleInstance::linkReceived, &window, &spiral::MainWindow::handleSecondLaunch);

    window.show();
    // Kept until the window has appeared.
    controller.setPendingIncomingURL(launchLink);
    return app.exec();
}
