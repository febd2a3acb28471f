#pragma once
// A small HTTP/1.1 responder on 127.0.0.1 for the online library tests: a route table by
// path, a log of the paths asked for, and the faults a real server can show (a stall, an
// endless body, a body larger than it should be, a body cut off after the headers).
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace spiral::testing {

struct Route {
    // hold: answered like respond, but only when release() is called for the path.
    // cutShort: announces the body's length, sends `cutAfter` bytes of it (half when negative)
    // and closes.
    // chunkedCut: sends the body as one chunk and closes before the last (empty) chunk.
    enum class Kind { respond, stall, endless, announceHuge, hold, cutShort, chunkedCut };
    Kind kind = Kind::respond;
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/octet-stream";
    QByteArray location{};  // sent as a Location header when set (a redirect, with a 3xx status)
    qsizetype cutAfter = -1;
};

class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    LocalHttpServer();
    ~LocalHttpServer() override;

    // http://127.0.0.1:<port>/
    QUrl root() const;
    QUrl url(const QString& path) const;

    // Unknown paths answer 404 with a small HTML page.
    void setRoute(const QString& path, Route route);
    void respond(const QString& path, int status, const QByteArray& body);
    // Every file below `folder`, served at `prefix` + its relative path.
    void serveFolder(const QString& folder, const QString& prefix);

    // Answers every request held at `path` so far and those that come later.
    void release(const QString& path);

    // Decoded request paths, in arrival order.
    const QStringList& requests() const { return requests_; }

private:
    void handle(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QString& path);
    static QByteArray headOf(const Route& route);  // status line, type, location
    static void write(QTcpSocket* socket, const Route& route);

    QTcpServer server_;
    QHash<QString, Route> routes_;
    QStringList requests_;
    QHash<QString, QList<QPointer<QTcpSocket>>> held_;
};

}  // namespace spiral::testing
