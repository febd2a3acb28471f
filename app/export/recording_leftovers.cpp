#include "app/export/recording_leftovers.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/export/export_names.hpp"

namespace spiral {

namespace {
// Beside a kept movie, an empty file that says so.
QString keptMarker(const QString& moviePath) { return moviePath + QStringLiteral(".kept"); }
}  // namespace

QString defaultRecordingsFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("recordings"));
}

void keepRecording(const QString& moviePath) {
    QFile marker(keptMarker(moviePath));
    marker.open(QIODevice::WriteOnly);
}

int removeLeftoverRecordings(const QString& folder) {
    if (folder.isEmpty()) return 0;
    int removed = 0;
    const QDir dir(folder);
    // Links are listed too: removing one leaves whatever it points at alone.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden)) {
        const QString name = entry.fileName();
        if (!isMovieFileName(name) || QFileInfo::exists(keptMarker(entry.filePath()))) continue;
        if (QFile::remove(entry.filePath())) ++removed;
    }
    // Markers whose movie the user has since deleted.
    for (const QFileInfo& entry : dir.entryInfoList({QStringLiteral("Spiralmonger-*.mov.kept")}, QDir::Files)) {
        const QString movie = entry.filePath().chopped(5);
        if (isMovieFileName(QFileInfo(movie).fileName()) && !QFileInfo::exists(movie)) QFile::remove(entry.filePath());
    }
    return removed;
}

}  // namespace spiral
