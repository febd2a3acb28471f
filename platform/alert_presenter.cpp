#include "platform/alert_presenter.hpp"

#include <memory>

#include <QAbstractButton>
#include <QInputDialog>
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

}  // namespace

DialogAlertPresenter::DialogAlertPresenter(QWidget* parent) : parent_(parent) {}

DialogAlertPresenter::~DialogAlertPresenter() {
    if (!current_) return;
    // Its handlers point back here.
    current_->disconnect();
    current_->deleteLater();
}

void DialogAlertPresenter::setParentWidget(QWidget* parent) { parent_ = parent; }

size_t defaultActionIndex(const std::vector<AlertAction>& actions, const QString& wanted) {
    if (!wanted.isEmpty()) {
        for (size_t i = 0; i < actions.size(); ++i) {
            if (actions[i].title == wanted) return i;
        }
    }
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].role != AlertActionRole::cancel) return i;
    }
    return 0;
}

bool DialogAlertPresenter::present(Alert alert) {
    if (isPresenting()) return false;
    auto* box = new QMessageBox(parent_ ? parent_->window() : nullptr);
    prepare(box, alert.title);
    box->setIcon(QMessageBox::NoIcon);
    if (alert.title.isEmpty()) {
        box->setText(alert.message);
    } else {
        box->setText(alert.title);
        box->setInformativeText(alert.message);
    }
    auto actions = std::make_shared<std::vector<AlertAction>>(std::move(alert.actions));
    auto chosen = std::make_shared<int>(-1);
    std::vector<QAbstractButton*> buttons;
    for (const AlertAction& action : *actions) {
        QAbstractButton* button = box->addButton(action.title, buttonRole(action.role));
        buttons.push_back(button);
        if (action.role == AlertActionRole::cancel) box->setEscapeButton(button);
    }
    if (buttons.size() == 1) box->setEscapeButton(buttons.front());
    box->setDefaultButton(qobject_cast<QPushButton*>(buttons.empty() ? nullptr : buttons[defaultActionIndex(*actions, alert.defaultAction)]));
    QObject::connect(box, &QMessageBox::buttonClicked, box, [buttons, chosen](QAbstractButton* clicked) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i] == clicked) *chosen = static_cast<int>(i);
        }
    });
    QObject::connect(box, &QDialog::finished, box, [this, box, actions, chosen](int) {
        if (current_ == box) current_ = nullptr;
        if (*chosen >= 0 && (*actions)[*chosen].handler) (*actions)[*chosen].handler();
    });
    open(box);
    return true;
}

bool DialogAlertPresenter::presentTextPrompt(TextPrompt prompt) {
    if (isPresenting()) return false;
    auto* dialog = new QInputDialog(parent_ ? parent_->window() : nullptr);
    prepare(dialog, prompt.title);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setLabelText(prompt.message.isEmpty() ? prompt.title : prompt.message);
    dialog->setTextValue(prompt.text);
    if (!prompt.confirmTitle.isEmpty()) dialog->setOkButtonText(prompt.confirmTitle);
    if (!prompt.cancelTitle.isEmpty()) dialog->setCancelButtonText(prompt.cancelTitle);
    if (auto* field = dialog->findChild<QLineEdit*>()) field->setPlaceholderText(prompt.placeholder);
    auto shared = std::make_shared<TextPrompt>(std::move(prompt));
    QObject::connect(dialog, &QDialog::finished, dialog, [this, dialog, shared](int result) {
        if (current_ == dialog) current_ = nullptr;
        if (result == QDialog::Accepted) {
            if (shared->onConfirm) shared->onConfirm(dialog->textValue());
        } else if (shared->onCancel) {
            shared->onCancel();
        }
    });
    open(dialog);
    return true;
}

void DialogAlertPresenter::prepare(QDialog* dialog, const QString& title) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title.isEmpty() ? QStringLiteral("Spiralmonger") : title);
}

void DialogAlertPresenter::open(QDialog* dialog) {
    current_ = dialog;
    dialog->open();
}

}  // namespace spiral
