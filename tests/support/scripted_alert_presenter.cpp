/*
 * Plays the user for alerts and text prompts. show() records an item and holds it as the current
 * one; the answering methods look up the matching handler, clear the current item and only then
 * pass the handler to closed(), so the answered item no longer counts as presented at that point.
 */
#include "tests/support/scripted_alert_presenter.hpp"

#include <utility>

namespace spiral {

void ScriptedAlertPresenter::show(Item item) {
    if (auto* alert = std::get_if<Alert>(&item)) {
        // The copy has to come first, since the move on the next line empties the alert.
        presented_.push_back(*alert);
        alert_ = std::move(*alert);
        return;
    }
    TextPrompt& prompt = std::get<TextPrompt>(item);
    presented_.push_back(Alert{prompt.title, prompt.message, {}, QString()});
    prompt_ = std::move(prompt);
}

bool ScriptedAlertPresenter::choose(const QString& title) {
    if (!alert_) return false;
    for (const AlertAction& action : alert_->actions) {
        if (action.title != title) continue;
        // The action lives inside alert_, so its handler is copied before reset() destroys it.
        // From pressReturn() the title refers into the alert too and must not be read after the
        // reset.
        auto handler = action.handler;
        alert_.reset();
        closed(handler);
        return true;
    }
    return false;
}

bool ScriptedAlertPresenter::pressReturn() {
    if (!alert_ || alert_->actions.empty()) return false;
    return choose(alert_->actions[defaultActionIndex(alert_->actions, alert_->defaultAction)].title);
}

bool ScriptedAlertPresenter::dismiss() {
    if (!alert_) return false;
    if (alert_->onDismiss) {
        auto onDismiss = std::move(alert_->onDismiss);
        alert_.reset();
        closed(onDismiss);
        return true;
    }
    for (const AlertAction& action : alert_->actions) {
        if (action.role == AlertActionRole::cancel) return choose(action.title);
    }
    return false;
}

bool ScriptedAlertPresenter::confirmPrompt(const QString& text) {
    if (!prompt_) return false;
    auto onConfirm = std::move(prompt_->onConfirm);
    prompt_.reset();
    // The wrapper supplies the text and lets a prompt without a confirm handler close quietly.
    closed([&onConfirm, &text] {
        if (onConfirm) onConfirm(text);
    });
    return true;
}

bool ScriptedAlertPresenter::cancelPrompt() {
    if (!prompt_) return false;
    auto onCancel = std::move(prompt_->onCancel);
    prompt_.reset();
    closed(onCancel);
    return true;
}

}  // namespace spiral
