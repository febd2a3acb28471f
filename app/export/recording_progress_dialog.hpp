#pragma once
// The progress dialog of a movie recording: a message and a bar, no buttons. Escape
// and its own close button do nothing; only finish() closes it.
//
// It stands over `parent`'s window and keeps `content` (the window's contents) from
// taking input while it is up, as a modal dialog would. It is not modal itself: the
// platform drops a close request for a window under a modal dialog, and closing the
// window is how a user stops a recording.
#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;

namespace spiral {

class RecordingProgressDialog final : public QDialog {
    Q_OBJECT
public:
    explicit RecordingProgressDialog(QWidget* parent = nullptr, QWidget* content = nullptr);
    ~RecordingProgressDialog() override;

    // Frames done out of the frame count; the bar shows the fraction.
    void setProgress(int framesDone, int frameCount);
    double fraction() const;
    // Closes and deletes the dialog later.
    void finish();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void blockContent(bool blocked);

    QPointer<QWidget> content_;
    QLabel* message_ = nullptr;
    QProgressBar* bar_ = nullptr;
    bool finishing_ = false;
};

}  // namespace spiral
