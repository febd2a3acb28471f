/*
 * Runs a private sound server for tests and talks to it through command-line tools. start launches
 * it by script and keeps the process id the script prints; stopWith signals that process and waits
 * until it no longer answers. The tools get their environment from environment(), which points
 * them at the socket in the temporary folder, so they reach this server and not the user's own.
 * The folder must outlive the server, which the destructor ensures by stopping it first.
 */
#include "own_sound_server.hpp"

#include <signal.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QHash>
#include <QStandardPaths>
#include <QThread>

namespace spiral::test {

namespace {

// Bounds each wait on a helper process, and also the polling for the server's end.
constexpr int kProcessBoundMs = 20000;

// Rows of `pactl list short ...`: tab-separated columns.
QList<QStringList> rowsOf(const QString& listing) {
    QList<QStringList> rows;
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        rows.append(line.split(QLatin1Char('\t')));
    }
    return rows;
}

}  // namespace

OwnSoundServer::OwnSoundServer() : folder_(QDir::tempPath() + QStringLiteral("/spiral-own-sound-XXXXXX")) {}

OwnSoundServer::~OwnSoundServer() {
    // Gone before its folder is removed under it.
    stopWith(SIGTERM);
}

bool OwnSoundServer::start() {
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        whyNot_ = QStringLiteral("pulseaudio and pactl are not installed (scripts/install-deps installs them)");
        return false;
    }
    if (!folder_.isValid()) {
        whyNot_ = QStringLiteral("no temporary folder for the server");
        return false;
    }
    QProcess script;
    script.start(QStringLiteral(SPIRAL_START_SOUND_SERVER), {folder_.path()});
    if (!script.waitForFinished(kProcessBoundMs) || script.exitStatus() != QProcess::NormalExit ||
        script.exitCode() != 0) {
        whyNot_ = QStringLiteral("scripts/start-sound-server failed: ") +
                  QString::fromLocal8Bit(script.readAllStandardError());
        return false;
    }
    const QByteArray pidAssignment = "SPIRAL_SOUND_SERVER_PID=";
    for (const QByteArray& line : script.readAllStandardOutput().split('\n')) {
        // toLongLong gives 0 for text that is no number, so a garbled line fails the check below
        // just like a missing one.
        if (line.startsWith(pidAssignment)) pid_ = line.mid(pidAssignment.size()).toLongLong();
    }
    if (pid_ <= 0) {
        whyNot_ = QStringLiteral("scripts/start-sound-server named no process");
        return false;
    }
    return true;
}

// SIGKILL cannot be caught, so the server vanishes without any clean-up, as in a crash.
bool OwnSoundServer::kill() { return stopWith(SIGKILL); }

bool OwnSoundServer::stopWith(int signal) {
    // Besides meaning that no server is running, this matters because kill with an id of 0 would
    // signal the test's whole process group.
    if (pid_ <= 0) return false;
    ::kill(static_cast<pid_t>(pid_), signal);
    // Cleared right after the signal, so a later call or the destructor does not signal an id the
    // system may have given to another process.
    pid_ = 0;
    QDeadlineTimer deadline(kProcessBoundMs);
    // The server was launched by a script that has already finished, so it is no child to wait for
    // here; a query that fails is the sign that it has gone.
    while (pactl({QStringLiteral("info")})) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
    return true;
}

std::string OwnSoundServer::address() const {
    return (QStringLiteral("unix:") + folder_.path() + QStringLiteral("/pulse-native")).toStdString();
}

QProcessEnvironment OwnSoundServer::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromStdString(address()));
    // The runtime directory is where PulseAudio clients look for per-user files by default, so it
    // is moved into the private folder as well.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
    return environment;
}

bool OwnSoundServer::pactl(const QStringList& arguments, QString* output) const {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral("pactl"), arguments);
    if (!process.waitForFinished(kProcessBoundMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return false;
    }
    // Output is written on success alone; after a false result the caller's string is unchanged.
    if (output) *output = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

std::vector<std::string> OwnSoundServer::sourcesRecordedFrom() const {
    QString sources;
    QString outputs;
    if (!pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sources")}, &sources) ||
        !pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")}, &outputs)) {
        // A placeholder entry keeps a failed query apart from an empty list, which means that
        // nobody is recording.
        return {"(the server did not answer)"};
    }
    QHash<QString, QString> sourceNames;  // by index
    for (const QStringList& row : rowsOf(sources)) {
        if (row.size() >= 2) sourceNames.insert(row[0], row[1]);
    }
    // Columns: index, source, client, ...; a remapped source's own reading of its
    // master belongs to no client.
    std::vector<std::string> recordedFrom;
    for (const QStringList& row : rowsOf(outputs)) {
        if (row.size() < 3 || row[2] == QStringLiteral("-")) continue;
        // An index without a known name is shown as is: source 7 missing from the first listing
        // becomes "#7".
        recordedFrom.push_back(sourceNames.value(row[1], QStringLiteral("#") + row[1]).toStdString());
    }
    return recordedFrom;
}

// The caller owns the returned process and gets it even if pacat did not start, so its state has
// to be checked. Destroying it early kills the player and cuts the sound.
std::unique_ptr<QProcess> OwnSoundServer::play(const QString& sink, const std::vector<float>& samples) const {
    auto player = std::make_unique<QProcess>();
    player->setProcessEnvironment(environment());
    player->start(QStringLiteral("pacat"), {QStringLiteral("--playback"), QStringLiteral("--raw"),
                                           QStringLiteral("--device=") + sink, QStringLiteral("--format=float32le"),
                                           QStringLiteral("--rate=48000"), QStringLiteral("--channels=1")});
    if (player->waitForStarted(kProcessBoundMs)) {
        player->write(reinterpret_cast<const char*>(samples.data()),
                      static_cast<qint64>(samples.size() * sizeof(float)));
        // Closing takes effect once the buffered samples are written; pacat then sees the end of
        // its input and can finish by itself.
        player->closeWriteChannel();
    }
    return player;
}

}  // namespace spiral::test
