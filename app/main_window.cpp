#include "app/main_window.hpp"

#include <QApplication>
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
    // A dialog open over the window must stay above it and keep the keyboard, or the
    // window would cover the very dialog that blocks it. Children come in the order they
    // were made, so the newest ends on top, unless another one is the one taking input.
    QList<QWidget*> dialogs;
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->isWindow() && child->isVisible() && child->isModal()) dialogs.append(child);
    }
    if (QWidget* modal = QApplication::activeModalWidget(); dialogs.removeOne(modal)) dialogs.append(modal);
    for (QWidget* dialog : dialogs) dialog->raise();
    if (!dialogs.isEmpty()) dialogs.last()->activateWindow();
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
