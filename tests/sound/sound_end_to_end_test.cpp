#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QProcess>

#include "event_pump.hpp"
#include "sound/sound_analyzer.hpp"
#include "synthetic_audio.hpp"

// Plays a 440 Hz tone into the default output and listens through the default
// input. Needs a sound server whose default input hears its default output (see
// scripts/start-sound-server); skipped where there is none.
namespace spiral {
namespace {

// Runs pactl against the test's sound server; false if it is missing or fails.
bool pactl(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The input of scripts/start-sound-server, which the second test may unplug.
const QString privateInput = QStringLiteral("spiral_mic");

TEST(SoundEndToEnd, TheAnalyserHearsA440HzToneThroughTheSoundServer) {
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (output.isNull() || input.isNull()) {
        GTEST_SKIP() << "no sound server with an input and an output is reachable "
                        "(run scripts/start-sound-server first)";
    }

    QAudioFormat format;
    format.setSampleRate(48000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Float);
    if (!output.isFormatSupported(format)) GTEST_SKIP() << "the output does not take 48 kHz mono float";
    const std::vector<float> tone = test::sine(440.0, 0.5, 48000.0, 48000 * 8);
    QByteArray bytes(static_cast<qsizetype>(tone.size() * sizeof(float)), Qt::Uninitialized);
    std::memcpy(bytes.data(), tone.data(), static_cast<std::size_t>(bytes.size()));
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    QAudioSink sink(output, format);
    sink.start(&source);
    ASSERT_EQ(sink.error(), QAudio::NoError);

    SoundAnalyzer analyzer;
    ASSERT_TRUE(analyzer.start());
    std::optional<double> lastPitch;
    const bool heard = test::hearsTone(analyzer, 440.0, lastPitch);
    analyzer.stop();
    sink.stop();
    EXPECT_TRUE(heard) << "last pitch: " << (lastPitch ? *lastPitch : -1.0);
    EXPECT_FALSE(analyzer.isRunning());
    EXPECT_EQ(analyzer.latest(), SoundAnalyzer::Metrics{});
}

}  // namespace
}  // namespace spiral

namespace spiral {
namespace {

TEST(SoundEndToEnd, UnpluggingTheInputSwitchesTheAnalyserOffAndTellsTheOwnerOnce) {
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull()) GTEST_SKIP() << "no sound server with an input is reachable";
    if (input.id() != privateInput.toUtf8()) {
        GTEST_SKIP() << "the default input is not the private test input of scripts/start-sound-server, "
                        "so it is left plugged in";
    }
    SoundAnalyzer analyzer;
    int interruptions = 0;
    analyzer.onInterrupted = [&] { ++interruptions; };
    ASSERT_TRUE(analyzer.start());
    ASSERT_TRUE(pactl({"unload-module", "module-remap-source"}));
    QDeadlineTimer deadline(10000);
    while (interruptions == 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Plug it back in for whoever runs next.
    const bool restored = pactl({"load-module", "module-remap-source", "master=spiral_sink.monitor",
                                 "source_name=" + privateInput}) &&
                          pactl({"set-default-source", privateInput});
    EXPECT_EQ(interruptions, 1);
    EXPECT_FALSE(analyzer.isRunning());
    EXPECT_EQ(analyzer.latest(), SoundAnalyzer::Metrics{});
    EXPECT_TRUE(restored);
}

}  // namespace
}  // namespace spiral
