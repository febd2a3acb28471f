/*
 * Turns each queued alert or prompt into a Qt dialog and reports its outcome to the queue. The
 * base class calls show(), which builds the dialog, connects its finished signal and opens it
 * without blocking. current_ marks the dialog that is up, and the finished handler clears it
 * before calling closed(), which runs the answer and shows the next item. The alert or prompt is
 * moved into shared storage held by the signal handlers, since they run long after the building
 * function has returned.
 */
#include "platform/dialog_alert_presenter.hpp"

#include <memory>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace spiral {

namespace {

QMessageBox::ButtonRole buttonRole(AlertActionRole role) {
    switch (role) {
    case AlertActionRole::cancel:
        return QMessageBox::RejectRole;
    case AlertActionRole::destructive:
        return QMessageBox::DestructiveRole;
    case AlertActionRole::standard:
        break;
    }
    return QMessageBox::AcceptRole;
}

// A message box that Escape and the window's close button leave without a choice.
// QMessageBox itself turns both into a click on its escape button, and takes its only
// reject-role button for one even when none was set.
class DismissibleMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // reject() finishes the dialog without a buttonClicked signal, so the chosen index stays -1
    // and showAlert's handler runs onDismiss.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    // Skips QMessageBox::closeEvent, which ignores the close when the box has no escape button.
    void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
};

}  // namespace

DialogAlertPresenter::DialogAlertPresenter(QWidget* parent) : parent_(parent) {}

// Neither the dialog still up nor those waiting get an answer: no handler of theirs runs.
DialogAlertPresenter::~DialogAlertPresenter() {
    discardWaiting();
    if (!current_) return;
    // Its handlers point back here.
    current_->disconnect();
    current_->deleteLater();
}

void DialogAlertPresenter::setParentWidget(QWidget* parent) { parent_ = parent; }

void DialogAlertPresenter::show(Item item) {
    if (auto* alert = std::get_if<Alert>(&item)) {
        showAlert(std::move(*alert));
    } else {
        showTextPrompt(std::move(std::get<TextPrompt>(item)));
    }
}

void DialogAlertPresenter::showAlert(Alert alert) {
    // parent_ becomes null if the widget is destroyed, and the dialog then opens without an owner.
    QWidget* owner = parent_ ? parent_->window() : nullptr;
    QMessageBox* box = alert.onDismiss ? new DismissibleMessageBox(owner) : new QMessageBox(owner);
    prepare(box, alert.title);
    box->setIcon(QMessageBox::NoIcon);
    if (alert.title.isEmpty()) {
        box->setText(alert.message);
    } else {
        box->setText(alert.title);
        box->setInformativeText(alert.message);
    }
    auto shown = std::make_shared<Alert>(std::move(alert));
    // Stays -1 until a button of the alert is clicked. Both handlers share it: buttonClicked
    // writes it, and finished, which comes after, reads it.
    auto chosen = std::make_shared<int>(-1);
    std::vector<QAbstractButton*> buttons;
    for (const AlertAction& action : shown->actions) {
        QAbstractButton* button = box->addButton(action.title, buttonRole(action.role));
        buttons.push_back(button);
        if (!shown->onDismiss && action.role == AlertActionRole::cancel) box->setEscapeButton(button);
    }
    // A lone button answers Escape whatever its role, such as the OK of okAlert.
    if (!shown->onDismiss && buttons.size() == 1) box->setEscapeButton(buttons.front());
    if (!buttons.empty()) {
        // The index is in range because the list is not empty; for an empty one defaultActionIndex
        // would still return 0.
        box->setDefaultButton(qobject_cast<QPushButton*>(buttons[defaultActionIndex(shown->actions, shown->defaultAction)]));
    }
    // Buttons are matched by pointer because QMessageBox arranges them by role and platform, while
    // `buttons` keeps the order of the actions.
    QObject::connect(box, &QMessageBox::buttonClicked, box, [buttons, chosen](QAbstractButton* clicked) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i] == clicked) *chosen = static_cast<int>(i);
        }
    });
    QObject::connect(box, &QDialog::finished, box, [this, box, shown, chosen](int) {
        // Must come before closed(): while current_ is set isPresenting() is true, so a follow-up
        // from the handler would be queued instead of shown and the next waiting item would not
        // appear.
        if (current_ == box) current_ = nullptr;
        closed(*chosen >= 0 ? shown->actions[static_cast<size_t>(*chosen)].handler : shown->onDismiss);
    });
    open(box);
}

void DialogAlertPresenter::showTextPrompt(TextPrompt prompt) {
    auto* dialog = new QInputDialog(parent_ ? parent_->window() : nullptr);
    prepare(dialog, prompt.title);
    dialog->setInputMode(QInputDialog::TextInput);
    // The window title is often hidden, so the text names what is asked for too.
    if (prompt.message.isEmpty()) {
        dialog->setLabelText(prompt.title);
    } else if (prompt.title.isEmpty()) {
        dialog->setLabelText(prompt.message);
    } else {
        dialog->setLabelText(prompt.title + QStringLiteral("\n") + prompt.message);
    }
    dialog->setTextValue(prompt.text);
    if (!prompt.confirmTitle.isEmpty()) dialog->setOkButtonText(prompt.confirmTitle);
    if (!prompt.cancelTitle.isEmpty()) dialog->setCancelButtonText(prompt.cancelTitle);
    // QInputDialog has no setter for a placeholder, so its line edit is looked up; if none is
    // found the placeholder is left out.
    if (auto* field = dialog->findChild<QLineEdit*>()) field->setPlaceholderText(prompt.placeholder);
    auto shared = std::make_shared<TextPrompt>(std::move(prompt));
    QObject::connect(dialog, &QDialog::finished, dialog, [this, dialog, shared](int result) {
        if (current_ == dialog) current_ = nullptr;
        if (result == QDialog::Accepted) {
            const QString text = dialog->textValue();
            // closed() takes a function without arguments, so the text is read from the dialog
            // first and carried in the closure.
            closed([shared, text] {
                if (shared->onConfirm) shared->onConfirm(text);
            });
        } else {
            closed(shared->onCancel);
        }
    });
    open(dialog);
}

void DialogAlertPresenter::prepare(QDialog* dialog, const QString& title) {
    // Nothing else deletes a dialog that has been answered; the destructor only handles one still
    // up.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title.isEmpty() ? QStringLiteral("Spiralmonger") : title);
}

void DialogAlertPresenter::open(QDialog* dialog) {
    current_ = dialog;
    dialog->open();
}

}  // namespace spiral
