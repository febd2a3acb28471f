#include "app/export/saved_files.hpp"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

namespace spiral {

namespace {
bool failWith(QString* error, const QString& text) {
    if (error != nullptr) *error = text;
    return false;
}
}  // namespace

bool savePngAtomically(const QImage& image, const QString& path, QString* error) {
    if (image.isNull()) return failWith(error, QStringLiteral("There is no picture."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return failWith(error, file.errorString());
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        return failWith(error, writer.errorString());
    }
    if (!file.commit()) return failWith(error, file.errorString());
    return true;
}

bool copyFileAtomically(const QString& source, const QString& destination, QString* error) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return failWith(error, in.errorString());
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly)) return failWith(error, out.errorString());
    // Movies run to hundreds of megabytes: copy in slices, never the whole file at once.
    constexpr qint64 slice = 1 << 20;
    QByteArray buffer;
    while (!in.atEnd()) {
        buffer = in.read(slice);
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return failWith(error, in.errorString());
        }
        if (out.write(buffer) != buffer.size()) {
            out.cancelWriting();
            return failWith(error, out.errorString());
        }
    }
    if (!out.commit()) return failWith(error, out.errorString());
    return true;
}

}  // namespace spiral
