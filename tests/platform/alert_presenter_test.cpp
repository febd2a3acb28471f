/*
 * Checks that alerts and text prompts come up one at a time and that an answer runs the right
 * handler. The order of waiting is tested on a scripted presenter, answered by button title or
 * typed text. The same rules are then tested on real Qt dialogs, found among the children of a
 * parent widget and driven by clicks and keys. Handlers write into local variables of the test, so
 * these must live for as long as an alert can still be answered.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "platform/dialog_alert_presenter.hpp"
#include "tests/support/scripted_alert_presenter.hpp"

namespace spiral {
namespace {

// The handlers store 0 for Cancel and 1 for Add. Tests start from -1, so that value means neither
// ran. The order is relied on: later tests change "Add" through actions[1].
Alert twoButtonAlert(int* chosen) {
    return Alert{QStringLiteral("Add Bookmark?"), QStringLiteral("Save it?"),
                 {AlertAction{QStringLiteral("Cancel"), AlertActionRole::cancel, [chosen] { *chosen = 0; }},
                  AlertAction{QStringLiteral("Add"), AlertActionRole::standard, [chosen] { *chosen = 1; }}}};
}

// Without onOk the action's handler is an empty std::function, which a presenter must not call.
Alert okAlert(const QString& title, std::function<void()> onOk = {}) {
    return Alert{title, QString(), {AlertAction{QStringLiteral("OK"), AlertActionRole::standard, std::move(onOk)}}};
}

// The last field, the handler for cancelling, is left unset.
TextPrompt namePrompt(const QString& title, QString* typed) {
    return TextPrompt{title, QString(), QString(), QString(), QStringLiteral("Save"), QStringLiteral("Cancel"),
                      [typed](const QString& text) { *typed = text; }, {}};
}

QStringList titlesOf(const std::vector<Alert>& alerts) {
    QStringList titles;
    for (const Alert& alert : alerts) titles << alert.title;
    return titles;
}

// A box that has been answered may still be a child until its deletion is carried out, so
// visibility decides which one is up.
QMessageBox* visibleBox(QWidget& parent) {
    for (QMessageBox* box : parent.findChildren<QMessageBox*>()) {
        if (box->isVisible()) return box;
    }
    return nullptr;
}

// Matches the whole button text and returns null when no button has it, so callers assert on the
// result first.
QPushButton* buttonTitled(QMessageBox& box, const QString& title) {
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == title) return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

TEST(AlertQueue, AlertsAskedWhileOneIsUpWaitTheirTurnAndAnAnswersFollowUpGoesFirst) {
    ScriptedAlertPresenter alerts;
    QString typed;
    TextPrompt rename = namePrompt(QStringLiteral("Rename Bookmark"), &typed);
    // The name is taken: the message continues the answer, so it goes before those waiting.
    rename.onConfirm = [&](const QString& text) {
        typed = text;
        alerts.present(okAlert(QStringLiteral("Couldn't Rename")));
    };
    alerts.presentTextPrompt(std::move(rename));
    // A link arrives while the prompt is open; an export fails behind it.
    int chosen = -1;
    alerts.present(twoButtonAlert(&chosen));
    alerts.present(okAlert(QStringLiteral("Couldn't Save Image")));
    // The count leaves out what is on screen: the prompt is up and two alerts wait. A prompt is
    // not an alert, so currentAlert() is empty as well.
    EXPECT_EQ(alerts.waitingCount(), 2u);
    EXPECT_FALSE(alerts.currentAlert());
    EXPECT_FALSE(alerts.choose(QStringLiteral("Add"))) << "only the one up can be answered";

    ASSERT_TRUE(alerts.confirmPrompt(QStringLiteral("Seahorse")));
    EXPECT_EQ(typed, QStringLiteral("Seahorse"));
    // "Couldn't Rename" was asked for last, from inside the prompt's handler, yet comes up first.
    // The other two keep the order in which they were asked.
    const QString answers[][2] = {{"Couldn't Rename", "OK"}, {"Add Bookmark?", "Add"}, {"Couldn't Save Image", "OK"}};
    for (const auto& [title, button] : answers) {
        ASSERT_TRUE(alerts.currentAlert());
        EXPECT_EQ(alerts.currentAlert()->title, title);
        ASSERT_TRUE(alerts.choose(button));
    }
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(alerts.isPresenting());
    EXPECT_EQ(alerts.waitingCount(), 0u);
    // The record follows the order of showing, not of asking, and includes the prompt.
    EXPECT_EQ(titlesOf(alerts.presented()),
              (QStringList{"Rename Bookmark", "Couldn't Rename", "Add Bookmark?", "Couldn't Save Image"}));
}

TEST(AlertQueue, EscapeLeavesThroughTheDismissalWhenThereIsOneElseThroughCancel) {
    ScriptedAlertPresenter alerts;
    int chosen = -1;
    bool dismissed = false;
    Alert dismissible = twoButtonAlert(&chosen);
    dismissible.onDismiss = [&] { dismissed = true; };
    alerts.present(std::move(dismissible));
    alerts.present(twoButtonAlert(&chosen));
    ASSERT_TRUE(alerts.dismiss());
    EXPECT_TRUE(dismissed);
    // The dismissal takes the place of Cancel: its handler runs and Cancel's does not, so chosen
    // is still -1.
    EXPECT_EQ(chosen, -1);
    ASSERT_TRUE(alerts.dismiss());  // the next one, which has none
    EXPECT_EQ(chosen, 0);
    // With nothing up there is nothing to leave, and the call reports false.
    EXPECT_FALSE(alerts.dismiss());
}

TEST(DialogAlertPresenter, ShowsWithoutWaitingAndTheNextOneOnceTheFirstHasGone) {
    QWidget parent;
    parent.show();
    DialogAlertPresenter alerts(&parent);
    int chosen = -1;
    // Starts as true, so the false checked later can only have been written by the handler.
    bool presentingInHandler = true;
    Alert alert = twoButtonAlert(&chosen);
    alert.actions[1].handler = [&] {
        chosen = 1;
        presentingInHandler = alerts.isPresenting();
    };
    alerts.present(std::move(alert));
    // present() has returned with the box still open, so it does not wait for the answer.
    EXPECT_TRUE(alerts.isPresenting());
    bool secondAnswered = false;
    alerts.present(okAlert(QStringLiteral("Couldn't Save Image"), [&] { secondAnswered = true; }));
    EXPECT_EQ(alerts.waitingCount(), 1u);

    QMessageBox* box = visibleBox(parent);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(parent.findChildren<QMessageBox*>().size(), 1) << "the second waits, unseen";
    EXPECT_EQ(box->text(), QStringLiteral("Add Bookmark?"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("Save it?"));
    QPushButton* add = buttonTitled(*box, QStringLiteral("Add"));
    ASSERT_NE(add, nullptr);
    // No events are processed between this click and the checks, so the handler runs and the next
    // box opens within the click itself.
    add->click();
    EXPECT_EQ(chosen, 1);
    // A follow-up may be shown from the handler.
    EXPECT_FALSE(presentingInHandler);

    QMessageBox* next = visibleBox(parent);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, box);
    EXPECT_EQ(next->text(), QStringLiteral("Couldn't Save Image"));
    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_TRUE(secondAnswered);
    EXPECT_FALSE(alerts.isPresenting());
    EXPECT_EQ(alerts.waitingCount(), 0u);
}

TEST(DialogAlertPresenter, ATextPromptWaitsBehindAnAlertAndHandsOverTheTypedText) {
    QWidget parent;
    parent.show();
    DialogAlertPresenter alerts(&parent);
    alerts.present(okAlert(QStringLiteral("Couldn't Save Image")));
    QString typed;
    TextPrompt prompt = namePrompt(QStringLiteral("Save Bookmark"), &typed);
    prompt.text = QStringLiteral("Untitled");
    alerts.presentTextPrompt(std::move(prompt));
    // A waiting prompt has no dialog yet; one is created only when its turn comes.
    EXPECT_EQ(parent.findChild<QInputDialog*>(), nullptr);

    QMessageBox* box = visibleBox(parent);
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Return);
    auto* dialog = parent.findChild<QInputDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->textValue(), QStringLiteral("Untitled"));
    dialog->setTextValue(QStringLiteral("Seahorse"));
    // Accepting the dialog stands for pressing its confirm button, and hands over the text as
    // edited, not the "Untitled" it opened with.
    dialog->accept();
    EXPECT_EQ(typed, QStringLiteral("Seahorse"));
    EXPECT_FALSE(alerts.isPresenting());
}

TEST(DialogAlertPresenter, ATextPromptNamesWhatItAsksForInItsText) {
    // The window title is often not shown.
    struct Case {
        const char* title;
        const char* message;
        const char* label;
    };
    // Title and message are joined by a line break only when both are there; an empty one leaves
    // no blank line.
    const Case cases[] = {
        {"Curve", "Enter a value from 0.40 to 2.50.", "Curve\nEnter a value from 0.40 to 2.50."},
        {"Save Bookmark", "", "Save Bookmark"},
        {"", "Name", "Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QWidget parent;
        parent.show();
        DialogAlertPresenter alerts(&parent);
        QString typed;
        TextPrompt prompt = namePrompt(QString::fromUtf8(c.title), &typed);
        prompt.message = QString::fromUtf8(c.message);
        alerts.presentTextPrompt(std::move(prompt));
        auto* dialog = parent.findChild<QInputDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelText(), QString::fromUtf8(c.label));
    }
}

TEST(DialogAlertPresenter, ReturnPicksTheDefaultNeverAnUnaskedDestructiveOneAndEscapeLeaves) {
    enum class Way { returnKey, escapeKey, closeButton };
    struct Case {
        const char* name;
        Way way;
        AlertActionRole second;     // the role of "Add"
        const char* defaultAction;  // empty: the presenter's own choice
        bool dismissible;
        int expected;               // the handler that runs: -1 none, 0 Cancel, 1 Add
    };
    const auto standard = AlertActionRole::standard;
    const auto destructive = AlertActionRole::destructive;
    // A default that names no action falls back to the presenter's own choice, here "Add". When
    // "Add" is destructive that choice moves to "Cancel", and only naming "Add" outright lets
    // Return pick it.
    const Case cases[] = {
        {"own choice", Way::returnKey, standard, "", false, 1},
        {"cancel asked for", Way::returnKey, standard, "Cancel", false, 0},
        {"named", Way::returnKey, standard, "Add", false, 1},
        {"missing name", Way::returnKey, standard, "Missing", false, 1},
        {"destructive", Way::returnKey, destructive, "", false, 0},
        {"destructive asked for", Way::returnKey, destructive, "Add", false, 1},
        {"Escape", Way::escapeKey, standard, "", false, 0},
        {"Escape, dismissible", Way::escapeKey, standard, "", true, -1},
        {"close, dismissible", Way::closeButton, standard, "", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.show();
        DialogAlertPresenter alerts(&parent);
        int chosen = -1;
        bool dismissed = false;
        Alert alert = twoButtonAlert(&chosen);
        alert.actions[1].role = c.second;
        alert.defaultAction = QString::fromUtf8(c.defaultAction);
        // The handler is set only where the case wants it, because its mere presence turns Escape
        // and closing away from Cancel.
        if (c.dismissible) alert.onDismiss = [&] { dismissed = true; };
        alerts.present(std::move(alert));
        QMessageBox* box = visibleBox(parent);
        ASSERT_NE(box, nullptr);
        switch (c.way) {
        case Way::returnKey:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Way::escapeKey:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Way::closeButton:
            box->close();
            break;
        }
        EXPECT_EQ(chosen, c.expected);
        // This holds because the dismissible cases all leave by Escape or by closing. A
        // dismissible case answered with Return would need an expected value of its own.
        EXPECT_EQ(dismissed, c.dismissible);
        EXPECT_FALSE(alerts.isPresenting());
    }
}

TEST(ScriptedAlertPresenter, AnswersTextPromptsWithTheTypedTextOrACancel) {
    ScriptedAlertPresenter alerts;
    QString typed;
    bool cancelled = false;
    TextPrompt prompt{QStringLiteral("Save Bookmark"), QStringLiteral("Name"), QString(), QString(),
                      QStringLiteral("Save"), QStringLiteral("Cancel"),
                      [&](const QString& text) { typed = text; }, [&] { cancelled = true; }};
    // The prompt is passed as a copy, since it is presented again below with the same handlers.
    alerts.presentTextPrompt(prompt);
    // A prompt cannot be answered by button title, even with the title of its own confirm button;
    // it stays up for confirmPrompt().
    EXPECT_FALSE(alerts.choose(QStringLiteral("Save")));
    EXPECT_TRUE(alerts.confirmPrompt(QStringLiteral("Seahorse")));
    EXPECT_EQ(typed, QStringLiteral("Seahorse"));
    alerts.presentTextPrompt(prompt);
    EXPECT_TRUE(alerts.cancelPrompt());
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(alerts.cancelPrompt());
}

}  // namespace
}  // namespace spiral
