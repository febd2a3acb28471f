#pragma once
// SIGTERM and SIGINT end the application the way quitting does: the event loop ends,
// every aboutToQuit handler runs (a recording is cancelled and its file removed), and
// settings and stores are written as the objects of main() go; the exit status is 0.
//
// A signal handler may do next to nothing safely, so it only writes the signal's
// number to one end of a socket pair; the GUI thread reads the other end through a
// QSocketNotifier and emits terminationRequested(). A second signal ends the process
// at once, so a shutdown that hangs can still be stopped.
// One instance at a time; its destructor puts the previous handlers back.
#include <QObject>

class QSocketNotifier;

namespace spiral {

class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the handlers could not be installed (another instance, no socket pair).
    bool isInstalled() const { return installed_; }

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignals();

    QSocketNotifier* notifier_ = nullptr;
    bool installed_ = false;
};

}  // namespace spiral
