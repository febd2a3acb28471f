/*
 * Exercises both ends of the link hand-over between program instances on a local socket. An
 * instance calls claim: if a server answers on the name, it forwards its link and becomes
 * secondary, otherwise it listens and becomes primary, reporting incoming links through
 * linkReceived. A link travels as UTF-8 ended by a newline. Delivery needs the event loop, so the
 * tests wait with qWaitFor before they look at results.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

#include "platform/single_instance.hpp"

namespace spiral {
namespace {

// A fresh UUID for each call keeps tests running side by side, or a real running instance, from
// answering on the same name.
QString uniqueServerName() {
    return QStringLiteral("spiralmonger-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

const QString kLink = QStringLiteral("spiralmonger://bookmark?v=1&name=Forwarded");

TEST(SingleInstance, ASecondInstanceHandsItsLinkToTheRunningOne) {
    const QString name = uniqueServerName();
    QLocalServer server;
    ASSERT_TRUE(server.listen(name));
    QByteArray received;
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        QLocalSocket* socket = server.nextPendingConnection();
        // The socket pointer is captured by value because the local variable is gone once the
        // outer lambda returns. Bytes are appended since one link may arrive in several reads.
        QObject::connect(socket, &QLocalSocket::readyRead, [&, socket] { received += socket->readAll(); });
    });

    SingleInstance second(name);
    EXPECT_EQ(second.claim(kLink), SingleInstance::Role::secondary);
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.endsWith('\n'); }, 5000));
    EXPECT_EQ(received, kLink.toUtf8() + '\n');
}

TEST(SingleInstance, TheFirstInstanceReportsEveryForwardedLink) {
    const QString name = uniqueServerName();
    SingleInstance first(name);
    ASSERT_EQ(first.claim(QString()), SingleInstance::Role::primary);
    ASSERT_TRUE(first.isListening());
    QSignalSpy links(&first, &SingleInstance::linkReceived);

    EXPECT_TRUE(SingleInstance::forwardToRunningInstance(name, kLink));
    // An empty link is still a message: a bare newline that must raise the signal with an empty
    // string, so a launch without a link reaches the running instance too.
    EXPECT_TRUE(SingleInstance::forwardToRunningInstance(name, QString()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return links.count() == 2; }, 5000));
    EXPECT_EQ(links.at(0).at(0).toString(), kLink);
    EXPECT_EQ(links.at(1).at(0).toString(), QString());
}

TEST(SingleInstance, LinksPastTheCapAreRefusedWholeNeverCut) {
    const QString name = uniqueServerName();
    SingleInstance first(name);
    ASSERT_EQ(first.claim(QString()), SingleInstance::Role::primary);
    QSignalSpy links(&first, &SingleInstance::linkReceived);
    constexpr int cap = SingleInstance::maxLinkBytes;
    struct Case {
        const char* name;
        QByteArray payload;
        bool reported;
    };
    // The cap counts the link's bytes without the newline: cap bytes plus newline pass, cap + 1 do
    // not. The last payload has no newline at all, so the receiver must give up on size alone
    // instead of waiting for an end.
    const Case cases[] = {
        {"at the cap", QByteArray(cap, 'a') + '\n', true},
        {"one past the cap", QByteArray(cap + 1, 'b') + '\n', false},
        {"no end in sight", QByteArray(3 * cap, 'c'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One instance and one spy serve every case, so counts left from the case before must go.
        links.clear();
        QLocalSocket socket;
        socket.connectToServer(name, QIODevice::ReadWrite);
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(c.payload);
        ASSERT_TRUE(socket.waitForBytesWritten(2000));
        if (c.reported) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return links.count() == 1; }, 5000));
            EXPECT_EQ(links.at(0).at(0).toString().toUtf8(), c.payload.trimmed());
        } else {
            // The running instance hangs up without reporting anything.
            EXPECT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000));
            // Gives a late signal time to arrive, since a count of zero straight after the
            // disconnect would prove little.
            QTest::qWait(20);
            EXPECT_EQ(links.count(), 0);
        }
    }

    // A later process with an over-long link still brings the window forward, with no link.
    links.clear();
    // The added characters alone fill the cap, so with kLink in front the text is surely too long.
    // The call still succeeds, and an empty link arrives in its place.
    EXPECT_TRUE(SingleInstance::forwardToRunningInstance(name, kLink + QString(cap, QLatin1Char('x'))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return links.count() == 1; }, 5000));
    EXPECT_EQ(links.at(0).at(0).toString(), QString());
}

TEST(SingleInstance, AServerLeftBehindIsReplaced) {
    const QString name = uniqueServerName();
    // What a crashed instance leaves: a socket path nobody answers on.
    QFile stale(QDir(QDir::tempPath()).filePath(name));
    // On Unix a QLocalServer given a bare name uses a path in the temporary folder, so this plain
    // file blocks that path. Claiming must get past it and end up listening.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    SingleInstance instance(name);
    EXPECT_EQ(instance.claim(kLink), SingleInstance::Role::primary);
    EXPECT_TRUE(instance.isListening());
}

TEST(LaunchLink, IsTheFirstArgumentWithTheShareScheme) {
    // Two arguments carry the scheme and the earlier one wins; options before it are passed over.
    EXPECT_EQ(launchLinkFromArguments({"spiralmonger", "-platform", "offscreen", kLink, "spiralmonger://other"}), kLink);
    EXPECT_EQ(launchLinkFromArguments({"spiralmonger", "SpiralMonger://bookmark?v=1"}),
              QStringLiteral("SpiralMonger://bookmark?v=1"));
    // The first entry is the program's own name and does not count, even when it looks like a
    // link.
    EXPECT_EQ(launchLinkFromArguments({"spiralmonger://bookmark?v=1"}), QString());
    EXPECT_EQ(launchLinkFromArguments({"spiralmonger", "https://example.org"}), QString());
}

TEST(SingleInstance, ListensInThePrivateRuntimeDirectoryNotTheSharedTemporaryOne) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    ASSERT_FALSE(runtime.isEmpty());
    const QString name = SingleInstance::defaultServerName();
    // An absolute name is used by QLocalServer as the socket path itself; a bare one would land in
    // the shared temporary folder.
    EXPECT_TRUE(QDir::isAbsolutePath(name));
    EXPECT_TRUE(name.startsWith(runtime + QLatin1Char('/'))) << name.toStdString();
}

}  // namespace
}  // namespace spiral
