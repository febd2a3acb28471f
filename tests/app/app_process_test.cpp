// The application as a process: a start removes the movies a killed run left behind,
// and SIGTERM or SIGINT ends it cleanly with status 0 (rather than the signal's death).
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct SignalCase {
    const char* name;
    int number;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class AppProcess : public ::testing::TestWithParam<SignalCase> {};

TEST_P(AppProcess, SweepsLeftoversAtStartAndQuitsCleanlyOnTheSignal) {
    QTemporaryDir home;
    const QDir root(home.path());
    // The user's own folders, all inside the test's home; the single-instance socket too,
    // so an explorer running elsewhere on the machine never answers for this one.
    const QString recordings = root.filePath(QStringLiteral(".cache/Spiralmonger/Spiralmonger/recordings"));
    ASSERT_TRUE(root.mkpath(recordings));
    ASSERT_TRUE(root.mkpath(QStringLiteral("run")));
    QFile::setPermissions(root.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString leftover = QDir(recordings).filePath(QStringLiteral("Spiralmonger-01234567-89AB-CDEF-0123-456789ABCDEF.mov"));
    const QString notOurs = QDir(recordings).filePath(QStringLiteral("notes.txt"));
    for (const QString& path : {leftover, notOurs}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("partial");
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral(".cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess app;
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(SPIRAL_APP_PATH), {});
    ASSERT_TRUE(app.waitForStarted(30000));

    // The sweep runs after the handlers are in place, so from here a signal is a quit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(leftover); }, 60000));
    EXPECT_TRUE(QFile::exists(notOurs));
    ASSERT_EQ(::kill(static_cast<pid_t>(app.processId()), GetParam().number), 0);
    ASSERT_TRUE(app.waitForFinished(60000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, AppProcess,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGINT", SIGINT}),
                         [](const ::testing::TestParamInfo<SignalCase>& p) { return std::string(p.param.name); });

}  // namespace
