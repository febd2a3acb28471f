#pragma once
// An alert presenter for tests: holds the one alert that is up and lets the test
// press its buttons, as a user would.
#include <optional>
#include <utility>
#include <vector>

#include "platform/alert_presenter.hpp"

namespace spiral::test {

class HeldAlerts final : public AlertPresenter {
public:
    bool present(Alert alert) override {
        if (current) return false;
        shown.push_back(alert.title);
        current = std::move(alert);
        return true;
    }
    bool presentTextPrompt(TextPrompt) override { return false; }
    bool isPresenting() const override { return current.has_value(); }

    bool press(const QString& title) {
        if (!current) return false;
        for (AlertAction& action : current->actions) {
            if (action.title != title) continue;
            auto handler = std::move(action.handler);
            current.reset();
            if (handler) handler();
            return true;
        }
        return false;
    }

    std::optional<Alert> current;
    std::vector<QString> shown;
};

}  // namespace spiral::test
