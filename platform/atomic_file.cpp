#include "platform/atomic_file.hpp"

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace spiral {

AtomicFile::AtomicFile(const QString& path) : file_(path) {
    // Never write into the destination itself: a failure would leave it cut.
    file_.setDirectWriteFallback(false);
}

bool AtomicFile::fail(const QString& cause) {
    if (!failed_) error_ = cause;
    failed_ = true;
    if (file_.isOpen()) file_.cancelWriting();
    return false;
}

bool AtomicFile::failWithErrno(int code) {
    return fail(QString::fromStdString(std::generic_category().message(code)));
}

bool AtomicFile::open() {
    if (!file_.open(QIODevice::WriteOnly)) return fail(file_.errorString());
    if (file_.handle() < 0) return fail(QStringLiteral("The file has no descriptor to write to."));
    return true;
}

bool AtomicFile::write(const char* data, qint64 size) {
    if (failed_) return false;
    if (!file_.isOpen()) return fail(QStringLiteral("The file is not open."));
    const int fd = file_.handle();
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR) continue;
            return failWithErrno(errno);
        }
        // A write cut short is followed by one that says why.
        data += written;
        size -= written;
    }
    return true;
}

bool AtomicFile::commit() {
    if (failed_) return false;
    if (!file_.isOpen()) return fail(QStringLiteral("The file is not open."));
    // Some file systems report a full disk only when the data reaches it.
    while (::fsync(file_.handle()) != 0) {
        if (errno == EINTR) continue;
        if (errno == EINVAL || errno == EROFS) break;  // nothing to sync to (a pipe, a special file)
        return failWithErrno(errno);
    }
    if (!file_.commit()) {
        failed_ = true;
        error_ = file_.errorString();
        return false;
    }
    return true;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    AtomicFile file(path);
    const bool written = file.open() && file.write(bytes) && file.commit();
    if (!written && error != nullptr) *error = file.error();
    return written;
}

}  // namespace spiral
