/*
 * Drives a SoundAnalyzer on a PulseAudioCapture over real Unix sockets. The first group points it
 * at a socket that cannot serve and expects start() to give up and leave the analyzer at rest. The
 * second group changes a private pulseaudio server with pactl, or kills and restarts it, between
 * switch-ons of one analyzer. What the server lists as recorded sources, together with a tone
 * played into the matching sink, shows which input the stream really reached.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QProcess>
#include <QTemporaryDir>

#include "event_pump.hpp"
#include "own_sound_server.hpp"
#include "sound/pulse_audio_capture.hpp"
#include "sound/sound_analyzer.hpp"
#include "synthetic_audio.hpp"

namespace spiral {
namespace {

using test::hearsTone;
using test::pumpUntil;

using Names = std::vector<std::string>;

const char* const firstInput = "spiral_mic";

// A socket where a server would be: nothing at all, or one that takes connections
// and never answers (a hung server).
struct UnusableServer {
    const char* name;
    bool listens;
};

class CaptureWithoutAUsableServer : public testing::TestWithParam<UnusableServer> {};

TEST_P(CaptureWithoutAUsableServer, SwitchingOnFailsInsteadOfWaitingForIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray path = (folder.path() + QStringLiteral("/pulse-native")).toLocal8Bit();
    // Created in both cases so that one close() at the end fits both. Without bind() no file
    // appears at the path, so a client finds nothing to connect to.
    const int silent = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    if (GetParam().listens) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less leaves at least one byte for the terminating zero, which the
        // zero-initialised address already holds.
        ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof(address.sun_path));
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        ASSERT_EQ(::bind(silent, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        // The kernel completes connections into this backlog without any accept(), so the client
        // gets connected and then waits for a reply that never comes. Only a limit on the client's
        // side can end that wait.
        ASSERT_EQ(::listen(silent, 4), 0);
    }
    SoundAnalyzer analyzer(std::make_unique<PulseAudioCapture>("unix:" + path.toStdString()));
    EXPECT_FALSE(analyzer.start());
    EXPECT_FALSE(analyzer.isRunning());
    EXPECT_EQ(analyzer.latest(), SoundAnalyzer::Metrics{});
    ::close(silent);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureWithoutAUsableServer,
                         testing::Values(UnusableServer{"NothingListens", false},
                                         UnusableServer{"ItNeverAnswers", true}),
                         [](const testing::TestParamInfo<UnusableServer>& row) { return std::string(row.param.name); });

// The real capture against a sound server of each test's own, shaped as
// scripts/start-sound-server makes it: a null sink "spiral_sink" whose monitor is
// remapped as the input "spiral_mic". Skipped where pulseaudio is not installed.
class CaptureOnOwnServer : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp() also keeps the test body from running.
        if (!server.start()) GTEST_SKIP() << server.whyNot().toStdString();
    }

    std::unique_ptr<SoundAnalyzer> makeAnalyzer() {
        auto analyzer = std::make_unique<SoundAnalyzer>(std::make_unique<PulseAudioCapture>(server.address()));
        // The callback writes to the fixture, so an analyzer must not outlive it. The tests keep
        // theirs in local variables, which go first.
        analyzer->onInterrupted = [this] { ++interruptions; };
        return analyzer;
    }

    // A second input, "chosen_mic", hearing a sink of its own, "chosen_sink".
    bool addSecondInput() {
        return server.pactl({"load-module", "module-null-sink", "sink_name=chosen_sink", "rate=48000", "channels=1"}) &&
               server.pactl({"load-module", "module-remap-source", "master=chosen_sink.monitor",
                             "source_name=chosen_mic"});
    }

    // Switches on, finds the stream on `input`, hears a tone played into `sink`
    // through it, and switches off again.
    void expectSwitchOnRecordsFrom(SoundAnalyzer& analyzer, const char* input, const QString& sink) {
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(analyzer.start());
        EXPECT_EQ(server.sourcesRecordedFrom(), Names{input});
        // 48000 * 8 samples are eight seconds of tone, which has to cover the whole wait in
        // hearsTone().
        const std::unique_ptr<QProcess> player = server.play(sink, test::sine(440.0, 0.5, 48000.0, 48000 * 8));
        std::optional<double> lastPitch;
        EXPECT_TRUE(hearsTone(analyzer, 440.0, lastPitch))
            << "last pitch heard through " << input << ": " << lastPitch.value_or(-1);
        player->kill();
        player->waitForFinished();
        analyzer.stop();
        EXPECT_EQ(server.sourcesRecordedFrom(), Names{});
    }

    test::OwnSoundServer server;
    int interruptions = 0;
};

TEST_F(CaptureOnOwnServer, RecordsFromTheDefaultInputAsItStandsAtEachSwitchOn) {
    ASSERT_TRUE(addSecondInput());
    ASSERT_TRUE(server.pactl({"set-default-source", "chosen_mic"}));
    const std::unique_ptr<SoundAnalyzer> analyzer = makeAnalyzer();
    expectSwitchOnRecordsFrom(*analyzer, "chosen_mic", "chosen_sink");

    // The default changed while off: the next switch-on follows it.
    ASSERT_TRUE(server.pactl({"set-default-source", QString::fromLatin1(firstInput)}));
    // This is the same analyzer as before, so the input has to be looked up in start() and not
    // once at construction.
    expectSwitchOnRecordsFrom(*analyzer, firstInput, "spiral_sink");
    EXPECT_EQ(interruptions, 0);
}

TEST_F(CaptureOnOwnServer, SwitchingOnWorksAgainOnceARestartedServerIsBackOnTheSameSocket) {
    const std::unique_ptr<SoundAnalyzer> analyzer = makeAnalyzer();
    ASSERT_TRUE(analyzer->start());

    ASSERT_TRUE(server.kill());
    // The loss reaches the callback through the event loop, so events must be pumped before the
    // state below is checked.
    ASSERT_TRUE(pumpUntil([&] { return interruptions > 0; })) << "losing the server is an interruption";
    EXPECT_FALSE(analyzer->isRunning());
    EXPECT_EQ(analyzer->latest(), SoundAnalyzer::Metrics{});
    EXPECT_FALSE(analyzer->start()) << "no server, no microphone";

    ASSERT_TRUE(server.start()) << server.whyNot().toStdString();
    expectSwitchOnRecordsFrom(*analyzer, firstInput, "spiral_sink");
    // Still one: neither the failed start() nor the ordinary stop() afterwards may count as an
    // interruption.
    EXPECT_EQ(interruptions, 1);
}

TEST_F(CaptureOnOwnServer, SwitchingOnFailsWhenTheOnlySourceLeftIsTheSpeakersMonitor) {
    // Without the remapped input only the null sink's monitor remains. Recording from it would
    // mean listening to the computer's own output, so start() has to refuse it.
    ASSERT_TRUE(server.pactl({"unload-module", "module-remap-source"}));
    const std::unique_ptr<SoundAnalyzer> analyzer = makeAnalyzer();
    EXPECT_FALSE(analyzer->start());
    EXPECT_FALSE(analyzer->isRunning());
    EXPECT_EQ(server.sourcesRecordedFrom(), Names{});
}

}  // namespace
}  // namespace spiral
