/*
 * Keeps alerts and prompts in line so that one shows at a time, and chooses the action Return
 * picks. Both present calls go through enqueue, which shows the item or leaves it in waiting_; a
 * subclass calls closed() once its dialog has gone, and that brings up the next. isPresenting()
 * must be false by then, or the line does not move.
 */
#include "platform/alert_presenter.hpp"

#include <utility>

namespace spiral {

size_t defaultActionIndex(const std::vector<AlertAction>& actions, const QString& wanted) {
    if (!wanted.isEmpty()) {
        for (size_t i = 0; i < actions.size(); ++i) {
            if (actions[i].title == wanted) return i;
        }
    }
    // Return never does what cannot be undone unless asked to.
    for (const AlertActionRole role : {AlertActionRole::standard, AlertActionRole::cancel}) {
        for (size_t i = 0; i < actions.size(); ++i) {
            if (actions[i].role == role) return i;
        }
    }
    return 0;
}

void QueuedAlertPresenter::present(Alert alert) { enqueue(std::move(alert)); }

void QueuedAlertPresenter::presentTextPrompt(TextPrompt prompt) { enqueue(std::move(prompt)); }

// With B waiting, an answer that presents C and then D gives the order C, B, D: C is shown at
// once, while D finds C up and joins the end.
void QueuedAlertPresenter::enqueue(Item item) {
    if (isPresenting()) {
        waiting_.push_back(std::move(item));
    } else if (answering_) {
        show(std::move(item));  // a follow-up of the answer goes before those waiting
    } else {
        waiting_.push_back(std::move(item));
        showNextWaiting();
    }
}

void QueuedAlertPresenter::closed(const std::function<void()>& answer) {
    // Only the outermost call clears the flag, so a dialog that closes while an answer is still
    // running does not end that answer's turn.
    const bool outer = !answering_;
    answering_ = true;
    if (answer) answer();
    if (outer) answering_ = false;
    showNextWaiting();
}

void QueuedAlertPresenter::showNextWaiting() {
    if (isPresenting() || waiting_.empty()) return;
    Item next = std::move(waiting_.front());
    waiting_.pop_front();
    show(std::move(next));
}

}  // namespace spiral
