#pragma once
// Reading small text files from places we do not control: regular files only,
// size-capped, decoded as UTF-8 with an ISO Latin-1 fallback.
#include <optional>

#include <QByteArray>
#include <QString>

namespace spiral {

// Large enough for any real palette map (a canonical one is under 3 KiB).
inline constexpr qint64 kMaxTextFileBytes = 1 << 20;

// The bytes of a regular file (symbolic links followed) of at most maxBytes;
// nothing for a folder, device, FIFO, socket, missing, unreadable or larger file.
// Never blocks on a FIFO: the type is checked before the file is opened.
std::optional<QByteArray> readFileCapped(const QString& path, qint64 maxBytes = kMaxTextFileBytes);

// A leading UTF-8 byte-order mark is dropped; then strict UTF-8, or Latin-1 when
// the bytes are not valid UTF-8 (every byte sequence is valid Latin-1).
QString decodeTextUtf8OrLatin1(const QByteArray& bytes);

}  // namespace spiral
