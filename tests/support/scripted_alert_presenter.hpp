#pragma once
// The tests' alert presenter.
#include <optional>
#include <vector>

#include "platform/alert_presenter.hpp"

namespace spiral {

// Records what would be shown and lets the test pick the answer.
class ScriptedAlertPresenter final : public AlertPresenter {
public:
    bool present(Alert alert) override;
    bool presentTextPrompt(TextPrompt prompt) override;
    bool isPresenting() const override { return alert_.has_value() || prompt_.has_value(); }

    // Everything presented so far (dropped ones are not recorded), prompts included
    // as alerts with their title and message.
    const std::vector<Alert>& presented() const { return presented_; }
    int droppedCount() const { return dropped_; }
    const std::optional<Alert>& currentAlert() const { return alert_; }
    const std::optional<TextPrompt>& currentPrompt() const { return prompt_; }

    // Closes the current alert through the action titled `title` and runs its
    // handler; false when no such alert or action is up.
    bool choose(const QString& title);
    // Closes the current prompt: confirmed with `text`, or cancelled.
    bool confirmPrompt(const QString& text);
    bool cancelPrompt();

private:
    std::vector<Alert> presented_;
    std::optional<Alert> alert_;
    std::optional<TextPrompt> prompt_;
    int dropped_ = 0;
};

}  // namespace spiral
