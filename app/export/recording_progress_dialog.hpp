#pragma once
// The window-modal progress dialog of a movie recording: a message and a bar, no
// buttons. Escape and the window's close button do nothing; only finish() closes it.
#include <QDialog>

class QLabel;
class QProgressBar;

namespace spiral {

class RecordingProgressDialog final : public QDialog {
    Q_OBJECT
public:
    explicit RecordingProgressDialog(QWidget* parent = nullptr);

    // Frames done out of the frame count; the bar shows the fraction.
    void setProgress(int framesDone, int frameCount);
    double fraction() const;
    // Closes and deletes the dialog later.
    void finish();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* message_ = nullptr;
    QProgressBar* bar_ = nullptr;
    bool finishing_ = false;
};

}  // namespace spiral
