#include "platform/single_instance.hpp"

#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QUrl>
#include <QVariant>

namespace spiral {

namespace {
// One link per connection, ended by a line feed.
constexpr char kTerminator = '\n';
}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName() {
    // The per-user runtime directory is private (0700), so no other user can squat the
    // name: a socket in the shared temporary directory could be taken first by anyone,
    // who would then receive our links and make every launch exit as "already running".
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return runtime + QStringLiteral("/spiralmonger-links");
    return QStringLiteral("spiralmonger-%1").arg(static_cast<qulonglong>(::getuid()));
}

bool SingleInstance::isListening() const { return server_ != nullptr && server_->isListening(); }

SingleInstance::Role SingleInstance::claim(const QString& link) {
    if (forwardToRunningInstance(serverName_, link)) return Role::secondary;
    // Nobody answered: any socket file under this name is stale.
    QLocalServer::removeServer(serverName_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    if (!server_->listen(serverName_)) {
        // Without the server the explorer still runs; later processes open their own window.
        delete server_;
        server_ = nullptr;
    }
    return Role::primary;
}

bool SingleInstance::forwardToRunningInstance(const QString& serverName, const QString& link, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName, QIODevice::WriteOnly);
    if (!socket.waitForConnected(timeoutMs)) return false;
    QByteArray payload = link.toUtf8();
    // A cut link could name another place: one past the cap goes as no link at all, so the
    // running window still comes forward.
    if (payload.size() > maxLinkBytes) payload.clear();
    payload.replace(kTerminator, ' ');
    payload.append(kTerminator);
    socket.write(payload);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    return true;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket* socket) {
    if (socket->property("handled").toBool()) {
        socket->readAll();
        return;
    }
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > maxLinkBytes + 1) {
            socket->setProperty("handled", true);
            socket->abort();
        }
        return;
    }
    const QByteArray line = socket->readLine(maxLinkBytes + 2);
    socket->setProperty("handled", true);
    if (!line.endsWith(kTerminator)) {
        // Longer than the cap: refused whole, never cut.
        socket->abort();
        return;
    }
    emit linkReceived(QString::fromUtf8(line).trimmed());
}

QString launchLinkFromArguments(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QUrl url(arguments[i]);
        if (url.scheme().compare(QStringLiteral("spiralmonger"), Qt::CaseInsensitive) == 0) return arguments[i];
    }
    return {};
}

}  // namespace spiral
