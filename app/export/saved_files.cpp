#include "app/export/saved_files.hpp"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include "platform/atomic_file.hpp"

namespace spiral {

namespace {
bool failWith(QString* error, const QString& text) {
    if (error != nullptr) *error = text;
    return false;
}
}  // namespace

bool savePngAtomically(const QImage& image, const QString& path, QString* error) {
    if (image.isNull()) return failWith(error, QStringLiteral("There is no picture."));
    // Encoded in memory first: a write error inside the encoder only says "Unknown
    // error", the file itself says what went wrong.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) return failWith(error, writer.errorString());
    return writeFileAtomically(path, png, error);
}

bool copyFileAtomically(const QString& source, const QString& destination, QString* error) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return failWith(error, in.errorString());
    AtomicFile out(destination);
    if (!out.open()) return failWith(error, out.error());
    // Movies run to hundreds of megabytes: copy in slices, never the whole file at once.
    constexpr qint64 slice = 1 << 20;
    QByteArray buffer;
    while (!in.atEnd()) {
        buffer = in.read(slice);
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError) return failWith(error, in.errorString());
        if (!out.write(buffer)) return failWith(error, out.error());
    }
    if (!out.commit()) return failWith(error, out.error());
    return true;
}

}  // namespace spiral
