// What a killed run left in the recordings folder goes at the next start; nothing else
// in the folder, and nothing a link points at, is touched.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/export/export_names.hpp"
#include "app/export/recording_leftovers.hpp"

namespace spiral {
namespace {

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(RecordingLeftovers, OnlyOurUnkeptMoviesGo) {
    QTemporaryDir dir;
    const QDir folder(dir.filePath(QStringLiteral("recordings")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString killed = folder.filePath(newMovieFileName());
    const QString offered = folder.filePath(newMovieFileName());
    const QString kept = folder.filePath(newMovieFileName());
    put(killed, "partial");
    put(offered, "whole movie");
    put(kept, "saved onto itself");
    keepRecording(kept);
    // Not ours: other names, a lower-case UUID, a folder named like a movie.
    const QStringList others{QStringLiteral("notes.txt"), QStringLiteral("Spiralmonger-1700000000.png"),
                             QStringLiteral("Spiralmonger-") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                 QStringLiteral(".mov")};
    for (const QString& name : others) put(folder.filePath(name), "someone else's");
    const QString folderLikeAMovie = newMovieFileName();
    ASSERT_TRUE(folder.mkdir(folderLikeAMovie));
    // A link named like ours: the link goes, the file it points at stays.
    const QString outside = dir.filePath(QStringLiteral("outside.mov"));
    put(outside, "the user's movie");
    const QString link = folder.filePath(newMovieFileName());
    ASSERT_TRUE(QFile::link(outside, link));
    // The marker of a kept movie the user has deleted since.
    const QString deleted = folder.filePath(newMovieFileName());
    put(deleted, "x");
    keepRecording(deleted);
    ASSERT_TRUE(QFile::remove(deleted));

    EXPECT_EQ(removeLeftoverRecordings(folder.path()), 3);

    QStringList expected = others;
    expected << QFileInfo(kept).fileName() << QFileInfo(kept).fileName() + QStringLiteral(".kept")
             << folderLikeAMovie;
    expected.sort();
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              expected);
    QFile target(outside);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("the user's movie"));
    EXPECT_EQ(removeLeftoverRecordings(dir.filePath(QStringLiteral("missing"))), 0);
}

}  // namespace
}  // namespace spiral
