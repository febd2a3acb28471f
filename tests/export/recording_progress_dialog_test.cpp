#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "app/export/recording_progress_dialog.hpp"

namespace spiral {
namespace {

TEST(RecordingProgressDialog, OnlyFinishClosesIt) {
    QWidget window;
    window.show();
    QPointer<RecordingProgressDialog> dialog = new RecordingProgressDialog(&window);
    dialog->open();
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

}  // namespace
}  // namespace spiral
