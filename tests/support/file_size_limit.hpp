#pragma once
// Makes the disk "fill up" for this process: while one of these lives, no file can grow
// past `bytes`, and a write beyond that fails the way a full disk does (a write cut
// short, then an error: here EFBIG, "File too large"). Unlike a tiny mounted file
// system or /dev/full it needs no privileges and leaves nothing behind.
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <string>

#include <sys/resource.h>

namespace spiral {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Otherwise the kernel ends the process instead of failing the write.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // What a write past the limit reports.
    static std::string cause() { return std::strerror(EFBIG); }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace spiral
