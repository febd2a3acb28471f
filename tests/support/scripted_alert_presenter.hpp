#pragma once
// The tests' alert presenter.
#include <optional>
#include <vector>

#include "platform/alert_presenter.hpp"

namespace spiral {

// Records what would be shown and lets the test pick the answer. Alerts asked for
// while one is up wait their turn, as in the window.
class ScriptedAlertPresenter final : public QueuedAlertPresenter {
public:
    bool isPresenting() const override { return alert_.has_value() || prompt_.has_value(); }

    // Everything shown so far, in the order shown (those still waiting are not), prompts
    // included as alerts with their title and message.
    const std::vector<Alert>& presented() const { return presented_; }
    const std::optional<Alert>& currentAlert() const { return alert_; }
    const std::optional<TextPrompt>& currentPrompt() const { return prompt_; }

    // Closes the current alert through the action titled `title` and runs its
    // handler; false when no such alert or action is up.
    bool choose(const QString& title);
    // Closes the current alert through the action Return picks in the window.
    bool pressReturn();
    // Closes the current alert as Escape would: through its dismissal when it has one,
    // else its cancel action; false when neither is there.
    bool dismiss();
    // Closes the current prompt: confirmed with `text`, or cancelled.
    bool confirmPrompt(const QString& text);
    bool cancelPrompt();

private:
    void show(Item item) override;

    std::vector<Alert> presented_;
    std::optional<Alert> alert_;
    std::optional<TextPrompt> prompt_;
};

}  // namespace spiral
