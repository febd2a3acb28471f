#include "app/main_window.hpp"

#include <QCloseEvent>

#include "app/components/picture_export.hpp"
#include "app/main_layout.hpp"

namespace spiral {

MainWindow::MainWindow(ControllerServices services, QWidget* parent)
    : QMainWindow(parent), controller_(std::make_unique<MacViewController>(std::move(services))) {
    setWindowTitle(QStringLiteral("Spiralmonger"));
    setMinimumSize(860, 560);
    resize(1300, 810);
    controller_->build();
    setCentralWidget(controller_->rootView());
}

MainWindow::~MainWindow() = default;

void MainWindow::bringToFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (PictureExport* exports = controller_->pictureExport()) exports->cancelRecording();
    QMainWindow::closeEvent(event);
}

void MainWindow::handleSecondLaunch(const QString& link) {
    bringToFront();
    if (!link.isEmpty()) controller_->openIncomingURL(link);
}

}  // namespace spiral
