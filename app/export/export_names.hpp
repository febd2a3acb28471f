#pragma once
// Names of exported files.
#include <QString>
#include <QUuid>

namespace spiral {

// "Spiralmonger-<whole seconds since 1970>.png": truncated toward zero, so two
// exports within one second share the name. Seconds outside 0...2^53 give 0.
QString pngExportFileName(double secondsSince1970);

// "Spiralmonger-<UUID, upper case, 8-4-4-4-12>.mov".
QString movieFileName(const QUuid& id);
QString newMovieFileName();
// Whether `name` is one that movieFileName() gives.
bool isMovieFileName(const QString& name);

}  // namespace spiral
