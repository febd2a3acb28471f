/*
 * Checks how SoundAnalyzer handles its capture thread, using a fake capture that counts starts,
 * stops and blocks in a shared probe. Interruptions are raised on the capture thread but take
 * effect only when the GUI thread runs its events. The tests use that gap: they pump events to let
 * a report arrive, or hold them back to stop, restart or destroy the analyzer while a report is
 * still pending.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "event_pump.hpp"
#include "fake_audio_capture.hpp"
#include "sound/sound_analyzer.hpp"

namespace spiral {
namespace {

using test::FakeAudioCapture;
using test::pumpUntil;

// Waits, without running queued events, until the capture thread has delivered
// `count` blocks in all.
bool waitForBlocks(const FakeAudioCapture::Probe& probe, int count) {
    QDeadlineTimer deadline(10000);
    while (probe.blocks < count) {
        if (deadline.hasExpired()) return false;
        // Sleeping instead of pumping keeps a posted interruption undelivered, which is the state
        // both callers need.
        QThread::msleep(1);
    }
    return true;
}

struct AnalyzerFixture : testing::Test {
    // Declared before the analyzer so that it is destroyed after it; the tests also read it once
    // the capture is gone.
    FakeAudioCapture::Probe probe;
    // Not owned: the analyzer holds the capture, so this pointer dangles once the analyzer is
    // reset.
    FakeAudioCapture* capture = nullptr;
    std::unique_ptr<SoundAnalyzer> analyzer;

    void make(bool opens = true) {
        auto owned = std::make_unique<FakeAudioCapture>(probe, opens);
        capture = owned.get();
        analyzer = std::make_unique<SoundAnalyzer>(std::move(owned));
    }
};

TEST_F(AnalyzerFixture, PublishesWhileRunningAndRestsAfterStopWithTheThreadJoined) {
    make();
    ASSERT_TRUE(analyzer->start());
    EXPECT_TRUE(analyzer->isRunning());
    ASSERT_TRUE(pumpUntil([&] { return analyzer->latest().pitchHz.has_value(); }));
    EXPECT_DOUBLE_EQ(*analyzer->latest().pitchHz, 445.3125);

    analyzer->stop();
    EXPECT_FALSE(analyzer->isRunning());
    EXPECT_FALSE(probe.threadAlive);
    EXPECT_EQ(probe.blocksAfterStop, 0);
    EXPECT_EQ(analyzer->latest(), SoundAnalyzer::Metrics{});
    // Anything still queued from the run must not bring old metrics back after stop().
    QCoreApplication::processEvents();
    EXPECT_EQ(analyzer->latest(), SoundAnalyzer::Metrics{});
}

TEST_F(AnalyzerFixture, StartingTwiceOrStoppingWhileStoppedTouchesNothing) {
    make();
    analyzer->stop();
    EXPECT_EQ(probe.stops, 0);
    ASSERT_TRUE(analyzer->start());
    // A second start() still reports success, but the capture is started only once.
    ASSERT_TRUE(analyzer->start());
    EXPECT_EQ(probe.starts, 1);
    analyzer->stop();
    analyzer->stop();
    EXPECT_EQ(probe.stops, 1);
}

TEST_F(AnalyzerFixture, AFailedStartLeavesItStoppedAtRest) {
    make(false);
    EXPECT_FALSE(analyzer->start());
    EXPECT_FALSE(analyzer->isRunning());
    EXPECT_EQ(analyzer->latest(), SoundAnalyzer::Metrics{});
}

TEST_F(AnalyzerFixture, AnInterruptionStopsItOnTheGuiThreadBeforeTellingTheOwner) {
    make();
    int calls = 0;
    bool stoppedFirst = false;
    analyzer->onInterrupted = [&] {
        ++calls;
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        // Recorded inside the callback, because checking after the pump would not show which came
        // first.
        stoppedFirst = !analyzer->isRunning() && !probe.threadAlive &&
                       analyzer->latest() == SoundAnalyzer::Metrics{};
    };
    ASSERT_TRUE(analyzer->start());
    capture->interruptFromCaptureThread();
    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
    EXPECT_TRUE(stoppedFirst);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(analyzer->isRunning()) << "an interruption never restarts it";
}

TEST_F(AnalyzerFixture, AnInterruptionOfAnEarlierRunLeavesTheNextRunAlone) {
    make();
    int calls = 0;
    analyzer->onInterrupted = [&] { ++calls; };
    ASSERT_TRUE(analyzer->start());
    capture->interruptFromCaptureThread();
    // Let the capture thread post its report, then stop before it is delivered.
    ASSERT_TRUE(waitForBlocks(probe, probe.blocks + 3));
    analyzer->stop();
    ASSERT_TRUE(analyzer->start());
    // The first run's report is delivered only now, with the second run already going, and has to
    // be recognised as stale.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(analyzer->isRunning());
    EXPECT_EQ(calls, 0);
    analyzer->stop();
}

TEST_F(AnalyzerFixture, DestroyingItWhileRunningJoinsTheCaptureAndDropsAPendingReport) {
    make();
    int calls = 0;
    analyzer->onInterrupted = [&] { ++calls; };
    ASSERT_TRUE(analyzer->start());
    capture->interruptFromCaptureThread();
    ASSERT_TRUE(waitForBlocks(probe, probe.blocks + 3));
    analyzer.reset();
    EXPECT_FALSE(probe.threadAlive);
    // The report is still queued for an analyzer that no longer exists, so running the events must
    // not reach the callback.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace spiral
