#pragma once
#include <memory>

#include <QMainWindow>

#include "app/mac_view_controller.hpp"

namespace spiral {

// The one window: at least 860 x 560, its content the controller's root view. The
// controller is built before the window is first shown and goes before the window's
// widgets do.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(ControllerServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    MacViewController& controller() { return *controller_; }

private:
    std::unique_ptr<MacViewController> controller_;
};

}  // namespace spiral
