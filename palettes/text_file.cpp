/*
 * Reads a whole small file into memory under a byte cap and, as a separate step, turns bytes into
 * text that always comes out, whatever the bytes.
 */
#include "palettes/text_file.hpp"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace spiral {

std::optional<QByteArray> readFileCapped(const QString& path, qint64 maxBytes) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxBytes) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The file may have grown since it was measured: read one byte past the cap.
    QByteArray bytes = file.read(maxBytes + 1);
    // A read error throws away what was already read, so a caller never gets part of a file.
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

QString decodeTextUtf8OrLatin1(const QByteArray& bytes) {
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) view = view.sliced(3);
    // Stateless makes a character cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(view);
}

}  // namespace spiral
