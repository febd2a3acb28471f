#pragma once
// The window's alerts: window-modal QMessageBox / QInputDialog opened with open()
// (never exec(), whose nested event loop would let timers re-enter the controller).
#include <QPointer>

#include "platform/alert_presenter.hpp"

class QDialog;
class QWidget;

namespace spiral {

class DialogAlertPresenter final : public QueuedAlertPresenter {
public:
    // Dialogs are window-modal over `parent`'s window.
    explicit DialogAlertPresenter(QWidget* parent = nullptr);
    ~DialogAlertPresenter() override;
    void setParentWidget(QWidget* parent);

    bool isPresenting() const override { return !current_.isNull(); }

private:
    void show(Item item) override;
    void showAlert(Alert alert);
    void showTextPrompt(TextPrompt prompt);
    void prepare(QDialog* dialog, const QString& title);
    void open(QDialog* dialog);

    QPointer<QWidget> parent_;
    QPointer<QDialog> current_;
};

}  // namespace spiral
