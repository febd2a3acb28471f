#pragma once
// Alerts and text prompts, always asynchronous: present() returns at once and the
// chosen action's handler runs later on the GUI thread, after the alert has gone,
// so a handler may present the next alert. At most one alert is up at a time; a
// new one asked for meanwhile is dropped (present() returns false).
//
// The application shows them as window-modal QMessageBox / QInputDialog opened
// with open() (never exec(), whose nested event loop would let timers re-enter
// the controller); tests answer them through a scripted presenter of their own.
#include <functional>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>

class QDialog;
class QWidget;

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
    // The title of the action Return picks; empty: the first action that is not the cancel one.
    QString defaultAction{};
};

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
    virtual bool present(Alert alert) = 0;
    virtual bool presentTextPrompt(TextPrompt prompt) = 0;
    virtual bool isPresenting() const = 0;
};

// The action Return picks (an index into `actions`; 0 when there are none).
size_t defaultActionIndex(const std::vector<AlertAction>& actions, const QString& wanted);

class DialogAlertPresenter final : public AlertPresenter {
public:
    // Dialogs are window-modal over `parent`'s window.
    explicit DialogAlertPresenter(QWidget* parent = nullptr);
    ~DialogAlertPresenter() override;
    void setParentWidget(QWidget* parent);

    bool present(Alert alert) override;
    bool presentTextPrompt(TextPrompt prompt) override;
    bool isPresenting() const override { return !current_.isNull(); }

private:
    void prepare(QDialog* dialog, const QString& title);
    void open(QDialog* dialog);

    QPointer<QWidget> parent_;
    QPointer<QDialog> current_;
};

}  // namespace spiral
