#include "app/main_window.hpp"

namespace spiral {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Spiralmonger"));
    setMinimumSize(860, 560);
    resize(1300, 810);
}

}  // namespace spiral
