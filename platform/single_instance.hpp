#pragma once
// One explorer per user. The first process listens on a per-user local server; a
// later process hands its share link (possibly none) over that server and exits,
// and the first one reports the link through linkReceived. A server left behind
// by a process that died is removed before listening.
#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/link_limits.hpp"

class QLocalServer;
class QLocalSocket;

namespace spiral {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        primary,    // this process runs the window (also when listening failed)
        secondary,  // a running instance took the link: exit
    };

    // Longest link accepted over the server, bytes: every link the reader accepts. A
    // longer one is refused whole (a later process forwards no link instead).
    static constexpr int maxLinkBytes = static_cast<int>(kMaxLinkBytes);

    explicit SingleInstance(QString serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The name for the current user.
    static QString defaultServerName();

    // Forwards `link` when another instance answers; otherwise listens.
    Role claim(const QString& link);
    bool isListening() const;

    // Hands `link` to the instance listening on `serverName`; true when it was
    // delivered. Blocks for at most about timeoutMs.
    static bool forwardToRunningInstance(const QString& serverName, const QString& link, int timeoutMs = 1000);

signals:
    // A later process started; `link` is its launch link, empty when it had none.
    void linkReceived(const QString& link);

private:
    void acceptConnections();
    void readFrom(QLocalSocket* socket);

    QString serverName_;
    QLocalServer* server_ = nullptr;
};

// The launch link among the process arguments: the first argument after the program
// name whose scheme is "spiralmonger" (any case), or an empty string.
QString launchLinkFromArguments(const QStringList& arguments);

}  // namespace spiral
