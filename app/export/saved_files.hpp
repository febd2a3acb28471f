#pragma once
// Writing export files atomically: the destination either gets the whole file or
// keeps what it had, never a partial one.
#include <QString>

class QImage;

namespace spiral {

// Encodes `image` as PNG at its own pixel size into `path`. On failure `error`
// (when given) says why.
bool savePngAtomically(const QImage& image, const QString& path, QString* error = nullptr);

// Copies the file at `source` to `destination` (which may exist and is replaced).
bool copyFileAtomically(const QString& source, const QString& destination, QString* error = nullptr);

}  // namespace spiral
