/*
 * Shows a recording's progress while the window's contents are disabled: showing the dialog
 * disables them, and hiding it from the program or destroying it enables them again. One flag, set
 * by finish(), decides whether a close or Escape goes through; until then both are refused.
 */
#include "app/export/recording_progress_dialog.hpp"

#include <algorithm>

#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace spiral {

RecordingProgressDialog::RecordingProgressDialog(QWidget* parent, QWidget* content)
    : QDialog(parent), content_(content) {
    setWindowTitle(QStringLiteral("Spiralmonger"));
    setWindowModality(Qt::NonModal);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAttribute(Qt::WA_DeleteOnClose);
    message_ = new QLabel(QStringLiteral("Recording palette animation…"), this);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 1000);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->setMinimumWidth(240);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);
    layout->addWidget(message_);
    layout->addWidget(bar_);
}

// The overridden hideEvent() no longer runs once the base class is being torn down, so a dialog
// deleted while still showing gives the content back here.
RecordingProgressDialog::~RecordingProgressDialog() { blockContent(false); }

void RecordingProgressDialog::blockContent(bool blocked) {
    if (content_ && content_ != this && !content_->isWindow()) content_->setEnabled(!blocked);
}

void RecordingProgressDialog::showEvent(QShowEvent* event) {
    blockContent(true);
    QDialog::showEvent(event);
}

void RecordingProgressDialog::hideEvent(QHideEvent* event) {
    // Not when the window manager hides it with its minimised window.
    if (!event->spontaneous()) blockContent(false);
    QDialog::hideEvent(event);
}

void RecordingProgressDialog::setProgress(int framesDone, int frameCount) {
    // Without a frame count there is nothing to divide by, so the bar stays. Otherwise it rounds
    // to the nearest thousandth: 2 of 3 frames give 667, and fraction() reads back 0.667.
    if (frameCount <= 0) return;
    const double f = std::clamp(static_cast<double>(framesDone) / static_cast<double>(frameCount), 0.0, 1.0);
    bar_->setValue(static_cast<int>(f * bar_->maximum() + 0.5));
}

double RecordingProgressDialog::fraction() const {
    return static_cast<double>(bar_->value()) / static_cast<double>(bar_->maximum());
}

void RecordingProgressDialog::finish() {
    // Set before close(): closeEvent() refuses without it, and QDialog's handler goes on through
    // reject(), which asks the same flag.
    finishing_ = true;
    close();
}

// Escape: the recording has no cancel.
void RecordingProgressDialog::reject() {
    if (finishing_) QDialog::reject();
}

void RecordingProgressDialog::closeEvent(QCloseEvent* event) {
    if (finishing_) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

}  // namespace spiral
