#include "tests/support/scripted_alert_presenter.hpp"

namespace spiral {

bool ScriptedAlertPresenter::present(Alert alert) {
    if (isPresenting()) {
        ++dropped_;
        return false;
    }
    presented_.push_back(alert);
    alert_ = std::move(alert);
    return true;
}

bool ScriptedAlertPresenter::presentTextPrompt(TextPrompt prompt) {
    if (isPresenting()) {
        ++dropped_;
        return false;
    }
    presented_.push_back(Alert{prompt.title, prompt.message, {}, QString()});
    prompt_ = std::move(prompt);
    return true;
}

bool ScriptedAlertPresenter::choose(const QString& title) {
    if (!alert_) return false;
    for (const AlertAction& action : alert_->actions) {
        if (action.title != title) continue;
        auto handler = action.handler;
        alert_.reset();
        if (handler) handler();
        return true;
    }
    return false;
}

bool ScriptedAlertPresenter::confirmPrompt(const QString& text) {
    if (!prompt_) return false;
    auto onConfirm = std::move(prompt_->onConfirm);
    prompt_.reset();
    if (onConfirm) onConfirm(text);
    return true;
}

bool ScriptedAlertPresenter::cancelPrompt() {
    if (!prompt_) return false;
    auto onCancel = std::move(prompt_->onCancel);
    prompt_.reset();
    if (onCancel) onCancel();
    return true;
}

}  // namespace spiral
