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

    // A later launch reached this instance: the window comes back from minimised or hidden,
    // is raised and takes the keyboard (or, with a dialog open over it, the dialog is raised
    // above it and takes the keyboard), then the link (empty: none) is opened in it.
    void handleSecondLaunch(const QString& link);
    void bringToFront();

protected:
    // Closing the window stops a running recording and removes its partial file; the
    // application then quits as the last window has gone.
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<MacViewController> controller_;
};

}  // namespace spiral
