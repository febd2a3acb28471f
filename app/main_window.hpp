#pragma once
#include <QMainWindow>

namespace spiral {

// The one window of the application.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace spiral
