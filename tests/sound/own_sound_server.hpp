#pragma once
// A sound server of one test's own: scripts/start-sound-server in a fresh folder,
// so the test can add inputs, change the default, kill the server and start it
// again on the same socket without disturbing the server other tests share.
#include <memory>
#include <string>
#include <vector>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace spiral::test {

class OwnSoundServer {
public:
    OwnSoundServer();
    ~OwnSoundServer();
    OwnSoundServer(const OwnSoundServer&) = delete;
    OwnSoundServer& operator=(const OwnSoundServer&) = delete;

    // Starts the server, or starts it again on the socket it had; false, with
    // whyNot() saying why, when pulseaudio is missing or does not come up.
    bool start();
    // Kills it as a crash would; true once it no longer answers.
    bool kill();
    const QString& whyNot() const { return whyNot_; }

    // For PulseAudioCapture and PULSE_SERVER.
    std::string address() const;
    // pactl against this server; false if it fails. `output` receives what it prints.
    bool pactl(const QStringList& arguments, QString* output = nullptr) const;
    // The names of the sources that the clients' recording streams record from.
    std::vector<std::string> sourcesRecordedFrom() const;
    // Plays mono 48 kHz samples into `sink` until the process is destroyed.
    std::unique_ptr<QProcess> play(const QString& sink, const std::vector<float>& samples) const;

private:
    // True once the server no longer answers.
    bool stopWith(int signal);
    QProcessEnvironment environment() const;

    QTemporaryDir folder_;
    qint64 pid_ = 0;
    QString whyNot_;
};

}  // namespace spiral::test
