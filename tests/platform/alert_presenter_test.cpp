#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "platform/alert_presenter.hpp"
#include "tests/support/scripted_alert_presenter.hpp"

namespace spiral {
namespace {

Alert twoButtonAlert(int* chosen) {
    return Alert{QStringLiteral("Add Bookmark?"), QStringLiteral("Save it?"),
                 {AlertAction{QStringLiteral("Cancel"), AlertActionRole::cancel, [chosen] { *chosen = 0; }},
                  AlertAction{QStringLiteral("Add"), AlertActionRole::standard, [chosen] { *chosen = 1; }}}};
}

TEST(ScriptedAlertPresenter, DropsAlertsWhileOneIsUpAndRunsTheChosenHandler) {
    ScriptedAlertPresenter alerts;
    int chosen = -1;
    EXPECT_TRUE(alerts.present(twoButtonAlert(&chosen)));
    EXPECT_FALSE(alerts.present(Alert{QString(), QStringLiteral("second"), {}}));
    EXPECT_EQ(alerts.droppedCount(), 1);
    EXPECT_FALSE(alerts.choose(QStringLiteral("Nope")));
    EXPECT_TRUE(alerts.choose(QStringLiteral("Add")));
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(alerts.isPresenting());
    EXPECT_EQ(alerts.presented().size(), 1u);
}

TEST(DialogAlertPresenter, ShowsWithoutWaitingAndRunsTheHandlerAfterClosing) {
    QWidget parent;
    parent.show();
    DialogAlertPresenter alerts(&parent);
    int chosen = -1;
    bool presentingInHandler = true;
    Alert alert = twoButtonAlert(&chosen);
    alert.actions[1].handler = [&] {
        chosen = 1;
        presentingInHandler = alerts.isPresenting();
    };
    ASSERT_TRUE(alerts.present(std::move(alert)));
    EXPECT_TRUE(alerts.isPresenting());
    EXPECT_FALSE(alerts.present(Alert{QString(), QStringLiteral("second"), {}}));

    auto* box = parent.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("Add Bookmark?"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("Save it?"));
    QPushButton* add = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == QStringLiteral("Add")) add = qobject_cast<QPushButton*>(button);
    }
    ASSERT_NE(add, nullptr);
    add->click();
    EXPECT_EQ(chosen, 1);
    // The next alert may be shown from the handler.
    EXPECT_FALSE(presentingInHandler);
    EXPECT_FALSE(alerts.isPresenting());
}

TEST(DialogAlertPresenter, ReturnPressesTheDefaultAction) {
    struct Case {
        const char* defaultAction;  // empty: the presenter's own choice
        int expected;               // the handler Return runs
    };
    // The cancel action is Return's only when asked for, as a destructive confirmation does.
    const Case cases[] = {{"", 1}, {"Cancel", 0}, {"Add", 1}, {"Missing", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultAction);
        QWidget parent;
        parent.show();
        DialogAlertPresenter alerts(&parent);
        int chosen = -1;
        Alert alert = twoButtonAlert(&chosen);
        alert.defaultAction = QString::fromUtf8(c.defaultAction);
        ASSERT_TRUE(alerts.present(std::move(alert)));
        auto* box = parent.findChild<QMessageBox*>();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(chosen, c.expected);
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
    ASSERT_TRUE(alerts.presentTextPrompt(prompt));
    EXPECT_FALSE(alerts.present(Alert{}));
    EXPECT_TRUE(alerts.confirmPrompt(QStringLiteral("Seahorse")));
    EXPECT_EQ(typed, QStringLiteral("Seahorse"));
    ASSERT_TRUE(alerts.presentTextPrompt(prompt));
    EXPECT_TRUE(alerts.cancelPrompt());
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(alerts.cancelPrompt());
}

TEST(DialogAlertPresenter, AcceptedTextPromptsHandOverTheText) {
    QWidget parent;
    parent.show();
    DialogAlertPresenter alerts(&parent);
    QString typed;
    ASSERT_TRUE(alerts.presentTextPrompt(TextPrompt{QStringLiteral("Save Bookmark"), QStringLiteral("Name"),
                                                    QStringLiteral("Untitled"), QString(), QStringLiteral("Save"),
                                                    QStringLiteral("Cancel"),
                                                    [&](const QString& text) { typed = text; }, {}}));
    auto* dialog = parent.findChild<QInputDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textValue(), QStringLiteral("Untitled"));
    dialog->setTextValue(QStringLiteral("Seahorse"));
    dialog->accept();
    EXPECT_EQ(typed, QStringLiteral("Seahorse"));
    EXPECT_FALSE(alerts.isPresenting());
}

}  // namespace
}  // namespace spiral
