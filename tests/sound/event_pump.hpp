#pragma once
// Waiting for what the capture thread hands to the GUI thread.
#include <cmath>
#include <optional>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "sound/sound_analyzer.hpp"

namespace spiral::test {

// Runs queued events until `done` holds; false if it never did within a bound
// generous enough for a loaded machine (a failure, not a measurement).
template <typename Done>
bool pumpUntil(Done done, int boundMs = 10000) {
    QDeadlineTimer deadline(boundMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::yieldCurrentThread();
    }
    return true;
}

// Whether the running analyser reports a pitch near `hz` several times within a
// few seconds: one stray bin is not a hearing. `lastPitch` tells a failure's story.
inline bool hearsTone(const SoundAnalyzer& analyzer, double hz, std::optional<double>& lastPitch) {
    int heard = 0;
    QDeadlineTimer deadline(7000);
    while (heard < 5 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
        lastPitch = analyzer.latest().pitchHz;
        if (lastPitch && std::abs(*lastPitch - hz) < 25.0) ++heard;
    }
    return heard >= 5;
}

}  // namespace spiral::test
