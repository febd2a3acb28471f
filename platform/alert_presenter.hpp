#pragma once
// Alerts and text prompts, always asynchronous: present() returns at once and the
// chosen action's handler runs later on the GUI thread, after the alert has gone.
// One is up at a time and none is dropped: those asked for meanwhile wait their turn
// and are shown one after another, in the order asked. An alert presented from the
// handler of the one just answered goes first, since it carries on what the user
// answered.
//
// The window shows them as dialogs (platform/dialog_alert_presenter.hpp); tests answer
// them through a scripted presenter of their own.
#include <deque>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

#include <QString>

namespace spiral {

enum class AlertActionRole { standard, cancel, destructive };

struct AlertAction {
    QString title;
    AlertActionRole role = AlertActionRole::standard;
    std::function<void()> handler;  // may be empty
};

struct Alert {
    QString title;    // may be empty
    QString message;
    std::vector<AlertAction> actions;
    // The title of the action Return picks; empty: the first standard action, else the
    // cancel one. A destructive action is Return's only when named here.
    QString defaultAction{};
    // Set: Escape and closing the window leave without choosing any action and run this
    // instead of the cancel action's handler.
    std::function<void()> onDismiss{};
};

// The common alert: a title (may be empty), a message and a single "OK" that only closes it.
inline Alert okAlert(QString title, QString message) {
    return Alert{std::move(title), std::move(message), {AlertAction{QStringLiteral("OK"), AlertActionRole::standard, {}}}};
}

// An alert with one text field.
struct TextPrompt {
    QString title;
    QString message;
    QString text;         // initial contents of the field
    QString placeholder;
    QString confirmTitle;
    QString cancelTitle;
    std::function<void(const QString& text)> onConfirm;
    std::function<void()> onCancel;  // may be empty
};

class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    // Shown at once when nothing is up, otherwise once those before it have gone.
    virtual void present(Alert alert) = 0;
    virtual void presentTextPrompt(TextPrompt prompt) = 0;
    // One is up (those waiting their turn aside).
    virtual bool isPresenting() const = 0;
};

// The action Return picks (an index into `actions`; 0 when there are none).
size_t defaultActionIndex(const std::vector<AlertAction>& actions, const QString& wanted);

// The waiting line every presenter keeps; a presenter only shows one at a time and
// calls closed() once it has gone.
class QueuedAlertPresenter : public AlertPresenter {
public:
    void present(Alert alert) final;
    void presentTextPrompt(TextPrompt prompt) final;
    size_t waitingCount() const { return waiting_.size(); }

protected:
    using Item = std::variant<Alert, TextPrompt>;
    virtual void show(Item item) = 0;
    // The one up has gone: runs `answer` (which may present a follow-up, shown at once),
    // then shows the first waiting one if nothing is up.
    void closed(const std::function<void()>& answer);
    void discardWaiting() { waiting_.clear(); }

private:
    void enqueue(Item item);
    void showNextWaiting();

    std::deque<Item> waiting_;
    bool answering_ = false;
};

}  // namespace spiral
