#pragma once
// An alert presenter for tests: holds the one alert that is up and lets the test
// press its buttons, as a user would; others wait their turn, as in the window.
#include <optional>
#include <utility>
#include <vector>

#include "platform/alert_presenter.hpp"

namespace spiral::test {

class HeldAlerts final : public QueuedAlertPresenter {
public:
    bool isPresenting() const override { return current.has_value(); }

    bool press(const QString& title) {
        if (!current) return false;
        for (AlertAction& action : current->actions) {
            if (action.title != title) continue;
            auto handler = std::move(action.handler);
            current.reset();
            closed(handler);
            return true;
        }
        return false;
    }
    // Escape or the window's close button: the alert's dismissal, else its cancel action.
    bool dismiss() {
        if (!current) return false;
        if (!current->onDismiss) {
            for (const AlertAction& action : current->actions) {
                if (action.role == AlertActionRole::cancel) return press(action.title);
            }
            return false;
        }
        auto onDismiss = std::move(current->onDismiss);
        current.reset();
        closed(onDismiss);
        return true;
    }

    std::optional<Alert> current;
    std::vector<QString> shown;

private:
    void show(Item item) override {
        // Sound asks with alerts only.
        Alert* alert = std::get_if<Alert>(&item);
        if (!alert) return;
        shown.push_back(alert->title);
        current = std::move(*alert);
    }
};

}  // namespace spiral::test
