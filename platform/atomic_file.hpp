#pragma once
// Files written whole or not at all, and when not, the real cause ("No space left on
// device", "File too large", "Permission denied").
//
// QSaveFile alone is not enough: Qt 6.4's commit() reports success when the last
// flush fails, so a full disk swaps in an empty or cut file for the good one, and a
// write that is cut short loses errno ("Unknown error"). AtomicFile writes straight
// to the temporary file's descriptor, syncs it, and only then lets QSaveFile rename
// it over the destination.
#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace spiral {

class AtomicFile {
public:
    explicit AtomicFile(const QString& path);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Each returns false on failure, after which error() says why and the
    // destination is left as it was.
    bool open();
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    bool commit();

    QString error() const { return error_; }

private:
    bool fail(const QString& cause);
    bool failWithErrno(int code);

    QSaveFile file_;
    QString error_;
    bool failed_ = false;
};

// The whole of `bytes` at `path`, atomically. On failure `error` (when given) says why.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace spiral
