/*
 * Serves canned HTTP answers on a loopback port, including deliberately broken ones. Each socket's
 * bytes are gathered in handle until the headers are complete, then the path is logged and answer
 * plays the route stored for it. A held socket waits in held_ until release turns its route into
 * an ordinary one. Every connection gets at most one answer, and everything runs from socket
 * signals, so the caller's thread needs a running event loop.
 */
#include "local_http_server.hpp"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTcpSocket>

namespace spiral::testing {

namespace {

QByteArray reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    // Port 0 lets the system pick a free port, so several servers can run at once; root() reads
    // back the number.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // Reparented from the QTcpServer to this object, which deletes the sockets still open
            // when it goes.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handle(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

LocalHttpServer::~LocalHttpServer() = default;

QUrl LocalHttpServer::root() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()));
}

QUrl LocalHttpServer::url(const QString& path) const {
    QUrl result = root();
    result.setPath(path);
    return result;
}

void LocalHttpServer::setRoute(const QString& path, Route route) {
    routes_.insert(path, std::move(route));
}

void LocalHttpServer::respond(const QString& path, int status, const QByteArray& body) {
    Route route;
    route.status = status;
    route.body = body;
    setRoute(path, route);
}

// Files are read now, so later changes on disk are not served. The prefix is joined without a
// separator and needs its own trailing slash: "/a/" and "b/c.json" give "/a/b/c.json".
void LocalHttpServer::serveFolder(const QString& folder, const QString& prefix) {
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        respond(prefix + base.relativeFilePath(path), 200, file.readAll());
    }
}

void LocalHttpServer::handle(QTcpSocket* socket) {
    // readyRead can fire again after the answer has started; those bytes are drained so that one
    // connection never gets two answers.
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    QByteArray request = socket->property("pending").toByteArray() + socket->readAll();
    // Headers may come in pieces, such as "GET /f HT" and then the rest, so the bytes are kept on
    // the socket until the blank line arrives.
    if (!request.contains("\r\n\r\n")) {
        socket->setProperty("pending", request);
        return;
    }
    socket->setProperty("answered", true);
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    // "GET /a%20b HTTP/1.1" gives "/a b". A query string stays part of the path, and a line
    // without a space gives an empty path.
    const QString path = line.size() >= 2 ? QUrl::fromPercentEncoding(line[1]) : QString();
    // Logged before answering, so a test can see that a stalled or held request has arrived.
    requests_ << path;
    answer(socket, path);
}

void LocalHttpServer::answer(QTcpSocket* socket, const QString& path) {
    Route route;
    if (auto it = routes_.constFind(path); it != routes_.constEnd()) {
        route = *it;
    } else {
        route.status = 404;
        route.body = "<html><body><h1>404 Not Found</h1></body></html>";
        route.contentType = "text/html";
    }
    const QByteArray head = headOf(route);
    switch (route.kind) {
    case Route::Kind::stall: return;  // never a byte
    case Route::Kind::announceHuge:
        socket->write(head + "Content-Length: 1000000000\r\nConnection: close\r\n\r\n");
        return;
    case Route::Kind::endless: {
        socket->write(head + "Connection: close\r\n\r\n");
        const QByteArray chunk(16 * 1024, 'x');
        socket->write(chunk);
        // Each write that drains the queue below one 16 KiB chunk adds another, so the body never
        // ends while memory stays bounded. The chunk written above starts the cycle.
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
            if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < chunk.size()) {
                socket->write(chunk);
            }
        });
        return;
    }
    // With 3000 bytes and cutAfter at -1, the header promises 3000 and 1500 are sent.
    case Route::Kind::cutShort:
        socket->write(head + "Content-Length: " + QByteArray::number(route.body.size()) +
                      "\r\nConnection: close\r\n\r\n" +
                      route.body.left(route.cutAfter < 0 ? route.body.size() / 2 : route.cutAfter));
        socket->disconnectFromHost();
        return;
    // The chunk size is hexadecimal, 3000 being bb8. The chunk itself is whole; only the closing
    // zero-length chunk is missing.
    case Route::Kind::chunkedCut:
        socket->write(head + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
                      QByteArray::number(route.body.size(), 16) + "\r\n" + route.body + "\r\n");
        socket->disconnectFromHost();
        return;
    // Held as QPointer because the client may disconnect, and the socket be deleted, before
    // release.
    case Route::Kind::hold: held_[path] << socket; return;
    case Route::Kind::respond: write(socket, route); return;
    }
}

// Leaves out the blank line that ends the headers, so each caller can add its own length or
// encoding first.
QByteArray LocalHttpServer::headOf(const Route& route) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " " + reason(route.status) + "\r\n";
    head += "Content-Type: " + route.contentType + "\r\n";
    if (!route.location.isEmpty()) head += "Location: " + route.location + "\r\n";
    return head;
}

void LocalHttpServer::write(QTcpSocket* socket, const Route& route) {
    socket->write(headOf(route) + "Content-Length: " + QByteArray::number(route.body.size()) +
                  "\r\nConnection: close\r\n\r\n" + route.body);
    socket->disconnectFromHost();
}

void LocalHttpServer::release(const QString& path) {
    auto it = routes_.find(path);
    if (it == routes_.end()) return;
    // Changed before the held sockets are served, so requests that come later are answered at
    // once.
    it->kind = Route::Kind::respond;
    for (const auto& socket : held_.take(path)) {
        if (socket) write(socket, *it);
    }
}

}  // namespace spiral::testing
