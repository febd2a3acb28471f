#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "app/export/recording_progress_dialog.hpp"

namespace spiral {
namespace {

// It blocks the window's contents as a modal dialog would, yet nothing is modal, so the
// platform still delivers a close request for the window.
TEST(RecordingProgressDialog, OnlyFinishClosesItAndTheWindowStaysClosable) {
    QWidget window;
    auto* content = new QWidget(&window);
    window.show();
    QPointer<RecordingProgressDialog> dialog = new RecordingProgressDialog(&window, content);
    dialog->show();
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    EXPECT_FALSE(content->isEnabled());
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(dialog->findChildren<QAbstractButton*>().isEmpty()) << "no cancel";

    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->reject();
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());

    dialog->setProgress(15, 30);
    EXPECT_DOUBLE_EQ(dialog->fraction(), 0.5);
    dialog->setProgress(30, 30);
    EXPECT_DOUBLE_EQ(dialog->fraction(), 1.0);

    dialog->finish();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(content->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

}  // namespace
}  // namespace spiral
